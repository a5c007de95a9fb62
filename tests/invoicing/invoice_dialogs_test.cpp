/*
 * Covers the two windows an invoice can open and the commands around them: the entries dialog, and
 * the payment screen used with cash_bundles.inf. The rules are first tested without a window, with
 * typed values going in and a result, a message or both coming out. Then the real dialogs are
 * driven from the order screen through w.ui.onDialog, whose handler fills the boxes and presses
 * the button. That handler must be set before the window is opened, since it runs during the call.
 * What the dialogs return ends up in the order state and, for a payment, in AR_Log.
 */
#include "app/data_folder.h"
#include "common/counters.h"
#include "common/ui/window_registry.h"
#include "invoicing/invoice_entries.h"
#include "invoicing/invoice_payment.h"
#include "invoicing/ui/Bundles.h"
#include "invoicing/ui/Bundles2.h"
#include "orders/order_repository.h"
#include "orderscreen/ui/frmOrderEntry.h"
#include "orderscreen/ui/invoice_windows.h"
#include "support/builders.h"
#include "support/test_world.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kx::invoicing
{

using namespace kx::counter;
using namespace kx::orders;
using namespace kx::orderscreen;
using namespace kx::pricing;
using namespace kx::receivables;
using namespace kx::taxes;
namespace
{

// ---- Invoice Entries

TEST(InvoiceEntries, TheListsFollowTheSettings)
{
    test::TestWorld w;
    Settings& s = w.session->settings;
    OrderScreenConfig config;
    OrderContext context;
    config.invoiceCopies = 7;
    // Seven copies come out as index 4, so the index does not simply follow the setting.
    InvoiceEntriesInput in = invoiceEntriesInput(s, config, context);
    EXPECT_EQ(in.formats, QStringList{QStringLiteral("0: Standard")});
    EXPECT_EQ(in.copiesIndex, 4);
    EXPECT_EQ(in.message, QStringLiteral(" "));
    EXPECT_EQ(in.bundles, QStringLiteral("1"));
    EXPECT_FALSE(in.showFormats);

    // The count leaves out format 0: a count of 1 gives two entries, and a count of 2 ends with
    // entry 2, which is named by its number.
    s.invoiceFormatCount = 1;
    EXPECT_EQ(invoiceEntriesInput(s, config, context).formats,
              (QStringList{QStringLiteral("0: Standard"), QStringLiteral("1: UPC")}));
    s.invoiceFormatCount = 2;
    s.invoiceSortOptions = 1;
    in = invoiceEntriesInput(s, config, context);
    EXPECT_EQ(in.formats.last(), QStringLiteral("2: Format 2"));
    EXPECT_EQ(in.sorts.size(), 2);
    EXPECT_TRUE(in.showFormats);

    // Fixed formats take their names from the configuration. Eleven names are filled and the count
    // says 12, yet the list ends at nine entries, R0 to R8.
    s.fixedInvoiceFormat = true;
    s.invoiceFormatCount = 12;
    for (int i = 0; i < 11; ++i)
        config.invoiceFormatReports[static_cast<std::size_t>(i)] = QStringLiteral("R%1").arg(i);
    in = invoiceEntriesInput(s, config, context);
    ASSERT_EQ(in.formats.size(), 9);
    EXPECT_EQ(in.formats.first(), QStringLiteral("R0"));
    EXPECT_EQ(in.formats.last(), QStringLiteral("R8"));

    // Here the bundle box starts empty in place of the usual 1, so the user has to type a number.
    s.clearBundlesDefault = true;
    s.bundlesReference = true;
    context.order.header.Order_Number = 4512;
    in = invoiceEntriesInput(s, config, context);
    EXPECT_EQ(in.bundles, QString());
    EXPECT_EQ(in.reference, QStringLiteral("4512"));
}

TEST(InvoiceEntries, OkChecksTheBundlesAndTheDeliveryAmount)
{
    struct Case {
        const char* proves;
        bool clearBundlesDefault;
        const char* bundles;
        bool delivery;
        const char* amount;
        const char* text; // the message shown, "" for none
        const char* title;
        bool accepted;
        double deliveryAmount;
    };
    const Case cases[] = {
        {"bundles required and blank", true, "  ", true, "5", "Bundle Entry Required", "Invalid Bundles",
         false, 0},
        {"letters in the amount", false, "2", true, "5x", "Non-numeric delivery charge - set to zero",
         "Invalid Delivery Charge", true, 0},
        {"a delivery charge", false, "2", true, "7.5", "", "", true, 7.5},
        {"no delivery charge with an amount typed", false, "2", false, "7.5", "", "", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proves);
        test::TestWorld w;
        w.session->settings.clearBundlesDefault = c.clearBundlesDefault;
        InvoiceEntriesTyped typed;
        typed.bundles = QString::fromLatin1(c.bundles);
        typed.message = QStringLiteral("  LEAVE AT BACK ");
        typed.deliveryCharge = c.delivery;
        typed.deliveryAmount = QString::fromLatin1(c.amount);
        typed.copiesIndex = 3;
        const auto e = acceptInvoiceEntries(w.ui, w.session->settings, true, typed);
        // An empty text means that no message is expected; the test looks at the first character.
        if (*c.text) {
            ASSERT_EQ(w.ui.messages().size(), 1u);
            EXPECT_EQ(w.ui.messages()[0].text, QString::fromLatin1(c.text));
            EXPECT_EQ(w.ui.messages()[0].title, QString::fromLatin1(c.title));
        } else {
            EXPECT_TRUE(w.ui.messages().empty());
        }
        ASSERT_EQ(e.has_value(), c.accepted);
        // A refused entry has no values to compare. The accepted cases all typed 2 bundles, hence
        // the fixed 2 below.
        if (!e) continue;
        EXPECT_EQ(e->tBundles, 2);
        EXPECT_EQ(e->tMessage, QStringLiteral("LEAVE AT BACK"));
        EXPECT_EQ(e->overrideCopies, 3);
        EXPECT_EQ(e->overrideDeliveryCharge, c.delivery);
        // The amount is 0 in two accepted cases: 5x is not a number, and 7.5 does not count while
        // the delivery box is off. The entry itself goes through in both.
        EXPECT_DOUBLE_EQ(e->overrideDeliveryAmount.toDouble(), c.deliveryAmount);
    }
}

// The dialog over the order screen: F5 switches the cash box, OK hands the entries to the order.
TEST(InvoiceEntries, TheDialogHandsItsEntriesToTheOrder)
{
    test::TestWorld w;
    w.setOnlyRow(QStringLiteral("Settings"), {{QStringLiteral("Flag01"), -1}});
    common::WindowRegistry registry;
    registerInvoiceWindows(registry);
    frmOrderEntry window(*w.session, &registry);
    window.context().order.header.Message = QStringLiteral("FRONT DOOR");
    w.ui.onDialog([](QObject& d) {
        // The cast to a reference throws std::bad_cast if another window was opened, so a wrong
        // dialog cannot pass unnoticed.
        auto& dialog = dynamic_cast<Bundles&>(d);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Invoice Entries"));
        EXPECT_EQ(dialog.Text2->text(), QStringLiteral("FRONT DOOR"));
        EXPECT_FALSE(dialog.Check1->isChecked());
        QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
        // sendEvent delivers the key at once, so the cash box has changed before the button is
        // pressed. It was off at the start, and cashInvoice is true at the end.
        QCoreApplication::sendEvent(&dialog, &f5);
        dialog.Text1->setText(QStringLiteral("3"));
        dialog.Combo1->setCurrentIndex(2);
        dialog.Command1->click();
        // The return value plays the part of the dialog's exec result: 1 when the entries were
        // taken, 0 when they were refused.
        return dialog.result() ? 1 : 0;
    });
    window.openRegistered(QStringLiteral("Bundles"));
    const OrderState& o = window.context().order;
    EXPECT_EQ(o.tBundles, 3);
    EXPECT_EQ(o.tMessage, QStringLiteral("FRONT DOOR"));
    EXPECT_EQ(o.overrideCopies, 2);
    EXPECT_TRUE(o.cashInvoice);
}

// ---- Invoice Payment Screen

PaymentScreenInput paymentInput(const char* terms = "NET 30")
{
    PaymentScreenInput in;
    in.invoice_total = Currency::fromDouble(125.40);
    in.invoiceNumber = 1001;
    in.ar_reference = QStringLiteral("INV1001");
    in.customerNumber = 120;
    in.invoiceDate = QDate(2026, 12, 17);
    in.terms = QString::fromLatin1(terms);
    in.cash = true;
    const QString t = in.terms.trimmed().toUpper();
    // The terms are compared trimmed and in upper case, so " cash only " counts as CASH ONLY,
    // which sets cType to 1 and refuses checks.
    if (t == QLatin1String("CASH ONLY")) {
        in.cType = 1;
        in.checksAllowed = false;
    }
    return in;
}

TEST(InvoicePayment, CashAndCheckPayTheInvoiceInFull)
{
    test::TestWorld w;
    InvoicePayment pay(paymentInput());
    // When the entry is refused, accept names here the box the user must go back to.
    InvoicePayment::Box focus = InvoicePayment::Box::None;
    // 100 in cash and 25.40 by check number 5512 make up exactly the 125.40 due.
    const auto r = pay.accept(
        w.ui,
        {QStringLiteral("JD"), QStringLiteral("100"), QStringLiteral("25.40"), QStringLiteral("5512"), 1},
        focus);
    ASSERT_TRUE(r);
    EXPECT_TRUE(w.ui.messages().empty());
    EXPECT_EQ(r->tMessage, QStringLiteral("CHK # 5512: $25.40 CASH: $100.00 By: JD"));
    EXPECT_TRUE(r->cashInvoice);
    EXPECT_EQ(r->tBundles, 1);
    EXPECT_EQ(r->overrideCopies, 1);
    // The screen writes nothing; the invoice records what it hands back.
    EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM AR_Log")).toInt(), 0);
    // accept only returns the payment. The rows are written by this separate call, which lets the
    // invoice store them in its own transaction.
    addInvoicePayment(w.main(), pay.input(), *r);
    const auto rows = w.main().rows(QStringLiteral("SELECT * FROM AR_Log ORDER BY AR_Type"));
    ASSERT_EQ(rows.size(), 2u);
    // Sorted by type, the cash row "*" comes ahead of the check row "C". Payments are stored as
    // negative amounts, one row for each kind of payment used.
    const std::pair<const char*, double> expected[] = {{"*", -100.0}, {"C", -25.40}};
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(rows[i].value(QStringLiteral("AR_Type")).toString(),
                  QString::fromLatin1(expected[i].first));
        EXPECT_NEAR(rows[i].value(QStringLiteral("Amount")).toDouble(), expected[i].second, 1e-9);
        EXPECT_EQ(rows[i].value(QStringLiteral("Batch")).toString(), QStringLiteral("$"));
        EXPECT_EQ(rows[i].value(QStringLiteral("AR_Ref")).toString(), QStringLiteral("INV1001"));
        EXPECT_EQ(rows[i].value(QStringLiteral("Invoice_Number")).toInt(), 1001);
        EXPECT_EQ(rows[i].value(QStringLiteral("C_Number")).toInt(), 120);
        EXPECT_EQ(rows[i].value(QStringLiteral("P_Number")).toInt(), 0);
    }
}

TEST(InvoicePayment, EntryErrorsKeepTheScreenOpenAndWriteNothing)
{
    struct Case {
        const char* proves;
        PaymentTyped typed;
        const char* text;
        const char* title;
        InvoicePayment::Box focus;
    };
    const Case cases[] = {
        {"no salesperson",
         {QString(), QStringLiteral("125.40"), {}, {}, 0},
         "Salesperson cannot be blank.",
         "Invalid Salesperson",
         InvoicePayment::Box::Salesperson},
        {"letters as cash",
         {QStringLiteral("JD"), QStringLiteral("ten"), {}, {}, 0},
         "Invalid Cash Amount",
         "Invalid Amount",
         InvoicePayment::Box::Cash},
        {"letters as check",
         {QStringLiteral("JD"), {}, QStringLiteral("x"), {}, 0},
         "Invalid Cash Amount",
         "Invalid Amount",
         InvoicePayment::Box::Check},
        {"a check without number",
         {QStringLiteral("JD"), {}, QStringLiteral("125.40"), QStringLiteral(" "), 0},
         "You Must Enter a Check Number",
         "Invalid Check Number",
         InvoicePayment::Box::CheckNumber},
        {"short of the invoice",
         {QStringLiteral("JD"), QStringLiteral("100"), {}, {}, 0},
         "",
         "",
         InvoicePayment::Box::Cash},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proves);
        test::TestWorld w;
        InvoicePayment pay(paymentInput());
        InvoicePayment::Box focus = InvoicePayment::Box::None;
        EXPECT_FALSE(pay.accept(w.ui, c.typed, focus));
        EXPECT_EQ(focus, c.focus);
        if (*c.text) {
            ASSERT_EQ(w.ui.messages().size(), 1u);
            EXPECT_EQ(w.ui.messages()[0].text, QString::fromLatin1(c.text));
            EXPECT_EQ(w.ui.messages()[0].title, QString::fromLatin1(c.title));
        } else {
            // Too little money brings no message: the entry is refused, the balance due is what is
            // left (125.40 - 100 = 25.40) and the focus goes to the cash box.
            EXPECT_TRUE(w.ui.messages().empty());
            EXPECT_DOUBLE_EQ(pay.balanceDue().toDouble(), 25.40);
        }
        EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM AR_Log")).toInt(), 0);
    }
}

TEST(InvoicePayment, CashOnlyTermsRefuseTheChargeUntilAManagerOverrides)
{
    test::TestWorld w;
    InvoicePayment pay(paymentInput(" cash only "));
    EXPECT_TRUE(pay.cash());
    EXPECT_FALSE(pay.checksAllowed());
    // switchCash returns the state that results, so true means the invoice is still a cash one
    // after the refused change to charge.
    EXPECT_TRUE(pay.switchCash(w.ui, false));
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Manager Override Required for Charge"));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Charge not allowed"));
    // The override lifts both limits at once: checks become allowed and the next switch to charge
    // goes through, giving false.
    pay.overrideGranted();
    EXPECT_TRUE(pay.checksAllowed());
    EXPECT_FALSE(pay.switchCash(w.ui, false));
    InvoicePayment::Box focus = InvoicePayment::Box::None;
    // No amounts are typed. A charged invoice may leave the full 125.40 open, which a cash one may
    // not, as the case short of the invoice shows.
    const auto r = pay.accept(w.ui, {QStringLiteral("JD"), {}, {}, {}, 0}, focus);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->tMessage, QStringLiteral(" By: JD"));
    EXPECT_FALSE(r->cashInvoice);
}

// The order screen over order 700 of customer 120 (terms "CASH ONLY"), the invoice counter at 1000, the
// invoice windows registered and invoice entries on; cash_bundles.inf in the data folder when asked.
struct PaymentScreenWorld {
    test::TestWorld w;
    common::WindowRegistry registry;
    // Kept as first stored, so that a failed invoice can be compared with it.
    OrderHeader order;
    // The window is built with the session and the address of the registry; as the last member it
    // is destroyed before them.
    std::unique_ptr<frmOrderEntry> window;

    explicit PaymentScreenWorld(bool bundlesFile)
    {
        // The file has to exist before testFlagFiles looks into the data folder and sets the
        // session's flags; added later, it would be missed.
        if (bundlesFile) w.touch(QStringLiteral("cash_bundles.inf"));
        app::MenuState menu;
        app::testFlagFiles(w.session->settings, menu, w.dataFolder());
        test::writeCounter(w, common::Counter::Invoice, "1000   ");
        w.setOnlyRow(QStringLiteral("Settings"),
                     {{QStringLiteral("Bundle_Flag"), -1}, {QStringLiteral("Flag01"), -1}});
        test::addCustomer(w.main(), 120, QStringLiteral("CORNER SHOP"),
                          {{QStringLiteral("C_Terms"), QStringLiteral("CASH ONLY")}});
        order.Order_Number = 700;
        order.C_Number = 120;
        OrderRepository(w.main()).create(order);
        registerInvoiceWindows(registry);
        window = std::make_unique<frmOrderEntry>(*w.session, &registry);
        OrderState& o = window->context().order;
        // The screen state is filled by hand, as if order 700 had been recalled; printInvoice
        // works from it.
        o.header = order;
        o.currentOrder = 700;
        o.currentCustomer = 120;
        o.invoiceDate = QDate(2026, 12, 17);
        window->context().customerContext.row =
            w.main().first(QStringLiteral("SELECT * FROM Customer WHERE C_Number = 120"));
    }
    // Two pieces at 12.70: an invoice of 25.40.
    void line()
    {
        test::addOrderLine(w.main(), 700, 1, 11, 2,
                           {{QStringLiteral("Sales_Category"), 1},
                            {QStringLiteral("Quantity_Ordered"), 2},
                            {QStringLiteral("Price"), 12.70}});
    }
    int count(const char* table)
    {
        return w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(table)).toInt();
    }
};

// With cash_bundles.inf in the data folder the invoice is paid on the payment screen after it is saved
// (the entries dialog is not shown); without it the entries dialog comes before and no payment is taken.
TEST(InvoicePayment, TheInvoiceRunOpensThePaymentScreenWithCashBundles)
{
    for (const bool bundlesFile : {true, false}) {
        SCOPED_TRACE(bundlesFile);
        PaymentScreenWorld x(bundlesFile);
        test::TestWorld& w = x.w;
        ASSERT_EQ(w.session->settings.cashBundles, bundlesFile);
        QStringList shown;
        w.ui.onDialog([&](QObject& d) {
            shown << d.objectName();
            // The pointer cast gives null for the entries dialog, which is then handled below; the
            // reference cast there throws for any third kind of window.
            if (auto* pay = dynamic_cast<Bundles2*>(&d)) {
                EXPECT_TRUE(pay->Check1->isChecked());
                EXPECT_FALSE(pay->Frame3->isEnabled());
                EXPECT_EQ(pay->Label14->text(), QStringLiteral("Terms: CASH ONLY"));
                pay->Text8->setText(QStringLiteral("JD"));
                // No line was added to the order, so the invoice comes to zero and 0 in cash
                // covers it.
                pay->Text4->setText(QStringLiteral("0"));
                pay->Command1->click();
                return pay->result() ? 1 : 0;
            }
            auto& entries = dynamic_cast<Bundles&>(d);
            entries.Command1->click();
            return 1;
        });
        x.window->printInvoice();
        // Compares the whole list: exactly one dialog may open, and it has to be the one that
        // belongs to the setting.
        EXPECT_EQ(shown, QStringList{bundlesFile ? QStringLiteral("Bundles2") : QStringLiteral("Bundles")});
        const auto invoice = w.main().first(QStringLiteral("SELECT * FROM Invoices"));
        ASSERT_TRUE(invoice);
        // The payment screen leaves a cash invoice, type 1; the entries dialog was accepted as it
        // stood and leaves type 0.
        EXPECT_EQ(invoice->value(QStringLiteral("Invoice_Type")).toInt(), bundlesFile ? 1 : 0);
        const auto header = OrderRepository(w.main()).load(700);
        ASSERT_TRUE(header);
        if (bundlesFile) {
            EXPECT_EQ(header->Message, QStringLiteral(" By: JD"));
        }
    }
}

// The payment screen asks before anything of the invoice is written, with no write transaction open
// (other workstations go on saving), and shows the total the invoice saves; its payment is written
// with the invoice. A failure while the payment rows are written undoes the whole invoice and is told
// once.
TEST(InvoicePayment, ThePaymentIsTakenBeforeTheInvoiceAndWrittenWithIt)
{
    for (const bool failPayment : {false, true}) {
        SCOPED_TRACE(failPayment);
        PaymentScreenWorld x(true);
        test::TestWorld& w = x.w;
        x.line();
        // Makes each insert into AR_Log fail (the condition 1 = 1 holds for every row), so the
        // failure strikes after the payment has been accepted and while the invoice is being
        // written.
        if (failPayment)
            test::failWrites(w.main(), QStringLiteral("AR_Log"), QStringLiteral("INSERT"),
                             QStringLiteral("1 = 1"));
        int opened = 0;
        w.ui.onDialog([&](QObject& d) {
            ++opened;
            // Checked inside the handler, because only while the dialog is open can an early write
            // or an open transaction be seen.
            EXPECT_EQ(db::openWriteTransactions(), 0);
            EXPECT_EQ(x.count("Invoices"), 0);
            auto& pay = dynamic_cast<Bundles2&>(d);
            // The total is known before the save: 2 at 12.70 make 25.40, the same figure that
            // Invoice_Total holds afterwards.
            EXPECT_EQ(pay.Label10->text(), QStringLiteral("Invoice Amount: 25.40"));
            EXPECT_EQ(pay.Label13->text(), QStringLiteral("$25.40"));
            pay.Text8->setText(QStringLiteral("JD"));
            pay.Text4->setText(QStringLiteral("25.40"));
            pay.Command1->click();
            return pay.result() ? 1 : 0;
        });
        x.window->printInvoice();
        EXPECT_EQ(opened, 1);
        const auto header = OrderRepository(w.main()).load(700);
        ASSERT_TRUE(header);
        if (failPayment) {
            ASSERT_EQ(w.ui.messages().size(), 1u);
            EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Error: %1").arg(err::DatabaseGeneric));
            EXPECT_EQ(x.count("Invoices"), 0);
            EXPECT_EQ(x.count("AR_Log"), 0);
            EXPECT_EQ(x.count("Cust_Receivables"), 0);
            // Both the stored header and the one on screen must be back as they were, without
            // invoice number 1001; otherwise the screen would show an invoice that does not exist.
            EXPECT_EQ(*header, x.order);
            EXPECT_EQ(x.window->context().order.header, x.order);
            EXPECT_EQ(x.window->context().order.currentOrder, 700);
            continue;
        }
        EXPECT_TRUE(w.ui.messages().empty());
        const auto invoice = w.main().first(QStringLiteral("SELECT * FROM Invoices"));
        ASSERT_TRUE(invoice);
        EXPECT_DOUBLE_EQ(invoice->value(QStringLiteral("Invoice_Total")).toDouble(), 25.40);
        EXPECT_EQ(invoice->value(QStringLiteral("Invoice_Type")).toInt(), 1);
        const auto paid = w.main().rows(QStringLiteral("SELECT * FROM AR_Log"));
        ASSERT_EQ(paid.size(), 1u);
        // Paid in cash alone, so there is a single row, with the invoice's own number and
        // reference: the counter stood at 1000 and gave 1001.
        EXPECT_EQ(paid[0].value(QStringLiteral("AR_Type")).toString(), QStringLiteral("*"));
        EXPECT_NEAR(paid[0].value(QStringLiteral("Amount")).toDouble(), -25.40, 1e-9);
        EXPECT_EQ(paid[0].value(QStringLiteral("AR_Ref")).toString(), QStringLiteral("INV1001"));
        EXPECT_EQ(paid[0].value(QStringLiteral("Invoice_Number")).toInt(), 1001);
        EXPECT_EQ(header->Invoice_Number, 1001);
        EXPECT_EQ(header->Message, QStringLiteral(" CASH: $25.40 By: JD"));
    }
}

// ---- Invoice commands of the order screen

TEST(InvoiceCommands, ReprintUpdatedInvoiceGuardsAChangedInvoice)
{
    test::TestWorld w;
    common::WindowRegistry registry;
    registerInvoiceWindows(registry);
    frmOrderEntry window(*w.session, &registry);
    // The layout only records the wish; applyLayout carries it over to the menu entry, so it must
    // follow each change.
    window.layout().enable(QStringLiteral("mnuReprint"), true);
    window.applyLayout();
    QAction* reprint = window.entry(QStringLiteral("mnuReprint"));
    EXPECT_FALSE(reprint->isEnabled()); // no reprint window registered
    int opened = 0;
    registry.add(QStringLiteral("ivceReprintChoose"), [&](QWidget*, Session&) {
        ++opened;
        return common::AfterWindow::Nothing;
    });
    // Applied again after the window was added; the entry is active when the layout enables it and
    // a window is registered.
    window.applyLayout();
    ASSERT_TRUE(reprint->isEnabled());

    OrderState& o = window.context().order;
    o.currentOrder = 700;
    o.header.Invoice_Number = 1234;
    o.recallMode = true;
    // recallMode and invoiceChanges are both set, as for a recalled invoice that was edited. The
    // command refuses to go on and the window stays closed; below only invoiceChanges is cleared,
    // and that alone lets it open.
    o.invoiceChanges = true;
    reprint->trigger();
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Changes have been made to the current invoice.\r"
                                                      "You must re-print the invoice before proceeding."));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Invoice: Changes Made"));
    EXPECT_EQ(opened, 0);

    o.invoiceChanges = false;
    reprint->trigger();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(w.ui.messages().size(), 1u);
}

TEST(InvoiceCommands, ThePreviewSwitchAndTheInvoiceMessage)
{
    test::TestWorld w;
    common::WindowRegistry registry;
    registerInvoiceWindows(registry);
    frmOrderEntry window(*w.session, &registry);
    window.layout().enable(QStringLiteral("mnuPrev"), true);
    window.applyLayout();
    QAction* preview = window.entry(QStringLiteral("mnuPrev"));
    ASSERT_TRUE(preview->isEnabled());
    // The starting state is read, not assumed, so the test holds whether preview begins on or off.
    const bool before = window.context().display.previewInvoices;
    preview->trigger();
    EXPECT_NE(window.context().display.previewInvoices, before);
    // The state, the check mark and the print hook must all agree after one switch.
    EXPECT_EQ(preview->isChecked(), !before);
    EXPECT_EQ(invoicePrintHooks(window).preview(), !before);
    EXPECT_FALSE(invoicePrintHooks(window).changeDue); // no counter window registered

    window.context().order.tMessage = QStringLiteral("THANK YOU");
    QString shown;
    w.ui.onDialog([&](QObject& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("InvMessage"));
        shown = d.findChild<QLineEdit*>(QStringLiteral("Text1"))->text();
        // CHANGED is typed and the button pressed, yet tMessage keeps THANK YOU: the window shows
        // the message and does not write it back.
        d.findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QStringLiteral("CHANGED"));
        d.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        return 1;
    });
    registry.handler(QStringLiteral("InvMessage"))(&window, *w.session);
    EXPECT_EQ(shown, QStringLiteral("THANK YOU"));
    EXPECT_EQ(window.context().order.tMessage, QStringLiteral("THANK YOU"));
}

} // namespace
} // namespace kx::invoicing
