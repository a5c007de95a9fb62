/*
 * Checks a payment on account received during order entry: how it is booked, which amounts are
 * accepted, what the window lists and asks, and how its receipt prints. The window does no booking
 * or printing itself but calls the two functions it is given, one that posts a PaymentDraft and
 * returns the entry number, or nothing, and one that prints. The tests pass real or recording
 * versions of them and queue the answers in the order of the questions. Each booking reaches both
 * the main database and the archive file.
 */
#include "common/session_report.h"
#include "platform/convert.h"
#include "reportengine/report.h"
#include "receivables/order_payment.h"
#include "receivables/ui/AR_PaymentOrders.h"
#include "receivables/ui/amount_box.h"
#include "receivables_fixture.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest/QTest>

namespace kx::receivables
{
namespace
{

class OrderPaymentTest : public ReceivablesTest
{
protected:
    void SetUp() override
    {
        // The base setup runs first, then the counter is set so that the first payment takes
        // number 1001.
        ReceivablesTest::SetUp();
        writeCounter("1000   ");
    }
    QString archivePath() const { return w.dataFolder() + arArchiveFileName(); }
    // A ready payment for customer 30 at workstation 4 by user 7. Its booking date, the 15th,
    // differs from its time stamp on the 16th, so a test can tell which of the two lands in a
    // column.
    OrderPayment payment(const QString& reference, double amount = 25) const
    {
        return OrderPayment{1001,
                            30,
                            QDate(2024, 3, 15),
                            reference,
                            Currency::fromNumber(amount),
                            4,
                            7,
                            QDateTime(QDate(2024, 3, 16), QTime(10, 5))};
    }
    // Reads the open items at the moment of the call, so entries have to be inserted before it.
    // The customer must exist, since value() throws on an empty optional.
    OrderPaymentInput input()
    {
        OrderPaymentInput in;
        in.postingAccount = 30;
        in.prevBalance = Currency::fromNumber(80);
        in.caption = QStringLiteral("Customer Balance:");
        in.customer = accountCustomer(w.main(), 30).value();
        in.invoiceDate = QDate(2024, 3, 15);
        in.openItems = accountOpenItems(w.main(), 30);
        return in;
    }
    // Books as the order screen does: the number from the counter, nothing without one.
    PostPayment poster()
    {
        return [this](const PaymentDraft& d) -> std::optional<std::int32_t> {
            // The number is drawn before anything is written, and an empty result returns at once,
            // so a failed count leaves no rows. Only the reference, the amount and this number
            // vary; the other fields come from payment(). The function holds the fixture's pointer
            // and must not outlive it.
            const auto n = nextEntryNumber(w.dataFolder(), w.ui, common::counterUse::arNumber);
            if (!n) return std::nullopt;
            OrderPayment p = payment(d.reference);
            p.pNumber = *n;
            p.amount = d.amount;
            postOrderPayment(w.main(), archivePath(), p);
            return n;
        };
    }
    int rows(const QString& table) const
    {
        // A table name cannot be bound as an SQL parameter, so it is joined into the text; callers
        // pass fixed names.
        return w.session->mainDb().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
    }
    QStringList titles() const
    {
        // The titles in the order shown, which lets a test check the whole course of the questions
        // in one comparison.
        QStringList out;
        for (const auto& m : w.ui.messages())
            out << m.title;
        return out;
    }
};

TEST_F(OrderPaymentTest, APaymentBooksFourRowsWithTheEntryNumberAndTheMediaOfItsReference)
{
    postOrderPayment(w.main(), archivePath(), payment(QStringLiteral("CASH"), 25.5));

    // The first row is enough here, as only one payment has been posted so far.
    const db::Row entry = w.main().first(QStringLiteral("SELECT * FROM Cust_Receivables")).value();
    EXPECT_EQ(entry.value(QStringLiteral("P_Number")).toInt(), 1001);
    EXPECT_EQ(entry.value(QStringLiteral("C_Number")).toInt(), 30);
    EXPECT_EQ(entry.value(QStringLiteral("AR_Ref")).toString(), QStringLiteral("*CASH"));
    // The item and the journal carry the payment as a negative amount, -25.5, because it lowers
    // what the customer owes. The archive row and the payment log below hold the same payment as
    // +25.5.
    EXPECT_DOUBLE_EQ(entry.value(QStringLiteral("Amount")).toDouble(), -25.5);
    EXPECT_EQ(entry.value(QStringLiteral("AR_Type")).toString(), QStringLiteral("C"));
    // The date of the payment, not the day of its time stamp, which is the 16th.
    EXPECT_EQ(value::toDate(entry.value(QStringLiteral("AR_Date"))), QDate(2024, 3, 15));
    const db::Row journal = w.main().first(QStringLiteral("SELECT * FROM AR_Log")).value();
    EXPECT_EQ(journal.value(QStringLiteral("Batch")).toString(), QStringLiteral("P"));
    EXPECT_EQ(journal.value(QStringLiteral("AR_Ref")).toString(), QStringLiteral("*CASH"));
    EXPECT_DOUBLE_EQ(journal.value(QStringLiteral("Amount")).toDouble(), -25.5);
    const db::Row history =
        db::Database::open(archivePath())->first(QStringLiteral("SELECT * FROM AR_Details")).value();
    EXPECT_EQ(history.value(QStringLiteral("P_Number")).toInt(), 1001);
    EXPECT_EQ(history.value(QStringLiteral("P_Ref")).toString(), QStringLiteral("*CASH"));
    EXPECT_DOUBLE_EQ(history.value(QStringLiteral("P_Amount")).toDouble(), 25.5);
    EXPECT_EQ(history.value(QStringLiteral("Status")).toInt(), -1);
    const db::Row log = w.main().first(QStringLiteral("SELECT * FROM POS_PaymentLog")).value();
    EXPECT_EQ(log.value(QStringLiteral("P_Number")).toInt(), 1001);
    // The media code is derived from the reference: CASH gives 1 here and BANK 1 gives 4 below,
    // while texts such as WIRE or CHK 4411 give 0.
    EXPECT_EQ(log.value(QStringLiteral("Media_Type")).toInt(), 1);
    EXPECT_EQ(log.value(QStringLiteral("C_Number")).toInt(), 30);
    EXPECT_EQ(log.value(QStringLiteral("Workstation_ID")).toInt(), 4);
    EXPECT_EQ(log.value(QStringLiteral("User_Number")).toInt(), 7);
    EXPECT_DOUBLE_EQ(log.value(QStringLiteral("Amount")).toDouble(), 25.5);

    // The log is written whatever the payment-log setting, and its media code is the reference's as typed;
    // nine characters typed fill the log's reference with the "*".
    struct Case {
        const char* typed;
        int media;
    };
    // Each payment gets a number of its own, because the log row is looked up by it.
    int n = 1002;
    for (const Case& c : {Case{"WIRE", 0}, Case{"CHK 4411", 0}, Case{"BANK 1", 4}, Case{"123456789", 0}}) {
        OrderPayment p = payment(QString::fromLatin1(c.typed));
        p.pNumber = n++;
        postOrderPayment(w.main(), archivePath(), p);
        const db::Row r = w.main()
                              .first(QStringLiteral("SELECT Reference, Media_Type FROM POS_PaymentLog "
                                                    "WHERE P_Number = :n"),
                                     {{QStringLiteral(":n"), p.pNumber}})
                              .value();
        EXPECT_EQ(r.value(QStringLiteral("Media_Type")).toInt(), c.media) << c.typed;
        EXPECT_EQ(r.value(QStringLiteral("Reference")).toString(),
                  QLatin1Char('*') + QString::fromLatin1(c.typed));
    }
}

TEST_F(OrderPaymentTest, OnlyAnAmountAboveNothingIsTaken)
{
    struct Case {
        const char* text;
        std::optional<double> amount;
    };
    // The amount is rounded to cents before it is compared with zero: 0.004 becomes 0.00 and is
    // refused, while 125.505 becomes 125.51. Text that is no number gives an empty result just
    // like zero does.
    for (const Case& c :
         {Case{"0", std::nullopt}, Case{"-5", std::nullopt}, Case{"abc", std::nullopt},
          Case{"", std::nullopt}, Case{"0.004", std::nullopt}, Case{"125.505", 125.51}, Case{"5", 5.0}}) {
        const auto amount = orderPaymentAmount(QString::fromLatin1(c.text));
        // Both sides must agree on having a value before either is dereferenced.
        ASSERT_EQ(amount.has_value(), c.amount.has_value()) << c.text;
        if (amount) { EXPECT_DOUBLE_EQ(amount->toDouble(), *c.amount) << c.text; }
    }
}

TEST_F(OrderPaymentTest, TheListShowsEveryEntryOfTheAccountNotFullyAppliedOldestFirst)
{
    entry(1, "I", 100, 100, 30, "2024-01-05", 501); // fully applied
    entry(2, "I", 100, 40, 30, "2024-02-01", 0);
    entry(3, "C", -30, 0, 30, "2024-01-20");
    entry(4, "A", 12, 0, 12, "2024-01-01"); // another account
    entry(5, "I", 80, 0, 30, "2024-01-10", 502);
    // The entries go in first because input() reads them. Both functions are left empty, as this
    // window is only looked at and no payment is made.
    AR_PaymentOrders window(w.ui, input(), {}, {});
    // Entry 1 has nothing left and entry 4 belongs to account 12. The rest sort by date, not by
    // number: 5 (January 10), 3 (January 20), 2 (February 1).
    ASSERT_EQ(window.DBGrid1->rowCount(), 3);
    const auto cell = [&](int r, int c) { return window.DBGrid1->item(r, c)->text(); };
    EXPECT_EQ(cell(0, 0), QStringLiteral("502"));
    EXPECT_EQ(cell(1, 1), QStringLiteral("C"));
    EXPECT_EQ(cell(2, 0), QString()); // invoice number 0 shows blank
    EXPECT_EQ(cell(2, 2), QStringLiteral("02/01/2024"));
    // What is still open, 100 - 40, and not the original amount.
    EXPECT_EQ(cell(2, 5), QStringLiteral("$60.00"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Order Entry:  Receive Payment"));
    EXPECT_EQ(window.Frame2->title(), QStringLiteral("Customer Balance:"));
    EXPECT_EQ(window.txtDate->text(), QStringLiteral("03/15/2024"));
    EXPECT_EQ(window.Label1->text(), QStringLiteral("BIG STORE"));
    // The window is never shown, so isVisible() would be false for every child; isVisibleTo()
    // tells whether the frame itself is hidden.
    EXPECT_FALSE(window.Frame3->isVisibleTo(&window));
}

// The amount is checked as typed; nothing is booked for 0 or -5, whether OK comes by Enter or a click.
TEST_F(OrderPaymentTest, ZeroOrANegativeAmountIsRefused)
{
    for (const char* typed : {"0", "-5"}) {
        w.ui.clear();
        int booked = 0;
        // Counts the calls, so a booking would show even if the window then closed as usual.
        AR_PaymentOrders window(w.ui, input(), [&](const PaymentDraft&) { return ++booked; }, {});
        window.show();
        window.activateWindow();
        // Key events go to the focused widget, and that needs an active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        // Filled in so that OK gets as far as the amount check; with a blank reference the first
        // OK would only move to that box.
        window.txtRef->setText(QStringLiteral("CHK 1"));
        window.txtAmount->setFocus();
        // Selecting everything makes the typed text replace what is in the box instead of adding
        // to it.
        window.txtAmount->selectAll();
        QTest::keyClicks(window.txtAmount, QString::fromLatin1(typed));
        QTest::keyClick(window.txtAmount, Qt::Key_Return);
        ASSERT_EQ(w.ui.messages().size(), 1u) << typed;
        EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Invalid amount entered for this check"));
        EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Invalid Amount"));
        EXPECT_EQ(booked, 0);
        EXPECT_TRUE(window.isVisible());
    }
    // A click on OK leaves the amount box first, which keeps the sign: -5 is refused, not booked as 5.
    w.ui.clear();
    // Keeps the whole draft this time, so a wrongly accepted amount could be read. Returning a
    // number makes a booking look successful to the window.
    std::optional<PaymentDraft> booked;
    AR_PaymentOrders window(w.ui, input(),
                            [&](const PaymentDraft& d) {
                                booked = d;
                                return std::optional<std::int32_t>(1001);
                            },
                            {});
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.txtRef->setText(QStringLiteral("CHK 1"));
    window.txtAmount->setFocus();
    window.txtAmount->selectAll();
    QTest::keyClicks(window.txtAmount, QStringLiteral("-5"));
    QTest::mouseClick(window.cmdOK, Qt::LeftButton);
    EXPECT_FALSE(booked);
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Invalid amount entered for this check"));
}

// The first OK with a blank reference only moves to it; No at the confirmation books nothing; without an
// entry number (Cancel at the counter's box) nothing is booked and the window stays for another try.
TEST_F(OrderPaymentTest, NothingIsBookedUntilConfirmedAndNumbered)
{
    AR_PaymentOrders window(w.ui, input(), poster(), {});
    window.txtAmount->setEntry(QStringLiteral("12.345"));
    // Nothing is asked yet: the reference is blank, so this click only moves there. The next one
    // goes on with the reference still blank.
    window.cmdOK->click();
    EXPECT_TRUE(w.ui.messages().empty());
    w.ui.answer(Answer::No);
    window.cmdOK->click();
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Post Payment"));
    EXPECT_EQ(w.ui.messages()[0].text,
              QStringLiteral("Payment On Account\r\n\r\nAmount: $12.35\r\nReference: \r\n\r\nOK to Post ?"));
    // The rounded amount is put back in the box, so the user sees the 12.35 that would be booked
    // and not the 12.345 typed.
    EXPECT_EQ(window.txtAmount->entry(), QStringLiteral("12.35"));
    EXPECT_EQ(rows(QStringLiteral("Cust_Receivables")), 0);

    // With the counter file gone no number can be drawn. The queued answers are Yes to the
    // posting, three retries and then Cancel at the counter's error box.
    QFile::remove(counterFile());
    w.ui.clear();
    w.ui.answer(Answer::Yes);
    for (int i = 0; i < 3; ++i)
        w.ui.answer(Answer::Retry);
    w.ui.answer(Answer::Cancel);
    window.cmdOK->click();
    EXPECT_EQ(titles().last(), QStringLiteral("Error Assigning AR Number Retries=7"));
    // The window has not been accepted, and posted() stays empty although the user had already
    // said Yes.
    EXPECT_EQ(window.result(), 0);
    EXPECT_FALSE(window.posted());
    for (const char* table : {"Cust_Receivables", "AR_Log", "POS_PaymentLog"})
        EXPECT_EQ(rows(QString::fromLatin1(table)), 0) << table;

    // The same window tries again with its amount kept, which proves that the failed attempt left
    // it usable.
    writeCounter("1000   ");
    w.ui.clear();
    w.ui.answer(Answer::Yes); // post
    w.ui.answer(Answer::No);  // no receipt
    window.cmdOK->click();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    ASSERT_TRUE(window.posted());
    // The window hands on the number that the posting function returned.
    EXPECT_EQ(window.posted()->pNumber, 1001);
    EXPECT_EQ(rows(QStringLiteral("Cust_Receivables")), 1);
    EXPECT_EQ(titles(), (QStringList{QStringLiteral("Post Payment"), QStringLiteral("Payment on Account")}));
}

// The receipt prints with the six formulas and the order's customer until the user says it printed; a
// print error is shown and then asked about like any print.
TEST_F(OrderPaymentTest, TheReceiptPrintsUntilConfirmed)
{
    // The control, the input and the list are captured by reference and therefore declared ahead
    // of the windows that call the print function.
    report::ReportControl control = common::reportControl(*w.session);
    std::vector<QStringList> handed;
    OrderPaymentInput in = input();
    in.prevBalance = Currency::fromNumber(-12.5);
    const auto print = [&](const PaymentDraft& d) {
        // Customer 12 is the order's customer, while the payment is posted to account 30. The
        // receipt has to select the former, as the selection formula below shows.
        printPaymentReceipt(control, w.ui,
                            PaymentReceipt{12, 7, 4, orderPaymentReference(d.reference), QDate(2024, 3, 16),
                                           d.amount, in.prevBalance});
        // Recorded after the print call, when the control holds what was really handed to it: six
        // formulas, then the selection as a seventh string.
        handed.push_back(control.formulas().mid(0, 6) << control.selectionFormula());
    };
    bool disabledWhilePrinting = false;
    {
        AR_PaymentOrders window(w.ui, in, poster(), print);
        window.Combo1->setCurrentIndex(1);
        // Setting the index from code does not emit activated, which Qt reserves for a user's
        // choice, so the signal is sent by hand. The choice supplies the reference CASH seen in
        // pRef.
        emit window.Combo1->activated(1);
        window.txtAmount->setEntry(QStringLiteral("1234.5"));
        // Post, print a receipt, not printed properly, printed: the No sends the same receipt a
        // second time.
        for (Answer a : {Answer::Yes, Answer::Yes, Answer::No, Answer::Yes})
            w.ui.answer(a);
        window.cmdOK->click();
        // Read after the click has returned but before the window is destroyed. The two buttons
        // are still disabled and the frame still shows, so this state is not undone once printing
        // ends.
        disabledWhilePrinting = !window.cmdOK->isEnabled() && !window.cmdCancel->isEnabled() &&
                                window.Frame3->isVisibleTo(&window);
        EXPECT_EQ(window.result(), QDialog::Accepted);
    }
    EXPECT_TRUE(disabledWhilePrinting);
    ASSERT_EQ(handed.size(), 2u);
    // The repeat must be identical, with nothing taken up twice or lost between the prints.
    EXPECT_EQ(handed[0], handed[1]);
    EXPECT_EQ(handed[0], (QStringList{QStringLiteral("pUser='User: 7'"), QStringLiteral("pLane='Lane: 4'"),
                                      QStringLiteral("pRef='*CASH'"), QStringLiteral("pDate='03/16/2024'"),
                                      QStringLiteral("pAmount='1234.50'"), QStringLiteral("bal='-12.50'"),
                                      QStringLiteral("{customer.c_number} = 12")}));
    EXPECT_EQ(w.printers.jobs().size(), 2u);
    EXPECT_EQ(titles(), (QStringList{QStringLiteral("Post Payment"), QStringLiteral("Payment on Account"),
                                     QStringLiteral("Receipt Print"), QStringLiteral("Receipt Print")}));

    // Without the definition: the print error, then the question; Yes lets the window close.
    QFile::remove(w.dataFolder() + paymentReceiptFileName());
    w.ui.clear();
    AR_PaymentOrders window(w.ui, in, poster(), print);
    window.txtRef->setText(QStringLiteral("O'NEIL"));
    window.txtAmount->setEntry(QStringLiteral(".5"));
    // One answer more than an undisturbed print needs: Ok closes the error message, and the
    // question whether it printed still follows.
    for (Answer a : {Answer::Yes, Answer::Yes, Answer::Ok, Answer::Yes})
        w.ui.answer(a);
    window.cmdOK->click();
    EXPECT_EQ(titles(), (QStringList{QStringLiteral("Post Payment"), QStringLiteral("Payment on Account"),
                                     QStringLiteral("Print Error: 20507"), QStringLiteral("Receipt Print")}));
    EXPECT_EQ(window.result(), QDialog::Accepted);
    // The apostrophe is doubled, since a single one would end the quoted text inside the formula.
    // The list is in formula order, with pRef third and pAmount fifth.
    EXPECT_EQ(handed.back()[2], QStringLiteral("pRef='*O''NEIL'"));
    EXPECT_EQ(handed.back()[4], QStringLiteral("pAmount='.50'"));
}

// The default definition reads the customer and shows the formulas handed to it.
TEST_F(OrderPaymentTest, TheDefaultReceiptPrintsTheCustomerAndThePayment)
{
    report::ReportControl control = common::reportControl(*w.session);
    const PaymentReceipt receipt{30,
                                 7,
                                 4,
                                 QStringLiteral("*CHK 9"),
                                 QDate(2024, 3, 16),
                                 Currency::fromNumber(25),
                                 Currency::fromNumber(80)};
    // Sets up the control step by step instead of calling printPaymentReceipt, so the finished
    // document can be read without a printer or a question.
    const QStringList formulas = paymentReceiptFormulas(receipt);
    for (int i = 0; i < formulas.size(); ++i)
        control.setFormula(i, formulas[i]);
    control.setReportFileName(paymentReceiptFileName());
    control.setSelectionFormula(paymentReceiptSelection(receipt));
    const auto doc = control.prepare();
    // The selection picks the single customer 30, whose name is not part of the receipt data and
    // so must come from the database.
    EXPECT_EQ(doc->rowCount(), 1);
    // The header lines and the first page are joined, so a text counts wherever the layout places
    // it.
    const QString text = doc->headerLines().join(u'\n') + u'\n' + doc->pageText(0).join(u'\n');
    for (const char* shown : {"BIG STORE", "*CHK 9", "25.00", "80.00", "User: 7", "Lane: 4", "03/16/2024"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(shown))) << shown << "\n" << qPrintable(text);
}

} // namespace
} // namespace kx::receivables
