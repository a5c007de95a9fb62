/*
 * Checks the payment journal in three layers: the functions that build selections, captions and
 * file names, the text export compared byte for byte, and the two windows on top of them. Unposted
 * entries sit in AR_Log and posted ones in AR_Updated, and the posted flag decides which table an
 * export reads. A period is first made from the typed dates and then handed to the selection, the
 * file name and the export, so these agree on its limits.
 */
#include "accounting/payment_journal.h"
#include "accounting/ui/accounting_windows.h"
#include "accounting/ui/pjrnl.h"
#include "accounting/ui/pjrnlhistory.h"
#include "platform/files.h"
#include "support/builders.h"
#include "support/test_world.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

namespace kx::accounting
{
namespace
{

class PaymentJournalTest : public ::testing::Test
{
protected:
    test::TestWorld w;
    void SetUp() override
    {
        test::addCustomer(w.main(), 12, QStringLiteral("CORNER SHOP"));
        // The apostrophe shows that a name with a quote in it gets from the table into the export
        // unchanged.
        test::addCustomer(w.main(), 30, QStringLiteral("O'NEIL FOODS"));
    }
    // Adds one entry to either table. The defaults are batch 1207, customer 12 and not deleted, so
    // a call names just what differs. Payments are given as negative amounts.
    void journal(const char* table, int p, const char* type, const char* ref, double amount, const char* date,
                 const char* batch = "1207", bool deleted = false, int customer = 12)
    {
        w.main().insert(QString::fromLatin1(table), {{QStringLiteral("P_Number"), p},
                                                     {QStringLiteral("C_Number"), customer},
                                                     {QStringLiteral("AR_Type"), QString::fromLatin1(type)},
                                                     {QStringLiteral("AR_Ref"), QString::fromLatin1(ref)},
                                                     {QStringLiteral("Amount"), amount},
                                                     {QStringLiteral("AR_Date"), QString::fromLatin1(date)},
                                                     {QStringLiteral("Batch"), QString::fromLatin1(batch)},
                                                     {QStringLiteral("Deleted"), deleted ? -1 : 0}});
    }
    // value() throws when the dates give no period, so a mistyped date stops the test at once.
    // Refused dates are tested by calling journalPeriod directly.
    static JournalPeriod period(const char* date, const char* end = "")
    {
        return journalPeriod(QString::fromLatin1(date), QString::fromLatin1(end)).value();
    }
    // Writes the export for a fixed day and returns the raw bytes of the file.
    QByteArray exported(const QString& batch, const JournalPeriod& p, bool posted)
    {
        const QString path = writeJournalExport(w.main(), w.root(), batch, p, posted, QDate(2024, 4, 15));
        QFile f(path);
        // An ASSERT cannot be used in a function that returns a value, so a file that does not
        // open is reported here with its path and the comparison then fails as well.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        return f.readAll();
    }
};

TEST_F(PaymentJournalTest, FormulasSelectionsAndReportFiles)
{
    const JournalPeriod all = period("All");
    EXPECT_EQ(journalFormula(QStringLiteral("All"), all), QStringLiteral("batch='All  Date: All'"));
    EXPECT_EQ(journalSelection(QStringLiteral("All"), all), QString());
    EXPECT_EQ(exportFileName(all, false, QDate(2024, 4, 15)),
              QStringLiteral("PaymentJournal_20240415_ALLDATES.TXT"));
    EXPECT_EQ(exportFileName(all, true, QDate(2024, 4, 15)),
              QStringLiteral("PaymentJournal_20240415_ALLDATESUPDT.TXT"));

    // A start without an end means a single day, hence the same date in both conditions.
    const JournalPeriod day = period("03/01/2024");
    EXPECT_EQ(journalFormula(QStringLiteral("1207"), day), QStringLiteral("batch='1207  Date: 03/01/2024'"));
    EXPECT_EQ(journalSelection(QStringLiteral("1207"), day),
              QStringLiteral("{AR_Log.batch}= '1207' And {AR_Log.AR_Date} >= Date(2024,03,01) And "
                             "{AR_Log.AR_Date} <= Date(2024,03,01)"));
    // For the batch, "all" counts in any case and drops the batch condition. For the date it has
    // to be "All", as the refusal further down shows.
    EXPECT_EQ(
        journalSelection(QStringLiteral("all"), day),
        QStringLiteral("{AR_Log.AR_Date} >= Date(2024,03,01) And {AR_Log.AR_Date} <= Date(2024,03,01)"));
    const JournalPeriod march = period("03/01/2024", "03/31/2024");
    EXPECT_EQ(march.caption, QStringLiteral("Date: 03/01/2024 thru 03/31/2024"));
    // An invalid day is passed on purpose: a name made from two dates must not use the day of the
    // run.
    EXPECT_EQ(exportFileName(march, false, {}), QStringLiteral("PaymentJournal_20240301_to_20240331.TXT"));
    EXPECT_FALSE(journalPeriod(QStringLiteral("all"), {}).has_value());
    // An end that cannot be read falls back to the start and makes a one-day period.
    EXPECT_EQ(period("03/05/2024", "not a date").end, QDate(2024, 3, 5));

    struct Case {
        JournalType type;
        bool posted, bundles;
        const char* file;
    };
    // Posting adds _updated and bundles lead to the _v2 files, where the custom name is no longer
    // used. A custom file without bundles keeps its own name, with _updated put before the
    // extension.
    const Case files[] = {
        {JournalType::Standard, false, false, "pjrnl.rpt"},
        {JournalType::Alphabetic, true, false, "pjrnl_updated_alpha.rpt"},
        {JournalType::GroupByRef, false, false, "pjrnl_ref.rpt"},
        {JournalType::GroupByRef, true, true, "pjrnl_updated_v2.rpt"},
        {JournalType::Custom, false, true, "pjrnl_v2.rpt"},
        {JournalType::Custom, false, false, "JOURNAL.rpt"},
        {JournalType::Custom, true, false, "JOURNAL_updated.rpt"},
    };
    for (const Case& c : files)
        EXPECT_EQ(journalReportFile(c.type, c.posted, QStringLiteral("JOURNAL.rpt"), c.bundles),
                  QString::fromLatin1(c.file));

    HistoryChoice h{QDate(2024, 3, 1), QDate(2024, 3, 31), 3, 1234, 1, false};
    EXPECT_EQ(historySelection(h),
              QStringLiteral("{AR_Log.AR_Date} >= Date(2024,03,01) And {AR_Log.AR_Date} <= "
                             "Date(2024,03,31) And {AR_Log.C_Number}=1234 And "
                             "{AR_Log.AR_Type} = 'C' And Not {AR_Log.Deleted}"));
    // The customer number is still 1234, yet its condition is gone, so whether it applies depends
    // on the other values of the choice. The conditions on type and deletion drop out as well.
    h = {QDate(2024, 3, 1), QDate(2024, 3, 31), 1, 1234, 0, true};
    EXPECT_EQ(
        historySelection(h),
        QStringLiteral("{AR_Log.AR_Date} >= Date(2024,03,01) And {AR_Log.AR_Date} <= Date(2024,03,31)"));
    // The dates go into the caption as typed, 3-1-2024 included.
    EXPECT_EQ(historyFormula(QStringLiteral("3-1-2024"), QStringLiteral("03/31/2024")),
              QStringLiteral("selectionText='Date Range:  3-1-2024 to 03/31/2024'"));
}

TEST_F(PaymentJournalTest, TheExportFileByteForByte)
{
    // The reference picks the column for type C: "cash" in any case goes to Cash, "CASH 2" to
    // Check and "Bank transfer" to Misc/Bank.
    journal("AR_Log", 1, "C", "cash", -100, "2024-03-01");
    journal("AR_Log", 2, "C", "CASH 2", -0.5, "2024-03-01");
    journal("AR_Log", 3, "C", "Bank transfer", -1234.5, "2024-03-02", "1207", false, 30);
    // Type M fills no column of its own. The columns therefore add up to -1307.50, while the
    // Amount total is -1295.00, higher by this 12.50.
    journal("AR_Log", 4, "M", "MAN1", 12.5, "2024-03-02");
    journal("AR_Log", 5, "A", "INTEREST", -12.5, "2024-03-03");
    journal("AR_Log", 6, "R", "RTN 77", 40, "2024-03-03");
    // Deleted, and the next entry belongs to batch 9. Neither may show, which is why Credit and
    // Other stay at $.00 although both dates lie in the period.
    journal("AR_Log", 7, "C", "CREDIT CARD", -20, "2024-03-03", "1207", true);
    journal("AR_Log", 8, "C", "OTHER", -3, "2024-03-31", "9");
    const QByteArray header = "Type~Reference~Cust #~Customer Name~Batch~Date~Amount~Cash~Check~Credit~Other~"
                              "Misc/Bank~ADJ~RTN~";
    // Lines sort by type and then by reference without regard to case, so "cash" comes before
    // "CASH 2". Amounts carry the minus before the dollar sign, no zero before the point and no
    // thousands separator.
    const QByteArray expected =
        header + "BATCH: 1207  DATE RANGE: 03/01/2024 to 03/31/2024 ~\r\n" +
        "A~INTEREST~12~CORNER SHOP~1207~03/03/2024~-$12.50~$.00~$.00~$.00~$.00~$.00~-$12.50~$.00~\r\n"
        "C~Bank transfer~30~O'NEIL "
        "FOODS~1207~03/02/2024~-$1234.50~$.00~$.00~$.00~$.00~-$1234.50~$.00~$.00~\r\n"
        "C~cash~12~CORNER SHOP~1207~03/01/2024~-$100.00~-$100.00~$.00~$.00~$.00~$.00~$.00~$.00~\r\n"
        "C~CASH 2~12~CORNER SHOP~1207~03/01/2024~-$.50~$.00~-$.50~$.00~$.00~$.00~$.00~$.00~\r\n"
        "M~MAN1~12~CORNER SHOP~1207~03/02/2024~$12.50~$.00~$.00~$.00~$.00~$.00~$.00~$.00~\r\n"
        "R~RTN 77~12~CORNER SHOP~1207~03/03/2024~$40.00~$.00~$.00~$.00~$.00~$.00~$.00~$40.00~\r\n"
        "~~~~~~-$1295.00~-$100.00~-$.50~$.00~$.00~-$1234.50~-$12.50~$40.00~\r\n";
    EXPECT_EQ(exported(QStringLiteral("1207"), period("03/01/2024", "03/31/2024"), false), expected);

    // All posted entries; an end before the start finds nothing and totals nothing.
    journal("AR_Updated", 20, "C", "CHK 5", -50, "2024-02-01", "3");
    // None of the unposted entries above may appear, since a posted export reads the other table.
    // UPDT in the heading marks it as posted.
    EXPECT_EQ(exported(QStringLiteral("ALL"), period("All"), true),
              header + "BATCH: ALL  DATE RANGE: ALL UPDT~\r\n" +
                  "C~CHK 5~12~CORNER SHOP~3~02/01/2024~-$50.00~$.00~-$50.00~$.00~$.00~$.00~$.00~$.00~\r\n"
                  "~~~~~~-$50.00~$.00~-$50.00~$.00~$.00~$.00~$.00~$.00~\r\n");
    EXPECT_EQ(exported(QStringLiteral("All"), period("03/31/2024", "03/01/2024"), false),
              header + "BATCH: ALL  DATE RANGE: 03/31/2024 to 03/01/2024 ~\r\n" +
                  "~~~~~~$.00~$.00~$.00~$.00~$.00~$.00~$.00~$.00~\r\n");
    EXPECT_TRUE(exported(QStringLiteral("ALL"), period("All"), false)
                    .startsWith(header + "BATCH: ALL  DATE RANGE: ALL ~\r\n"));
}

TEST_F(PaymentJournalTest, TheWindowsPrintTheDefaultDefinitionsAndWriteTheExport)
{
    journal("AR_Log", 1, "C", "CASH", -100, "2024-03-01");
    journal("AR_Log", 2, "C", "CHK 9", -60, "2024-03-01", "8");
    journal("AR_Updated", 3, "C", "CHK 5", -50, "2024-03-02");
    // The folder the window writes its export to; the file is looked for there below.
    w.session->settings.paymentJournalPath = w.root();
    pjrnl window(*w.session);
    QStringList batches;
    for (int i = 0; i < window.Combo1->count(); ++i)
        batches << window.Combo1->itemText(i);
    // Batch 1207 occurs in both tables but is listed once. The order is not numeric, as 8 comes
    // after 1207.
    EXPECT_EQ(batches, (QStringList{QStringLiteral("All"), QStringLiteral("1207"), QStringLiteral("8")}));
    EXPECT_FALSE(window.Combo3->isEnabled());
    window.Combo2->setCurrentIndex(2);
    // Sent by hand because setCurrentIndex does not emit it. Choosing a start opens the end box
    // and copies the date there, which makes a single day the default.
    emit window.Combo2->activated(2);
    EXPECT_TRUE(window.Combo3->isEnabled());
    EXPECT_EQ(window.Combo3->currentText(), window.Combo2->currentText());

    // Every printed type, unposted and posted, runs its default definition into the preview.
    window.Combo2->setEditText(QStringLiteral("All"));
    for (const bool posted : {false, true})
        for (int type : {0, 1, 2}) {
            SCOPED_TRACE(type);
            w.ui.clear();
            window.Check1->setChecked(posted);
            window.Combo4->setCurrentIndex(type);
            // Set again in each round, before the click that opens the preview. Returning 0 closes
            // it.
            w.ui.onDialog([](QObject& d) {
                EXPECT_EQ(d.objectName(), QStringLiteral("ReportPreview"));
                return 0;
            });
            window.Command1->click();
            EXPECT_TRUE(w.ui.messages().empty()) << w.ui.messages()[0].text.toStdString();
        }

    window.Combo2->setEditText(QStringLiteral("all"));
    window.Command1->click();
    EXPECT_EQ(w.ui.messages().back().text,
              QStringLiteral("Please enter a valid starting date or select 'All'."));

    window.Combo2->setEditText(QStringLiteral("All"));
    window.Check1->setChecked(false);
    // The rows of Combo4 stand in the order of JournalType, so the enumerator serves as the index.
    // Inserting a type in the middle would shift both.
    window.Combo4->setCurrentIndex(static_cast<int>(JournalType::ExportFile));
    w.ui.answer(Answer::Yes);
    window.Command1->click();
    // The window dates the file by the clock, so the expected name does too, unlike the fixed day
    // used in exported().
    const QString file = w.root() + exportFileName(period("All"), false, QDate::currentDate());
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Created Payment Journal File: ") + file);
    EXPECT_TRUE(QFile::exists(file));

    // The history runs each version; a date that is no date is refused.
    pjrnlhistory history(*w.session, 12);
    for (int version = 0; version < 4; ++version) {
        SCOPED_TRACE(version);
        w.ui.clear();
        history.Combo1->setCurrentIndex(version);
        w.ui.onDialog([](QObject&) { return 0; });
        history.Command1->click();
        EXPECT_TRUE(w.ui.messages().empty()) << w.ui.messages()[0].text.toStdString();
    }
    // Neither number can be a month, so the text is no date in whichever order it is read.
    history.Text3->setText(QStringLiteral("31/31/2024"));
    history.Command1->click();
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Please enter a valid date or select 'All'."));
}

} // namespace
} // namespace kx::accounting
