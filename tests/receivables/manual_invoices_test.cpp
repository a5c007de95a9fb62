/*
 * Checks the entry of invoices by hand, from the four typed boxes to the rows in Cust_Receivables
 * and AR_Log. manualInvoiceOf turns the typed text into either an invoice or a refusal; the window
 * tests then follow the same path through the customer lookup, the questions and the entry
 * counter. Answers are queued before the click that needs them and are used up in the order in
 * which the window asks. The last test purges the manual journal rows and reads what the report
 * still selects.
 */
#include "common/session_report.h"
#include "customers/ui/C_Lookup.h"
#include "platform/convert.h"
#include "receivables/manual_invoices.h"
#include "receivables/ui/manualAR.h"
#include "receivables_fixture.h"
#include "support/screenshots.h"

#include <QAction>
#include <QApplication>
#include <QLayout>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace kx::receivables
{
namespace
{

class ManualInvoicesTest : public ReceivablesTest
{
protected:
    void SetUp() override
    {
        // The base setup comes first, since the counter is written into what it prepares. With
        // 1000 stored, the next entry gets number 1001.
        ReceivablesTest::SetUp();
        writeCounter("1000   ");
    }
    // Chooses the customer in the name lookup, as a click and OK would.
    void chooseCustomer(manualAR& window, const QString& name)
    {
        // Registered ahead of findByName(), which opens the lookup and returns only once it is
        // answered. The handler takes the next dialog to be the name lookup. A name that matches
        // nothing gives a null item, which clears the list's current row.
        w.ui.onDialog([name](QObject& d) {
            auto& lookup = static_cast<customers::C_Lookup&>(d);
            lookup.DBList1->setCurrentItem(lookup.DBList1->findItems(name, Qt::MatchStartsWith).value(0));
            lookup.Command1->click();
            return lookup.result();
        });
        window.findByName();
    }
    static void type(manualAR& window, const char* invoice, const char* date, const char* ref,
                     const char* amount)
    {
        // Fills the boxes without sending key events; a test that needs real keys uses QTest
        // instead.
        window.Text1->setText(QString::fromLatin1(invoice));
        window.Text2->setText(QString::fromLatin1(date));
        window.Text3->setText(QString::fromLatin1(ref));
        window.Text4->setText(QString::fromLatin1(amount));
    }
    QStringList rows(const char* sql)
    {
        // Gives one string per row with the cells joined by a bar, in the order of the SELECT, so
        // a whole row is compared with a single literal such as "1001|12|12|...".
        QStringList out;
        for (const db::Row& r : w.main().rows(QString::fromLatin1(sql))) {
            QStringList cells;
            for (const QVariant& v : r.values())
                cells << value::toText(v);
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
};

TEST_F(ManualInvoicesTest, TheBoxesAreCheckedInOrderAndRounded)
{
    struct Case {
        const char *invoice, *date, *ref, *amount;
        const char* refused;
        int number;
        double amountStored;
        const char* refStored;
    };
    // The invoice number is rounded down, not cut off: 12.7 becomes 12 but -12.7 becomes -13.
    // Amounts round to cents with halves away from zero, so 12.345 and -12.345 give 12.35 and
    // -12.35. A blank reference turns into "*", while a leading blank in " ABC" is kept. The
    // refused rows also carry bad text in later boxes, which shows that the invoice number is
    // checked before the date and the date before the amount.
    const Case cases[] = {
        {"12", "1/5/2024", "", "12.345", nullptr, 12, 12.35, "*"},
        {"-12.7", "01/05/2024", " ABC", "-12.345", nullptr, -13, -12.35, " ABC"},
        {"12.7", "2024-01-05", "   ", "0", nullptr, 12, 0, "*"},
        {"", "x", "", "x", "Please Enter a Numeric Invoice Number", 0, 0, ""},
        {"12a", "x", "", "x", "Invalid Invoice Number", 0, 0, ""},
        {"12", "2/30/2024", "", "x", "Invalid Date", 0, 0, ""},
        {"12", "1/5/2024", "", "1,2", "Invalid Amount", 0, 0, ""},
    };
    for (const Case& c : cases) {
        const auto got = manualInvoiceOf({QString::fromLatin1(c.invoice), QString::fromLatin1(c.date),
                                          QString::fromLatin1(c.ref), QString::fromLatin1(c.amount)});
        if (c.refused) {
            ASSERT_TRUE(std::holds_alternative<ManualRefusal>(got)) << c.refused;
            EXPECT_EQ(std::get<ManualRefusal>(got).text, QString::fromLatin1(c.refused));
            // The checks below read the ManualInvoice alternative, and std::get throws when the
            // variant holds a refusal.
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<ManualInvoice>(got)) << c.invoice;
        const ManualInvoice& i = std::get<ManualInvoice>(got);
        EXPECT_EQ(i.invoiceNumber, c.number) << c.invoice;
        // All accepted rows mean the same day, written with and without leading zeros and in ISO
        // form.
        EXPECT_EQ(i.date, QDate(2024, 1, 5));
        EXPECT_DOUBLE_EQ(i.amount.toDouble(), c.amountStored) << c.amount;
        EXPECT_EQ(i.reference, QString::fromLatin1(c.refStored));
    }
    const ManualInvoiceDraft draft{
        QStringLiteral("12.7"), QStringLiteral("1/5/2024"), {}, QStringLiteral("0.5")};
    // The question repeats the invoice number and date as typed, 12.7 and not the stored 12, but
    // shows the reference and the amount as they will be stored: a blank as "*" and 0.5 as .50.
    EXPECT_EQ(manualInvoiceQuestion(QStringLiteral("CORNER SHOP"), draft,
                                    std::get<ManualInvoice>(manualInvoiceOf(draft))),
              QStringLiteral("Customer: CORNER SHOP\r\n\r\nInvoice Number: 12.7\r\nInvoice Date: 1/5/2024\r\n"
                             "Reference: *\r\nAmount: .50"));
}

TEST_F(ManualInvoicesTest, AnInvoiceWritesItemAndJournalUnderOneNumberAndOffersItsDateNext)
{
    manualAR window(*w.session);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Manual AR Entry"));
    // No customer is chosen yet, so the entry frame stays hidden; its visibility is the sign used
    // below for whether a customer is held.
    EXPECT_TRUE(window.Frame1->isHidden());
    EXPECT_EQ(window.Text3->text(), QStringLiteral("*"));
    EXPECT_FALSE(window.mnuDelete->isEnabled());
    chooseCustomer(window, QStringLiteral("CORNER SHOP"));
    EXPECT_FALSE(window.Frame4->isHidden());
    EXPECT_EQ(window.Text5[0]->text(), QStringLiteral("12"));
    type(window, "12.7", "1/5/2024", "  ", "-12.345");
    // Queued before the click because the confirmation is asked while click() is still running.
    w.ui.answer(Answer::Ok);
    window.Command1->click();
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Add Manual Invoice"));
    EXPECT_EQ(
        rows("SELECT P_Number, C_Number, Invoice_Number, AR_Date, AR_Type, AR_Ref, Amount, Applied FROM "
             "Cust_Receivables"),
        QStringList{QStringLiteral("1001|12|12|2024-01-05|I|*|-12.35|0")});
    // The journal row shares the entry number 1001 with the item but has type M where the item has
    // I. That M is what the purge and the report go by.
    EXPECT_EQ(rows("SELECT P_Number, C_Number, AR_Date, AR_Type, AR_Ref, Amount, Batch FROM AR_Log"),
              QStringList{QStringLiteral("1001|12|2024-01-05|M|*|-12.35|*")});
    // Reset ticked: the customer goes; the date and the saved reference are offered next.
    EXPECT_TRUE(window.Frame1->isHidden());
    // The date comes back in the window's own format, typed as 1/5/2024 and offered as 01/05/2024.
    EXPECT_EQ(window.Text2->text(), QStringLiteral("01/05/2024"));
    EXPECT_EQ(window.Text3->text(), QStringLiteral("*"));
    EXPECT_TRUE(window.Text1->text().isEmpty());

    // Without an entry number nothing is written.
    writeCounter("9999999");
    chooseCustomer(window, QStringLiteral("BIG STORE"));
    type(window, "13", "1/6/2024", "X", "5");
    w.ui.answer(Answer::Ok);
    window.Command1->click();
    // Still the one invoice from above: neither table gained a row, so no half of the booking is
    // left behind.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM Cust_Receivables").value(0), QStringLiteral("1"));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM AR_Log").value(0), QStringLiteral("1"));
    // The customer stays chosen after the failure, although a successful add clears it.
    EXPECT_FALSE(window.Frame1->isHidden());
}

// Without a window manager a window keeps the size it opens at: this one opens as large as it is once
// a customer's frames show, not as its menu alone.
TEST_F(ManualInvoicesTest, OpensAtTheSizeOfItsWholeLayout)
{
    manualAR window(*w.session);
    window.show();
    // Lets the pending show and layout events run, so the size read next is the real opening size.
    QApplication::processEvents();
    const QSize opened = window.size();
    EXPECT_TRUE(window.Frame1->isHidden());
    kx::test::saveShot(window, QStringLiteral("manualAR"));
    chooseCustomer(window, QStringLiteral("CORNER SHOP"));
    QApplication::processEvents();
    ASSERT_FALSE(window.Frame4->isHidden());
    // Taken once the customer's frames show, because a layout leaves hidden widgets out of its
    // size hint. Read earlier, it would be too small to prove anything.
    const QSize whole = window.layout()->totalSizeHint();
    EXPECT_GE(opened.width(), whole.width());
    EXPECT_GE(opened.height(), whole.height());
    EXPECT_GE(window.Text4->width(), window.Text4->fontMetrics().horizontalAdvance(QStringLiteral("9999.99")));
    kx::test::saveShot(window, QStringLiteral("manualAR-customer"));
}

TEST_F(ManualInvoicesTest, AFailedAttemptMakesTheNextForThatCustomerAskTheRepeatQuestion)
{
    manualAR window(*w.session);
    window.mnuReset->trigger(); // keep the customer
    chooseCustomer(window, QStringLiteral("CORNER SHOP"));
    type(window, "", "1/5/2024", "", "5");
    // The empty invoice number is refused and nothing is written, yet the attempt still counts for
    // the repeat question on the next click.
    window.Command1->click();
    type(window, "7", "1/5/2024", "", "5");
    w.ui.answer(Answer::No); // repeat ?
    window.Command1->click();
    const auto shown = w.ui.messages();
    // Two messages in all: answering No ends the attempt before the add confirmation is asked.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, QStringLiteral("Please Enter a Numeric Invoice Number"));
    EXPECT_EQ(shown[0].title, QStringLiteral("Invalid Entry"));
    EXPECT_EQ(shown[1].text,
              QStringLiteral("An invoice was just entered for this customer. Is this correct ?"));
    EXPECT_EQ(shown[1].title, QStringLiteral("Repeat Customer"));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM Cust_Receivables").value(0), QStringLiteral("0"));
    // Yes goes on; the customer stays for the next invoice.
    w.ui.answer(Answer::Yes);
    w.ui.answer(Answer::Ok);
    window.Command1->click();
    EXPECT_EQ(rows("SELECT COUNT(*) FROM Cust_Receivables").value(0), QStringLiteral("1"));
    EXPECT_FALSE(window.Frame1->isHidden());
    // Another customer is not asked about.
    chooseCustomer(window, QStringLiteral("BIG STORE"));
    type(window, "8", "1/5/2024", "", "5");
    // One answer is enough here, for the add confirmation.
    w.ui.answer(Answer::Ok);
    window.Command1->click();
    EXPECT_EQ(rows("SELECT COUNT(*) FROM Cust_Receivables").value(0), QStringLiteral("2"));
    // A cancel before any add shows "Man" in a fresh window; Esc cancels and the window stays.
    manualAR fresh(*w.session);
    fresh.show();
    fresh.Text1->setText(QStringLiteral("55"));
    QTest::keyClick(fresh.Text1, Qt::Key_Escape);
    // A window opens with "*" as the reference; a cancel with no saved one puts "Man" there
    // instead.
    EXPECT_EQ(fresh.Text3->text(), QStringLiteral("Man"));
    EXPECT_TRUE(fresh.Text1->text().isEmpty());
    EXPECT_TRUE(fresh.isVisible());
    fresh.mnuExit->trigger();
    EXPECT_FALSE(fresh.isVisible());
}

TEST_F(ManualInvoicesTest, ClearingPurgesTheManualJournalRowsAndLeavesTheItems)
{
    // One row of each kind: posting writes an item and an M journal row, and the insert adds a C
    // row that the purge has to leave alone.
    postManualInvoice(w.main(), 5, 12, {7, QDate(2024, 1, 5), QStringLiteral("*"), Currency::fromNumber(20)});
    w.main().insert(QStringLiteral("AR_Log"), {{QStringLiteral("P_Number"), 6},
                                               {QStringLiteral("C_Number"), 12},
                                               {QStringLiteral("AR_Type"), QStringLiteral("C")}});
    manualAR window(*w.session);
    w.ui.answer(Answer::No);
    window.mnuClear->trigger();
    // Answering No deletes nothing, so both journal rows are still there.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM AR_Log").value(0), QStringLiteral("2"));
    w.ui.answer(Answer::Yes);
    window.mnuClear->trigger();
    const auto shown = w.ui.messages();
    // Two questions, one for each click, and the closing message that only follows Yes.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(
        shown[0].text,
        QStringLiteral("This will delete manually entered invoices from the log files. Are you sure ?"));
    EXPECT_EQ(shown[0].title, QStringLiteral("Purge Manual Entries"));
    EXPECT_EQ(shown[2].text, QStringLiteral("Manual entries have been purged."));
    EXPECT_EQ(rows("SELECT AR_Type FROM AR_Log"), QStringList{QStringLiteral("C")});
    EXPECT_EQ(rows("SELECT Amount FROM Cust_Receivables"), QStringList{QStringLiteral("20")});
    report::ReportControl control = common::reportControl(*w.session);
    setUpManualEntryReport(control, w.dataFolder());
    EXPECT_EQ(control.selectionFormula(), QStringLiteral("{AR_Log.AR_Type} = 'M'"));
    // The M row is gone and the remaining C row fails the selection, so the report comes out
    // empty.
    EXPECT_EQ(control.prepare()->rowCount(), 0);
}

} // namespace
} // namespace kx::receivables
