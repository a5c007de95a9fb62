/*
 * Runs the quick payment from a typed invoice number to a booked payment, with scripted answers in
 * place of a user. A test queues one handler for the invoice dialog and then one for the payment
 * window; the order matters, because handlers are used up in the order the windows open.
 * Triggering mnuQuick then runs both windows before it returns. What happened is read from the
 * screen's context and grids, from the messages w.ui kept, and from the AR_Lock and
 * Cust_Receivables tables.
 */
#include "receivables/quick_payment.h"
#include "receivables/ui/AR_Payment.h"
#include "receivables/ui/AR_QuickPay.h"
#include "receivables/ui/AcctRec.h"
#include "receivables/ui/amount_box.h"
#include "receivables_fixture.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace kx::receivables
{
namespace
{

class QuickPaymentTest : public ReceivablesTest
{
protected:
    void SetUp() override
    {
        // Customers 12 and 30 are created here first; the two entries below name them as their
        // owners.
        ReceivablesTest::SetUp();
        entry(5, "I", 100, 40, 30, "2024-03-01", 1234); // partly paid: the full amount is offered
        entry(6, "I", 70, 0, 12, "2024-03-02", 77);
    }
    // Answers the invoice dialog with a number (nothing: Cancel).
    void invoice(const char* text)
    {
        // Captured by value because the handler runs inside trigger(), long after invoice() has
        // returned. The copy holds just the pointer, so the text itself must live until then, as
        // string literals do.
        w.ui.onDialog([=](QObject& d) {
            auto* window = qobject_cast<AR_QuickPay*>(&d);
            EXPECT_NE(window, nullptr);
            if (!window) return 0;
            EXPECT_EQ(window->windowTitle(), QStringLiteral("Quick Payments"));
            // 0 is QDialog::Rejected, so returning it is the same as Cancel.
            if (!text) return 0;
            window->Text1->setText(QString::fromLatin1(text));
            window->Command1->click();
            return window->result();
        });
    }
    // Checks the payment window as the quick payment opens it; books it when asked.
    void payment(const char* amount, const char* note, bool book, int lockedBefore = 30)
    {
        // lockedBefore is the customer whose lock must already be taken. It is 30 by default, the
        // owner of invoice 1234; after a cancelled invoice dialog the screen has not moved and the
        // caller passes 12.
        w.ui.onDialog([=, this](QObject& d) {
            auto* window = qobject_cast<AR_Payment*>(&d);
            EXPECT_NE(window, nullptr);
            if (!window) return 0;
            EXPECT_EQ(window->txtAmount->entry(), QString::fromLatin1(amount));
            EXPECT_EQ(window->Label10->text(), QString::fromLatin1(note));
            EXPECT_FALSE(window->Label10->isHidden());
            EXPECT_EQ(lockRows(lockedBefore), 1); // taken before the window opens
            if (!book) return 0;
            window->txtRef->setText(QStringLiteral("CHK 9"));
            window->cmdOK->click();
            return window->result();
        });
    }
};

TEST_F(QuickPaymentTest, TheInvoiceDialogTellsWhatItCannotFindAndStays)
{
    entry(8, "I", 10, 0, 99, "2024-03-01", 4321); // a customer no longer on file
    // 99999999999 does not fit a 32-bit integer, yet it has to be reported as not found, because
    // its text is numeric. Empty text, on the other hand, counts as non-numeric.
    const struct {
        const char* text;
        const char* message;
        const char* title;
    } cases[] = {
        {"12a", "Invalid Invoice Number - Non-Numeric", "Invalid Data"},
        {"", "Invalid Invoice Number - Non-Numeric", "Invalid Data"},
        {"555", "Invoice Number Not Found", "Invalid Invoice Number"},
        {"99999999999", "Invoice Number Not Found", "Invalid Invoice Number"},
        {"4321", "Customer not found!", "Invalid Customer #"},
    };
    for (const auto& c : cases) {
        w.ui.clear();
        // The dialog takes its lookup as a callable, so the test can run the real one on the main
        // database without opening an AcctRec screen.
        AR_QuickPay window(w.ui, [&](const QString& t) { return findQuickPayInvoice(w.main(), t); });
        window.Text1->setText(QString::fromLatin1(c.text));
        window.Command1->click();
        // A refused number must neither accept the dialog nor leave a found entry behind for the
        // caller.
        EXPECT_EQ(window.result(), 0) << c.text;
        EXPECT_FALSE(window.found().has_value());
        ASSERT_EQ(w.ui.messages().size(), 1u) << c.text;
        EXPECT_EQ(w.ui.messages()[0].text, QString::fromLatin1(c.message));
        EXPECT_EQ(w.ui.messages()[0].title, QString::fromLatin1(c.title));
    }
    const QuickPayLookup found = findQuickPayInvoice(w.main(), QStringLiteral("1234"));
    EXPECT_EQ(found.status, QuickPayLookup::Status::Found);
    // The lookup goes in by invoice number, 1234, and comes back with the entry's own P_Number, 5.
    EXPECT_EQ(found.entry.pNumber, 5);
    EXPECT_EQ(quickPayNote(1234, 100), QStringLiteral("Quickpay Invoice: 1234   Amount: $100.00"));
    // An amount of zero is written without a leading zero. The payment window shows this same note
    // after a cancelled invoice dialog.
    EXPECT_EQ(quickPayNote(0, 0), QStringLiteral("Quickpay Invoice: 0   Amount: $.00"));
}

TEST_F(QuickPaymentTest, AnotherCustomersInvoiceMovesTheScreenAndStandsSelectedAfterThePayment)
{
    AcctRec screen(*w.session);
    // The screen has to start on 12, or the move to 30 below would prove nothing.
    ASSERT_EQ(screen.context().currentCustomer, 12);
    ASSERT_TRUE(screen.mnuQuick->isEnabled());
    invoice("1234");
    payment("100", "Quickpay Invoice: 1234   Amount: $100.00", true);
    screen.mnuQuick->trigger();

    EXPECT_EQ(screen.context().currentCustomer, 30);
    EXPECT_EQ(screen.lblName->text(), QStringLiteral("BIG STORE"));
    EXPECT_EQ(lockRows(30), 1);
    EXPECT_EQ(lockRows(12), 0);
    // The 100 offered in the window is stored as -100, since payments carry negative amounts.
    // SetUp writes invoices only, so this is the one row of type C.
    EXPECT_EQ(
        w.main().scalar(QStringLiteral("SELECT Amount FROM Cust_Receivables WHERE AR_Type = 'C'")).toDouble(),
        -100.0);
    const auto items = screen.DBGrid1->selectionModel()->selectedRows();
    ASSERT_EQ(items.size(), 1);
    // The first cell of a row carries the entry's P_Number in Qt::UserRole, so the check holds
    // wherever the grid places the row.
    EXPECT_EQ(screen.DBGrid1->item(items[0].row(), 0)->data(Qt::UserRole).toInt(), 5);
    // The new payment is selected as well. Apply needs a payment and an item together, which is
    // why both apply controls are on.
    EXPECT_EQ(screen.DBGrid2->selectionModel()->selectedRows().size(), 1);
    EXPECT_TRUE(screen.cmdApply->isEnabled());
    EXPECT_TRUE(screen.mnuEditApply->isEnabled());
    EXPECT_EQ(screen.context().quickPnumber, 0);
    EXPECT_FALSE(screen.context().quickCancel);
}

TEST_F(QuickPaymentTest, CancelledDialogsSelectNothing)
{
    // Cancel in the invoice dialog: the payment window opens all the same, on the same customer.
    // Cancel in the payment window: nothing booked or selected.
    for (const char* typed : {static_cast<const char*>(nullptr), "1234"}) {
        AcctRec screen(*w.session);
        invoice(typed);
        payment(typed ? "100" : "0",
                typed ? "Quickpay Invoice: 1234   Amount: $100.00" : "Quickpay Invoice: 0   Amount: $.00",
                false, typed ? 30 : 12);
        screen.mnuQuick->trigger();
        EXPECT_EQ(screen.context().currentCustomer, typed ? 30 : 12);
        EXPECT_EQ(lockRows(typed ? 30 : 12), 1);
        EXPECT_TRUE(screen.DBGrid1->selectionModel()->selectedRows().isEmpty());
        EXPECT_FALSE(screen.cmdApply->isEnabled());
        EXPECT_TRUE(screen.context().quickCancel);
        screen.reject();
    }
    // Counted once after both passes, so neither may have booked a payment.
    EXPECT_EQ(
        w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Cust_Receivables WHERE AR_Type = 'C'")).toInt(),
        0);
}

TEST_F(QuickPaymentTest, AnInvoiceCustomerHeldElsewhereGivesViewOnlyAndNoPaymentWindow)
{
    auto holder = holdReceivables(30);
    AcctRec screen(*w.session);
    invoice("1234");
    screen.mnuQuick->trigger();
    EXPECT_EQ(screen.context().currentCustomer, 30);
    EXPECT_TRUE(screen.context().noEdit);
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Record Locked Elsewhere"));
    // The transcript holds messages as well as dialogs, and the lock message is in it too, so the
    // entries are counted by kind.
    int dialogs = 0;
    for (const auto& shown : w.ui.transcript())
        dialogs += shown.kind == QLatin1String("dialog");
    EXPECT_EQ(dialogs, 1); // the invoice dialog only
    holder->kill();
    holder->waitForFinished(5000);
}

} // namespace
} // namespace kx::receivables
