/*
 * Checks the customer's receivables inquiry at three levels: the formulas and selection handed to
 * the report, the last-applied dates worked out beforehand, and the window that prints it. The
 * tests put items in the main database and their applications in the archive, a separate database
 * file; rebuildLastApplied brings the two together in LASTAPPLIED_TEMP, which lastApplied reads
 * back. The window test goes the whole way from the menu action to the text of the spooled PDF.
 * Entries and applications have to be in place before the rebuild or the screen that reads them.
 */
#include "platform/report_fixture.h"
#include "receivables/detail_inquiry.h"
#include "receivables/ui/AR_Details.h"
#include "receivables/ui/AcctRec.h"
#include "receivables_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace kx::receivables
{
namespace
{

class InquiryTest : public ReceivablesTest
{
protected:
    // Opens a new connection on each call, owned by the caller. In rebuild the temporary pointer
    // lives until the full expression ends, so the connection outlasts the call that uses it.
    std::unique_ptr<db::Database> archive()
    {
        return db::Database::open(w.dataFolder() + arArchiveFileName());
    }
    void application(int pNumber, int appliedTo, int status, const char* posted, int customer = 12,
                     int invoice = 0)
    {
        db::Row row{{QStringLiteral("P_Number"), pNumber},
                    {QStringLiteral("C_Number"), customer},
                    {QStringLiteral("Applied_To_PNumber"), appliedTo},
                    {QStringLiteral("Applied_To_Invoice"), invoice},
                    {QStringLiteral("Status"), status}};
        // A null date leaves the column out of the insert, which is how an application without a
        // posting date is made.
        if (posted) row.set(QStringLiteral("Posting_Date"), QString::fromLatin1(posted));
        archive()->insert(QStringLiteral("AR_Details"), row);
    }
    // The customer's work rows: "entry: date".
    QStringList lastApplied(int customer)
    {
        QStringList out;
        // The fixed order lets a test compare the whole list at once, and left(10) cuts a time of
        // day off the date: "2024-03-05 10:00:00" would read 2024-03-05.
        for (const db::Row& r :
             w.main().rows(QStringLiteral("SELECT P_Number, Invoice_Number, LastApplied_Date FROM "
                                          "LASTAPPLIED_TEMP WHERE C_Number = :c ORDER BY P_Number"),
                           {{QStringLiteral(":c"), customer}}))
            out << QStringLiteral("%1/%2: %3")
                       .arg(r.value(QStringLiteral("P_Number")).toInt())
                       .arg(r.value(QStringLiteral("Invoice_Number")).toInt())
                       .arg(r.value(QStringLiteral("LastApplied_Date")).toString().left(10));
        return out;
    }
    int rebuild(int customer, bool all) { return rebuildLastApplied(w.main(), *archive(), customer, all); }
};

TEST_F(InquiryTest, TheReportInputsFollowTheChoices)
{
    // The figures do not add up on purpose of the check: 150.5 - 20 + 3.25 + 7.5 is 141.25, while
    // 138 is passed as the balance. So tBalance=138 can only come from the argument, not from a
    // sum. The default Currency must print as a plain 0.
    const InquiryTotals t{Currency::fromNumber(150.5), Currency::fromNumber(-20), Currency(),
                          Currency::fromNumber(3.25)};
    const QDate today(2024, 6, 30);
    // With all false the date choice is ignored: index 2 still gives 999 days and the 1900 date.
    // With all true the index picks no cutoff, 90 or 180 days, counted back from today: 2024-06-30
    // less 90 days is 2024-04-01, less 180 days 2024-01-02.
    const struct {
        bool all;
        int dates;
        const char* suppress;
        const char* days;
        const char* from;
    } cases[] = {
        {false, 2, "zeroBalanceSuppress=1", "cutoffDays=999", "cutoffDate=Date(1900,1,1)"},
        {true, 0, "zeroBalanceSuppress=0", "cutoffDays=0", "cutoffDate=Date(1900,1,1)"},
        {true, 1, "zeroBalanceSuppress=0", "cutoffDays=90", "cutoffDate=Date(2024,4,1)"},
        {true, 2, "zeroBalanceSuppress=0", "cutoffDays=180", "cutoffDate=Date(2024,1,2)"},
    };
    for (const auto& c : cases) {
        const InquiryReport r =
            inquiryReport(12, t, Currency::fromNumber(7.5), Currency::fromNumber(138), c.all, c.dates, today);
        EXPECT_EQ(r.formulas,
                  (QStringList{QStringLiteral("tInvoices=150.5"), QStringLiteral("tUnapplied=-20"),
                               QStringLiteral("tReturned=0"), QStringLiteral("tAdjustments=3.25"),
                               QStringLiteral("tFinanceCharge=7.5"), QStringLiteral("tBalance=138"),
                               QString::fromLatin1(c.suppress), QString::fromLatin1(c.days),
                               QString::fromLatin1(c.from)}));
        EXPECT_EQ(r.selection,
                  QStringLiteral("{Cust_Receivables.AR_Type}<>'C' And {Cust_Receivables.C_Number}= 12"));
    }
}

TEST_F(InquiryTest, LastAppliedDatesWhateverTheStatusOfTheLatestApplication)
{
    entry(1, "I", 100, 60, 12, "2024-03-01", 501);
    entry(2, "I", 50, 0, 12, "2024-03-02", 502); // never paid on
    entry(3, "A", 20, 20, 12, "2024-03-03", 0);  // fully applied
    entry(4, "C", -80, -80, 12, "2024-03-04");   // a payment: never a row
    entry(5, "R", 30, 10, 12, "2024-03-05", 0);  // its one application has no posting date
    application(4, 1, 0, "2024-03-05 10:00:00", 12, 501);
    application(4, 1, 1, "2024-03-12", 12, 501); // deleted later, still the latest
    application(4, 3, 0, "2024-03-06", 12);
    application(4, 4, -1, "2024-03-04", 12);
    application(4, 5, 0, nullptr, 12);

    // Only entry 1 counts as outstanding with a dated application. Entry 2 has no application,
    // entry 3 has nothing left (20 - 20), entry 4 is a payment, and entry 5 has 20 left but no
    // posting date. With all set, entry 3 joins in.
    EXPECT_EQ(rebuild(12, false), 1);
    EXPECT_EQ(lastApplied(12), QStringList{QStringLiteral("1/501: 2024-03-12")});
    EXPECT_EQ(rebuild(12, true), 2); // twice in a row: the same rows, no duplicate
    EXPECT_EQ(lastApplied(12),
              (QStringList{QStringLiteral("1/501: 2024-03-12"), QStringLiteral("3/0: 2024-03-06")}));
    EXPECT_EQ(rebuild(30, true), 0); // a customer without entries

    // After a transfer the rows written under the old number stay, and neither inquiry fails.
    w.main().execute(QStringLiteral("UPDATE Cust_Receivables SET C_Number = 30"));
    // Both databases have to change number together, because the items and their applications are
    // stored apart.
    archive()->execute(QStringLiteral("UPDATE AR_Details SET C_Number = 30"));
    EXPECT_EQ(rebuild(30, true), 2);
    EXPECT_EQ(rebuild(12, true), 0);
    EXPECT_EQ(lastApplied(30).size(), 2);
}

TEST_F(InquiryTest, TheWindowPrintsTheInquiryAndTellsItsFailuresAsARDetails)
{
    entry(1, "I", 100, 60, 12, "2024-03-01", 501);
    entry(2, "I", 70, 70, 12, "2024-03-02", 502);
    entry(3, "C", -60, -60, 12, "2024-03-03");
    application(3, 1, 0, "2024-03-15", 12, 501);
    w.main().execute(QStringLiteral("UPDATE Customer SET C_Interest = 5 WHERE C_Number = 12"));
    w.printers.setSpoolFolder(w.root() + QStringLiteral("spool"));
    AcctRec screen(*w.session);
    // Item 1 leaves 100 - 60 = 40, and the other two entries leave nothing. The report adds the
    // finance charge of 5, hence the balance of 45 looked for below.
    ASSERT_EQ(screen.context().nTotBal.toDouble(), 40.0);

    // The handler is registered before the menu action, since the dialog runs inside trigger(). It
    // uses EXPECT and an early return because the ASSERT macros need a function returning void,
    // and this lambda returns the dialog result.
    w.ui.onDialog([&](QObject& o) {
        auto* d = qobject_cast<AR_Details*>(&o);
        EXPECT_NE(d, nullptr);
        if (!d) return 0;
        EXPECT_EQ(d->windowTitle(), QStringLiteral("AR Detail Inquiry"));
        EXPECT_TRUE(d->Option2->isChecked());
        EXPECT_FALSE(d->Combo1->isEnabled());
        d->Option1->click();
        EXPECT_TRUE(d->Combo1->isEnabled());
        d->Option2->click();
        d->Command2->click(); // outstanding only
        EXPECT_TRUE(d->Label1->isHidden());
        EXPECT_EQ(w.printers.jobs().size(), 1u);
        d->Option1->click();
        d->Command2->click(); // all invoices
        // A report file that is not there: told, and the window stays.
        QFile::remove(w.dataFolder() + QStringLiteral("open_item_AR_Inquiry.rpt"));
        d->Command2->click();
        d->Command1->click();
        return d->result();
    });
    screen.findChild<QAction*>(QStringLiteral("mnuARI"))->trigger();
    // Three print clicks but two jobs: the one without a report file spools nothing.
    ASSERT_EQ(w.printers.jobs().size(), 2u);
    const QString outstanding = test::pdfText(w.printers.jobs()[0].spoolFile);
    const QString all = test::pdfText(w.printers.jobs()[1].spoolFile);
    for (const char* shown : {"501", "03/15/2024", "Finance Charges: 5", "Balance: 45", "Invoices: 40"})
        EXPECT_TRUE(outstanding.contains(QString::fromLatin1(shown))) << shown << "\n"
                                                                      << outstanding.toStdString();
    // Invoice 502 is paid in full, so it tells the two printouts apart.
    EXPECT_FALSE(outstanding.contains(QStringLiteral("502")));
    EXPECT_TRUE(all.contains(QStringLiteral("502")));
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("AR Details"));
    EXPECT_TRUE(w.ui.messages()[0].text.startsWith(QStringLiteral("20507 ")))
        << w.ui.messages()[0].text.toStdString();
}

} // namespace
} // namespace kx::receivables
