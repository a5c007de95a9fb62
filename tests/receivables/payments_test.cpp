/*
 * Checks how a customer's payment is booked and then applied to open items, through the screens as
 * well as by direct calls to postPayment, applyToItem and autoApply. Screen tests seed rows with
 * entry(), queue answers in w.ui before the click that needs them, then compare the labels and
 * buttons with two stores: the main database for entries and journal, the archive for the history
 * in AR_Details. Payments and credits carry negative amounts, and what is left of an entry is its
 * amount minus its applied part: -100 with -60 applied leaves -40.
 */
#include "platform/convert.h"
#include "receivables/payment_application.h"
#include "receivables/payments.h"
#include "receivables/ui/AR_Apply.h"
#include "receivables/ui/AR_Payment.h"
#include "receivables/ui/AcctRec.h"
#include "receivables/ui/amount_box.h"
#include "receivables_fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace kx::receivables
{
namespace
{

// Shares the seeded counter, the archive access and the scripted windows among the tests. The
// helpers keep no state of their own; everything lives in the inherited fixture, so scripted
// answers are used up in the order in which a test queued them.
class PaymentsTest : public ReceivablesTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to run first, because the counter is written into what it prepares.
        // Seeding 1000 makes the first payment number 1001, which the booking test relies on.
        ReceivablesTest::SetUp();
        writeCounter("1000   ");
    }
    // Opens a new connection on every call and hands it to the caller. In a chained call the
    // connection closes at the end of that statement; a caller that needs it for several
    // statements, as applications() does, keeps the pointer in a variable.
    std::unique_ptr<db::Database> archive() const
    {
        return db::Database::open(w.dataFolder() + arArchiveFileName());
    }
    QString archivePath() const { return w.dataFolder() + arArchiveFileName(); }
    double number(const QString& sql) { return w.main().scalar(sql).toDouble(); }
    // Reads the entry anew from the database each time, so a check after an application sees the
    // stored values. The entry has to exist, since the result is unwrapped without a test.
    ReceivableEntry at(int pNumber) { return receivableEntry(w.main(), pNumber).value(); }
    // The history's rows in the order written.
    static QString inOrder(const db::Database& db)
    {
        // SQL promises no order without ORDER BY, and the sequence of applications is part of what
        // is checked. The row's physical position stands in for the writing order: ctid on the
        // server, rowid in the local file.
        return db.onServer() ? QStringLiteral(" ORDER BY ctid") : QStringLiteral(" ORDER BY rowid");
    }
    // The history's application rows, in the order written: "item: amount".
    QStringList applications()
    {
        QStringList out;
        const auto a = archive();
        // Status 0, or none at all, marks an application; the row written for the payment itself
        // has Status -1 and is left out here. Without that filter a booked payment would show up
        // as an application to invoice 0.
        for (const db::Row& r : a->rows(QStringLiteral("SELECT Applied_To_Invoice, Applied_Amount FROM "
                                                       "AR_Details WHERE COALESCE(Status, 0) = 0") +
                                        inOrder(*a)))
            out << r.value(QStringLiteral("Applied_To_Invoice")).toString() + QStringLiteral(": ") +
                       value::numberText(r.value(QStringLiteral("Applied_Amount")).toDouble());
        return out;
    }
    // A fixed date and time keep the results independent of the day the tests run, so the
    // Posting_Date in the history can be compared with a constant.
    ApplicationStamp stamp() const
    {
        return {12, QDate(2024, 3, 10), QDateTime(QDate(2024, 3, 10), QTime(9, 30))};
    }
    // Selects rows of the open-items grid one after another, as clicks with Ctrl held would.
    static void chooseItems(AcctRec& screen, std::initializer_list<int> rows)
    {
        // Select without a clearing flag adds to the selection already there. One call for each
        // row, not one range, keeps the order of choosing, which decides the order in which items
        // are paid.
        for (const int r : rows)
            screen.DBGrid1->selectionModel()->select(screen.DBGrid1->model()->index(r, 0),
                                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // Answers the next payment window with a reference and an amount, pressing OK as often as given.
    void payWith(const QString& reference, const QString& amount, int okPresses = 1)
    {
        // The handler runs later, inside the click that opens the window, when payWith has already
        // returned. The captures are therefore copies; references to the parameters would dangle
        // by then.
        w.ui.onDialog([=](QObject& d) {
            auto& window = static_cast<AR_Payment&>(d);
            window.txtRef->setText(reference);
            window.txtAmount->setEntry(amount);
            // A result of 0 means the window is still open, so the presses stop once one of them
            // is accepted and cannot book a second payment.
            for (int i = 0; i < okPresses && window.result() == 0; ++i)
                window.cmdOK->click();
            // An entry that was refused leaves the window open. Cancel closes it, so the click
            // that opened it can return to the test.
            if (window.result() == 0) window.cmdCancel->click();
            return window.result();
        });
    }
};

// Follows one payment of 125.505 through every place it is written. It is rounded to 125.51 first;
// the entry and the journal hold -125.51, the history +125.51, so the sign has to be minded when
// the tables are compared.
TEST_F(PaymentsTest, APaymentBooksItsEntryJournalAndHistoryAndIsSelected)
{
    entry(1, "I", 200, 0);
    AcctRec screen(*w.session);
    screen.show();
    payWith(QStringLiteral("CHK 1001"), QStringLiteral("125.505"));
    screen.cmdPay->click();

    const db::Row entry =
        w.main().first(QStringLiteral("SELECT * FROM Cust_Receivables WHERE AR_Type = 'C'")).value();
    const int n = entry.value(QStringLiteral("P_Number")).toInt();
    EXPECT_EQ(n, 1001);
    EXPECT_DOUBLE_EQ(entry.value(QStringLiteral("Amount")).toDouble(), -125.51);
    EXPECT_EQ(entry.value(QStringLiteral("AR_Ref")).toString(), QStringLiteral("CHK 1001"));
    const db::Row journal = w.main().first(QStringLiteral("SELECT * FROM AR_Log")).value();
    EXPECT_EQ(journal.value(QStringLiteral("P_Number")).toInt(), n);
    EXPECT_DOUBLE_EQ(journal.value(QStringLiteral("Amount")).toDouble(), -125.51);
    EXPECT_EQ(journal.value(QStringLiteral("Batch")).toString(), QStringLiteral("0"));
    EXPECT_EQ(journal.value(QStringLiteral("AR_Type")).toString(), QStringLiteral("C"));
    const db::Row history = archive()->first(QStringLiteral("SELECT * FROM AR_Details")).value();
    EXPECT_EQ(history.value(QStringLiteral("P_Number")).toInt(), n);
    EXPECT_DOUBLE_EQ(history.value(QStringLiteral("P_Amount")).toDouble(), 125.51);
    // Status -1 together with invoice 0 tells the payment's own history row from the applications
    // that may follow it.
    EXPECT_EQ(history.value(QStringLiteral("Status")).toInt(), -1);
    EXPECT_EQ(history.value(QStringLiteral("Applied_To_Invoice")).toInt(), 0);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM POS_PaymentLog")), 0); // the log is off

    EXPECT_EQ(screen.lblBatchTot->text(), QStringLiteral("$125.51"));
    EXPECT_EQ(screen.lblPay->text(), QStringLiteral("$125.51"));
    // The new payment becomes the selected one by itself. That is enough for applying to all
    // items, while applying to chosen items also needs a row in DBGrid1, and the seeded invoice
    // has not been chosen.
    ASSERT_EQ(screen.DBGrid2->selectionModel()->selectedRows().size(), 1);
    EXPECT_TRUE(screen.cmdApplyAll->isEnabled());
    EXPECT_FALSE(screen.cmdApply->isEnabled());
    EXPECT_EQ(screen.context().nPayNum, n);
}

// Takes the payment window through a blank reference, a bad amount and a missing number. Only the
// first part books something, one payment of 10, so the later counts of 1 and the batch total of
// $10.00 show that the other two attempts left nothing behind.
TEST_F(PaymentsTest, TheWindowsChecksBeforeAnythingIsBooked)
{
    AcctRec screen(*w.session);
    // A blank reference: the first OK only goes to the reference; the second books with none.
    w.ui.onDialog([](QObject& d) {
        auto& window = static_cast<AR_Payment&>(d);
        EXPECT_EQ(window.windowTitle(), QStringLiteral("New Check/Cash Payment"));
        QStringList choices;
        for (int i = 0; i < window.Combo1->count(); ++i)
            choices << window.Combo1->itemText(i);
        EXPECT_EQ(choices, (QStringList{QStringLiteral("Enter Reference"), QStringLiteral("CASH"),
                                        QStringLiteral("WIRE")}));
        EXPECT_EQ(window.Label1->text(), QStringLiteral("CORNER SHOP"));
        window.txtAmount->setEntry(QStringLiteral("10"));
        window.cmdOK->click();
        // Still 0 after the first OK: the window has not closed and nothing is booked yet. The
        // second OK accepts the blank reference.
        EXPECT_EQ(window.result(), 0);
        window.cmdOK->click();
        return window.result();
    });
    screen.cmdPay->click();
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM Cust_Receivables WHERE AR_Ref = ''")), 1);

    // Not an amount: said, and nothing written.
    payWith(QStringLiteral("CASH"), QStringLiteral("abc"));
    screen.cmdPay->click();
    // One message for one press of OK; payWith then cancels the window.
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Invalid amount entered for this check"));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Invalid Amount"));

    // No entry number: nothing written, the window stays open until cancelled.
    writeCounter("9999999");
    payWith(QStringLiteral("CASH"), QStringLiteral("5"));
    screen.cmdPay->click();
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM Cust_Receivables")), 1);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM AR_Log")), 1);
    EXPECT_EQ(screen.lblBatchTot->text(), QStringLiteral("$10.00"));
}

// Checks the code derived from a reference, then that a posting with the log switched on is
// written completely or not at all. The reference has to match as a whole, whatever its case:
// "cash" gives 1 but "CASHIER" gives 0. WIRE gives 0 as well, although the window offers it.
TEST_F(PaymentsTest, MediaCodesAndTheLogRowAllOrNothing)
{
    const std::pair<const char*, int> codes[] = {{"cash", 1},  {"CASHIER", 0},   {"CREDITCARD", 2},
                                                 {"OTHER", 3}, {"BANKDRAFT", 4}, {"WIRE", 0},
                                                 {"", 0},      {"12345", 0}};
    for (const auto& [reference, code] : codes)
        EXPECT_EQ(paymentMediaType(QString::fromLatin1(reference)), code) << reference;

    PaymentPosting p;
    p.pNumber = 77;
    p.customer = 12;
    p.postingDate = QDate(2024, 3, 10);
    p.batch = QStringLiteral("B");
    p.reference = QStringLiteral("CASH");
    p.amount = Currency::fromNumber(25);
    // Switches on the row in POS_PaymentLog. The booking test runs with it off and finds that
    // table empty.
    p.logPayment = true;
    p.workstationId = 3;
    p.userNumber = 41;
    p.now = QDateTime(QDate(2024, 3, 10), QTime(9, 30));
    // A failure on the last row leaves none of the payment's rows.
    test::failWrites(w.main(), QStringLiteral("POS_PaymentLog"), QStringLiteral("INSERT"),
                     QStringLiteral("NEW.P_Number = 77"));
    // The failing write comes after the others, in the main database and in the archive, so the
    // zero counts below show that both are rolled back, not just the one where the error arose.
    EXPECT_THROW(postPayment(w.main(), archivePath(), p), Error);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM Cust_Receivables")), 0);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM AR_Log")), 0);
    EXPECT_EQ(archive()->scalar(QStringLiteral("SELECT COUNT(*) FROM AR_Details")).toInt(), 0);

    // The forced failure is tied to number 77. With 78 the same posting goes through, which shows
    // that the number and not some other field caused the error before.
    p.pNumber = 78;
    postPayment(w.main(), archivePath(), p);
    const db::Row log = w.main().first(QStringLiteral("SELECT * FROM POS_PaymentLog")).value();
    EXPECT_EQ(log.value(QStringLiteral("P_Number")).toInt(), 78);
    EXPECT_EQ(log.value(QStringLiteral("Media_Type")).toInt(), 1);
    EXPECT_DOUBLE_EQ(log.value(QStringLiteral("Amount")).toDouble(), 25);
    EXPECT_EQ(log.value(QStringLiteral("Workstation_ID")).toInt(), 3);
    EXPECT_EQ(log.value(QStringLiteral("User_Number")).toInt(), 41);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM AR_Log WHERE Batch = 'B'")), 1);
}

// Runs the window's proposal and its limits through a table of cases. For an invoice the proposal
// is the smaller of what the item owes and what the payment has left: 60 owed against 40 left
// gives 40, and 60 with 25 applied gives 35. A credit is proposed whole, -20, whatever the payment
// holds.
TEST_F(PaymentsTest, AmountToApply)
{
    struct Case {
        const char* proves;
        // nPayBal is the payment's balance and is negative while money is left, so -40 means 40
        // can still be applied.
        double amount, applied, nPayBal;
        const char* typed;
        double proposal;
        std::optional<double> accepted; // nullopt: refused with the title
        const char* title;
        const char* lastLine;
        // What the box holds after a refusal. For an invoice it goes back to the proposal, 40
        // after a typed 50; for a credit the typed value stays, -30 after -30. It is compared as a
        // number, so its format does not matter.
        const char* boxAfter;
    };
    const Case cases[] = {
        {"the balance when the payment covers it", 60, 0, -100, "60", 60, 60, "", "", ""},
        {"no more than the payment has left",
         60,
         0,
         -40,
         "50",
         40,
         {},
         "Invalid Amount - 001",
         "Please enter an amount less than $40",
         "40"},
        {"no more than the item owes",
         60,
         0,
         -100,
         "70",
         60,
         {},
         "Invalid Amount - 002",
         "Please enter an amount less than $60",
         "60"},
        {"taking back what was applied", 60, 25, -100, "-10", 35, -10, "", "", ""},
        {"no more back than was applied",
         60,
         25,
         -100,
         "-30",
         35,
         {},
         "Invalid Amount - 005",
         "Please enter an amount less than or equal to -25",
         "35"},
        {"a credit is proposed whole", -20, 0, -100, "-20", -20, -20, "", "", ""},
        {"no more of a credit than is left",
         -20,
         0,
         -100,
         "-30",
         -20,
         {},
         "Invalid Amount - 003",
         "Invalid Amount",
         "-30"},
        {"nothing of a credit back when none was used",
         -20,
         0,
         -100,
         "5",
         -20,
         {},
         "Invalid Amount - 000",
         "Invalid Amount",
         "5"},
        {"no number is 0", 60, 0, -100, "abc", 60, 0, "", "", ""},
        {"rounded to cents", 60, 0, -100, "10.005", 60, 10.01, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proves);
        // Messages add up over the cases. Without clearing them, the check for exactly one message
        // would fail from the second refusal on.
        w.ui.clear();
        ReceivableEntry item;
        item.invoiceNumber = 1234;
        item.ref = QStringLiteral("INV");
        item.amount = Currency::fromNumber(c.amount);
        item.applied = Currency::fromNumber(c.applied);
        AR_Apply window(w.ui, {item, Currency::fromNumber(c.nPayBal)});
        EXPECT_EQ(window.Label1->text(), QStringLiteral("Amount to Apply to Invoice1234"));
        EXPECT_DOUBLE_EQ(window.txtAmt->entry().toDouble(), c.proposal);
        window.txtAmt->setEntry(QString::fromLatin1(c.typed));
        window.cmdOK->click();
        // Tests whether the case expects a value, not whether that value is nonzero: the text
        // "abc" is accepted as 0, which differs from a refusal, where amount() stays empty.
        if (c.accepted) {
            ASSERT_TRUE(window.amount().has_value());
            EXPECT_DOUBLE_EQ(window.amount()->toDouble(), *c.accepted);
            EXPECT_TRUE(w.ui.messages().empty());
            continue;
        }
        EXPECT_FALSE(window.amount().has_value());
        ASSERT_EQ(w.ui.messages().size(), 1u);
        EXPECT_EQ(w.ui.messages()[0].title, QString::fromLatin1(c.title));
        EXPECT_TRUE(w.ui.messages()[0].text.endsWith(QString::fromLatin1(c.lastLine)))
            << w.ui.messages()[0].text.toStdString();
        EXPECT_DOUBLE_EQ(window.txtAmt->entry().toDouble(), QString::fromLatin1(c.boxAfter).toDouble());
    }
}

// Applies one amount per case directly, without a window. The amount is added to the item's
// applied part and subtracted from the payment's; the return value is the payment's new balance.
// Taking back 20 from 60: the item goes from 60 to 40, the payment from -60 to -40, and -100 minus
// -40 leaves -60. Using a credit of -30 raises what the payment has left from 100 to 130.
TEST_F(PaymentsTest, ApplyingMovesBothBalancesByTheSignsAndRecordsEachAmount)
{
    struct Case {
        const char* proves;
        double itemAmount, itemApplied, paymentApplied, amount;
        double itemAfter, paymentAfter, balanceAfter;
    };
    const Case cases[] = {
        {"an invoice", 60, 0, 0, 60, 60, -60, -40},
        {"taken back", 60, 60, -60, -20, 40, -40, -60},
        {"a credit used whole", -30, 0, 0, -30, -30, 30, -130},
        {"part of a credit", -30, 0, 0, -10, -10, 10, -110},
        {"part of an excess taken back", 60, 80, -80, -10, 70, -70, -30},
    };
    int p = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proves);
        // Each case gets two new numbers, 101 and 102, then 103 and 104, so no case touches
        // another's entries. The item's number also serves as its invoice number, which is what
        // the history text shows.
        const int item = ++p, payment = ++p;
        entry(item, "I", c.itemAmount, c.itemApplied, 12, "2024-03-01", item);
        entry(payment, "C", -100, c.paymentApplied);
        const Currency left =
            applyToItem(w.main(), archivePath(), stamp(), payment, item, Currency::fromNumber(c.amount));
        EXPECT_DOUBLE_EQ(at(item).applied.toDouble(), c.itemAfter);
        EXPECT_DOUBLE_EQ(at(payment).applied.toDouble(), c.paymentAfter);
        EXPECT_DOUBLE_EQ(left.toDouble(), c.balanceAfter);
        // The history keeps the rows of earlier cases, so only the last one belongs to this case.
        EXPECT_EQ(applications().last(),
                  QString::number(item) + QStringLiteral(": ") + value::numberText(c.amount));
    }
    const auto a = archive();
    // The first row comes from the first case, where payment 102 paid item 101. P_Amount is 100
    // although the entry holds -100, and Auto_Applied is 0 because a single item was named.
    const db::Row row = a->first(QStringLiteral("SELECT * FROM AR_Details") + inOrder(*a)).value();
    EXPECT_DOUBLE_EQ(row.value(QStringLiteral("P_Amount")).toDouble(), 100);
    EXPECT_EQ(row.value(QStringLiteral("Applied_To_PNumber")).toInt(), 101);
    EXPECT_EQ(row.value(QStringLiteral("Posting_Date")).toDate(), QDate(2024, 3, 10));
    EXPECT_EQ(row.value(QStringLiteral("Status")).toInt(), 0);
    EXPECT_EQ(row.value(QStringLiteral("Auto_Applied")).toInt(), 0);
}

// One payment meets several chosen items in three rounds that build on each other: it runs out, it
// is cancelled midway, and it has nothing left. Later rounds depend on what the earlier ones
// applied.
TEST_F(PaymentsTest, F7GoesThroughTheItemsInTheOrderChosenUntilThePaymentIsUsedOrCancelled)
{
    for (int i = 1; i <= 5; ++i)
        entry(i, "I", 40, 0, 12, qPrintable(QStringLiteral("2024-03-0%1").arg(i)), 100 + i);
    entry(9, "C", -70, 0);
    AcctRec screen(*w.session);
    screen.show();
    const auto acceptProposal = [&](int times) {
        for (int i = 0; i < times; ++i)
            w.ui.onDialog([](QObject& d) {
                auto& window = static_cast<AR_Apply&>(d);
                window.cmdOK->click();
                return window.result();
            });
    };
    // The payment runs out at the second item: two rows, the rest cleared.
    screen.DBGrid2->selectRow(0);
    // Row 4 is invoice 105 and row 1 is invoice 102. The payment of 70 gives 40 to the first and
    // its last 30 to the second; following the grid's order instead would have started with 101.
    chooseItems(screen, {4, 1, 0, 2, 3});
    acceptProposal(2);
    screen.cmdApply->click();
    // Exactly two answers were queued, so 0 here means that no third window was opened once the
    // payment was used up.
    EXPECT_EQ(w.ui.unscripted(), 0);
    EXPECT_EQ(applications(), (QStringList{QStringLiteral("105: 40"), QStringLiteral("102: 30")}));
    EXPECT_DOUBLE_EQ(at(9).applied.toDouble(), -70);
    EXPECT_TRUE(screen.DBGrid1->selectionModel()->selectedRows().isEmpty());
    EXPECT_FALSE(screen.cmdApply->isEnabled());
    EXPECT_EQ(screen.lblPay->text(), QStringLiteral("$0.00"));

    // Cancel at the third keeps the first two; the rest stays selected.
    w.main().execute(QStringLiteral("UPDATE Cust_Receivables SET Amount = -500 WHERE P_Number = 9"));
    // The update went straight to the database, past the screen, so the screen has to read again
    // before it can offer the new balance: 500 less the 70 already applied leaves 430.
    screen.reCalc();
    screen.DBGrid2->selectRow(0);
    chooseItems(screen, {0, 2, 3});
    acceptProposal(2);
    // Returns without pressing anything. The result is then still 0, which counts as a cancel.
    w.ui.onDialog([](QObject& d) { return static_cast<AR_Apply&>(d).result(); });
    screen.cmdApply->click();
    // Two rows from the first round and two from this one. The cancel undoes nothing that was
    // applied before it.
    EXPECT_EQ(applications().size(), 4);
    EXPECT_EQ(screen.DBGrid1->selectionModel()->selectedRows().size(), 1);

    // A payment with nothing left: No drops its selection and opens no dialog.
    w.main().execute(QStringLiteral("UPDATE Cust_Receivables SET Applied = Amount WHERE P_Number = 9"));
    screen.reCalc();
    screen.DBGrid2->selectRow(0);
    chooseItems(screen, {4});
    w.ui.answer(Answer::No);
    const auto shown = w.ui.transcript().size();
    screen.cmdApply->click();
    // Grows by one only, for the question itself; a window for the amount would have added another
    // step.
    EXPECT_EQ(w.ui.transcript().size(), shown + 1);
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Payment Applied"));
    EXPECT_TRUE(screen.DBGrid2->selectionModel()->selectedRows().isEmpty());
    EXPECT_FALSE(screen.cmdApplyAll->isEnabled());
    EXPECT_TRUE(screen.cmdClear->isEnabled()); // an item is still selected
}

// Spreads a payment of 100 over invoices of 50 and 80, with and without a credit. With a credit of
// 30, invoice 101 takes 30 from it and 20 from the payment, and 102 takes the other 80. With a
// credit of 80, 101 takes 50 and 102 takes 30 from it, so the payment only adds 50 and keeps 50.
// Each use of a credit writes two rows that cancel out, the invoice's first.
TEST_F(PaymentsTest, AutoApplySpreadsCreditsFirstWhenAsked)
{
    struct Case {
        const char* proves;
        bool credits;
        double secondAmount;
        QStringList rows;
        double paymentApplied;
    };
    const Case cases[] = {
        {"credit 103 first",
         true,
         -30,
         {QStringLiteral("101: 30"), QStringLiteral("103: -30"), QStringLiteral("101: 20"),
          QStringLiteral("102: 80")},
         -100},
        {"without credits", false, -30, {QStringLiteral("101: 50"), QStringLiteral("102: 50")}, -100},
        {"a credit larger than the first invoice",
         true,
         -80,
         {QStringLiteral("101: 50"), QStringLiteral("103: -50"), QStringLiteral("102: 30"),
          QStringLiteral("103: -30"), QStringLiteral("102: 50")},
         -50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proves);
        // The cases reuse the same numbers, so the entries and the history, which are in separate
        // databases, both have to be emptied.
        w.main().execute(QStringLiteral("DELETE FROM Cust_Receivables"));
        archive()->execute(QStringLiteral("DELETE FROM AR_Details"));
        entry(1, "I", 50, 0, 12, "2024-03-01", 101);
        // Either date puts the credit between the two invoices; only its size and its day change
        // from case to case.
        entry(3, "I", c.secondAmount, 0, 12, c.secondAmount == -30 ? "2024-03-03" : "2024-03-02", 103);
        entry(2, "I", 80, 0, 12, "2024-03-05", 102);
        entry(9, "C", -100, 0, 12, "2024-03-06");
        const AutoApplyResult r = autoApply(w.main(), archivePath(), stamp(), 9, EntryView::All, c.credits);
        // Stays false even where the run itself uses the payment up, as in the first case. The
        // flag speaks of a payment that had nothing left when its turn came.
        EXPECT_FALSE(r.paymentWasFullyApplied);
        EXPECT_EQ(applications(), c.rows);
        EXPECT_DOUBLE_EQ(at(9).applied.toDouble(), c.paymentApplied);
        if (c.credits) { EXPECT_DOUBLE_EQ(at(3).applied.toDouble(), c.secondAmount); }
        EXPECT_EQ(archive()
                      ->scalar(QStringLiteral("SELECT COUNT(*) FROM AR_Details WHERE Auto_Applied = 0"))
                      .toInt(),
                  0);
    }
    const auto a = archive();
    // Only the last case's rows are left, and the first of them is "101: 50", paid by the credit
    // on invoice 103. The row names that credit, so the money can be traced to it and not to the
    // payment.
    const db::Row fromCredit = a->first(QStringLiteral("SELECT * FROM AR_Details") + inOrder(*a)).value();
    EXPECT_NE(fromCredit.value(QStringLiteral("Applied_From_Credit")).toInt(), 0);
    EXPECT_EQ(fromCredit.value(QStringLiteral("Applied_From_CreditInvoice")).toInt(), 103);
}

// Covers credits larger than the debt, an invoice with too much applied, and a payment already
// used up.
TEST_F(PaymentsTest, AutoApplyEdges)
{
    // Credits beyond everything owed: the invoices are paid by them, the rest stays on the credit, later
    // credits are untouched, and the payment finds nothing to pay. An excess on an invoice is spread like
    // a credit.
    entry(1, "I", 50, 0, 12, "2024-03-01", 101);
    entry(2, "I", -80, 0, 12, "2024-03-02", 102);
    entry(3, "I", -10, 0, 12, "2024-03-03", 103);
    entry(4, "I", 20, 25, 12, "2024-03-04", 104);
    entry(9, "C", -100, 0, 12, "2024-03-06");
    const AutoApplyResult r = autoApply(w.main(), archivePath(), stamp(), 9, EntryView::Unapplied, true);
    EXPECT_FALSE(r.paymentWasFullyApplied);
    EXPECT_DOUBLE_EQ(at(1).applied.toDouble(), 50);
    // The credit of 80 finds only 50 owed, so 30 of it stays unused.
    EXPECT_DOUBLE_EQ(at(2).applied.toDouble(), -50);
    EXPECT_DOUBLE_EQ(at(3).applied.toDouble(), 0);
    // Nothing was owed for the excess on 104, so the payment takes it back; credits are never paid.
    EXPECT_DOUBLE_EQ(at(4).applied.toDouble(), 20);
    // Invoice 104 owes 20 but had 25 applied. Taking 5 back brings it to 20 and moves the
    // payment's applied part from 0 to +5, so the payment then has 105 left.
    EXPECT_DOUBLE_EQ(at(9).applied.toDouble(), 5);
    EXPECT_EQ(applications(), (QStringList{QStringLiteral("101: 50"), QStringLiteral("102: -50"),
                                           QStringLiteral("104: -5")}));

    // A payment with nothing left says so after the credits went.
    w.main().execute(QStringLiteral("UPDATE Cust_Receivables SET Applied = Amount WHERE P_Number = 9"));
    // Setting Applied to Amount leaves the payment a balance of 0, the one condition in these
    // tests that turns the flag on.
    EXPECT_TRUE(autoApply(w.main(), archivePath(), stamp(), 9, EntryView::All, true).paymentWasFullyApplied);
}

// Checks both questions before an automatic application, then a refusal and a consent. The answers
// have to be queued in the order asked: first about including credits, then whether to proceed.
TEST_F(PaymentsTest, F8AsksTwiceAndSaysWhenNothingWasApplied)
{
    entry(1, "I", 50, 0, 12, "2024-03-01", 101);
    entry(9, "C", -100, 0, 12, "2024-03-06");
    AcctRec screen(*w.session);
    screen.show();
    screen.DBGrid2->selectRow(0);
    w.ui.answer(Answer::Yes);
    w.ui.answer(Answer::No);
    screen.cmdApplyAll->click();
    const auto shown = w.ui.messages();
    // Two questions and the closing note. The No to the second question stops the run, so the
    // payment's applied part is still 0.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].text, QStringLiteral("Include credits ?"));
    EXPECT_EQ(shown[0].title, QStringLiteral("AUTO-APPLY Select"));
    EXPECT_TRUE(shown[1].text.endsWith(
        QStringLiteral("This will first apply any credit invoices. Do you wish to proceed ?")));
    EXPECT_EQ(shown[2].text, QStringLiteral("Payment was not applied."));
    EXPECT_EQ(shown[2].title, QStringLiteral("Auto-Apply"));
    EXPECT_DOUBLE_EQ(at(9).applied.toDouble(), 0);

    screen.DBGrid2->selectRow(0);
    w.ui.answer(Answer::No);
    w.ui.answer(Answer::Yes);
    screen.cmdApplyAll->click();
    // The payment of 100 covers the one invoice of 50 and keeps the rest.
    EXPECT_DOUBLE_EQ(at(9).applied.toDouble(), -50);
    // The total is 50 owed less 100 paid, and parentheses show it as negative. Applying shifts
    // equal amounts between both entries, so it does not change this total.
    EXPECT_EQ(screen.lblTotBal->text(), QStringLiteral("($50.00)"));
    EXPECT_FALSE(screen.cmdApplyAll->isEnabled());
}

} // namespace
} // namespace kx::receivables
