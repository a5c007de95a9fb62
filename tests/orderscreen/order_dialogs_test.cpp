/*
 * Drives the dialogs and menu entries around the order screen, from order information and messages
 * to balances, totals, dates and labels. Where a topic has both, the plain functions that work out
 * a text or value are checked first and then the dialog, either built directly or opened by
 * frmOrderEntry through a WindowRegistry. An opened dialog runs inside the call that opens it, so
 * the test first hands onDialog a function that plays the user. Boxes land in the test UI's list,
 * and database rows and the window's context show what was kept.
 */
#include "common/ui/window_registry.h"
#include "invoicing/balance_selection.h"
#include "invoicing/invoice_texts.h"
#include "invoicing/order_totals_display.h"
#include "invoicing/ui/InvoiceDateSet.h"
#include "invoicing/ui/InvoiceInfo.h"
#include "invoicing/ui/oSubtotal.h"
#include "invoicing/ui/oSubtotal_CIG.h"
#include "orders/order_locate.h"
#include "orders/order_repository.h"
#include "orders/ui/custOrderMessage.h"
#include "orders/ui/locateOrder.h"
#include "orders/ui/orderDisplayLine.h"
#include "orders/ui/orderMessage.h"
#include "orderscreen/order_information.h"
#include "orderscreen/ui/frmOrderEntry.h"
#include "orderscreen/ui/order_dialogs.h"
#include "orderscreen/ui/order_windows.h"
#include "orderscreen/ui/selectBalance.h"
#include "picking/ui/labelOrderPrompt.h"
#include "support/builders.h"
#include "support/test_world.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace kx::orderscreen
{

using namespace kx::picking;

using namespace kx::counter;
using namespace kx::invoicing;
using namespace kx::orders;
using namespace kx::pricing;
using namespace kx::receivables;
using namespace kx::taxes;
namespace
{

// Registers body to play the user in a coming dialog, so it must be called before the dialog is
// opened. What body returns goes back as the dialog's code, 0 or 1 here or the dialog's own
// result. A dialog of another type fails the test by name and ends with 0 instead of being used
// through a null pointer.
template <typename Dialog> void onDialog(test::TestWorld& w, std::function<int(Dialog&)> body)
{
    w.ui.onDialog([body = std::move(body)](QObject& d) {
        auto* dialog = dynamic_cast<Dialog*>(&d);
        EXPECT_NE(dialog, nullptr) << d.objectName().toStdString();
        return dialog ? body(*dialog) : 0;
    });
}

void addUser(test::TestWorld& w, int number, const char* name)
{
    w.main().insert(QStringLiteral("Users"), {{QStringLiteral("UserNumber"), number},
                                              {QStringLiteral("UserID"), QString::fromLatin1(name).left(5)},
                                              {QStringLiteral("UserName"), QString::fromLatin1(name)}});
}

// ---- Order information

TEST(OrderInformation, StampsNameTheUserWithTheTagOfTheRun)
{
    test::TestWorld w;
    addUser(w, 5, "ANNE");
    addUser(w, 12, "BOB");
    // A stamp is a user number with 900 or 800 added to tell the kind of run: 905 is 900 + 5, 812
    // is 800 + 12. The field decides what the tag says, so 912 is a batch picklist under PickedBy
    // and a batch invoice under CheckedBy. A user number with no row, such as 77, shows as N/A and
    // keeps its tag.
    const struct {
        std::int32_t stamp;
        StampField field;
        const char* text;
    } cases[] = {
        {905, StampField::TakenBy, "5 : ANNE  REMOTE ORDER"},
        {805, StampField::TakenBy, "5 : ANNE  WAND ORDER"},
        {5, StampField::TakenBy, "5 : ANNE  "},
        {912, StampField::PickedBy, "12 : BOB  BATCH PICKLIST"},
        {812, StampField::CheckedBy, "12 : BOB  BATCH WAND INVOICE"},
        {912, StampField::CheckedBy, "12 : BOB  BATCH INVOICE"},
        {77, StampField::TakenBy, "77 : N/A  "},
        {977, StampField::TakenBy, "77 : N/A  REMOTE ORDER"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(userStampText(w.main(), decodeUserStamp(c.stamp, c.field)), QString::fromLatin1(c.text))
            << c.stamp;
}

TEST(OrderInformation, TheBoxOverTheOrderOnScreen)
{
    test::TestWorld w;
    addUser(w, 5, "ANNE");
    addUser(w, 12, "BOB");
    OrderHeader h;
    h.Order_Number = 1042;
    h.C_Number = 10;
    h.OrderTakenBy_ID = 905;
    h.OrderCheckedBy_ID = 812;
    h.Workstation_ID = 3;
    h.Picklist_Printed = true;
    h.OC_Name = QStringLiteral(" JOE  ");
    OrderRepository(w.main()).create(h);
    // Declared before the window, which is given a pointer to it, so that it is destroyed after
    // it.
    common::WindowRegistry registry;
    registerOrderWindows(registry);
    frmOrderEntry window(*w.session, &registry);
    window.context().order.currentOrder = 1042;
    window.context().order.header = h;
    // Drops whatever opening the window may have shown, so the count below covers this entry
    // alone.
    w.ui.clear();
    window.openRegistered(QStringLiteral("mnuOrderInfo"));
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Order Info"));
    // The picklist stamp was not set and leaves its line empty, and the name in OC_Name is shown
    // without its outer blanks.
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Order Taken By: 5 : ANNE  REMOTE ORDER\n\n"
                                                      "Order Picklisted By: \n\n"
                                                      "Order Invoiced By: 12 : BOB  BATCH WAND INVOICE\n\n"
                                                      "Order Created On Workstation: 3\n\n"
                                                      "PICKLIST = Yes\nCONFIRMED = No\nLABELS = No\n\n"
                                                      "Override = JOE"));
}

TEST(OrderInformation, WhoAmIShowsTheSignedOnUserAndTheWorkstation)
{
    test::TestWorld w;
    Settings& s = w.session->settings;
    s.signedOnUserId = QStringLiteral("ANN");
    s.signedOnUserName = QStringLiteral("Anne Smith");
    s.signedOnUserNumber = 5;
    s.workstationId = 2;
    common::WindowRegistry registry;
    registerOrderWindows(registry);
    frmOrderEntry window(*w.session, &registry);
    w.ui.clear();
    window.entry(QStringLiteral("mnuWho"))->trigger();
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("User Information"));
    EXPECT_EQ(w.ui.messages()[0].text,
              QStringLiteral("User ID: ANN\n\nUser Name: Anne Smith\n\nUser Number: 5"
                             "\n\nWorkstation / Lane: 2"));
}

// ---- Order message

TEST(OrderMessage, CarriersReplaceTheMessageAndOkStoresItTrimmed)
{
    // No message and no carriers: the text box opens with one blank, and the list holds just its
    // prompt and is disabled.
    orderMessage none({QString(), {}});
    EXPECT_EQ(none.Text1->text(), QStringLiteral(" "));
    EXPECT_EQ(none.Combo1->count(), 1);
    EXPECT_EQ(none.Combo1->currentText(), QStringLiteral("Select a Carrier"));
    EXPECT_FALSE(none.Combo1->isEnabled());
    // Blanks are trimmed to an empty text, which is still an answer: OK can wipe the message. The
    // cancelled dialog below has no result instead.
    none.Text1->setText(QStringLiteral("   "));
    none.Command1->click();
    EXPECT_EQ(none.result(), QString());

    orderMessage d({QStringLiteral("PO 4471"), {QStringLiteral("FAST FREIGHT  "), QStringLiteral("UPS")}});
    EXPECT_TRUE(d.Combo1->isEnabled());
    EXPECT_EQ(d.Text1->maxLength(), 50);
    // Emitted by hand because Qt sends activated for a user's choice and not for a change made in
    // code. Row 0 is the prompt, so the carriers start at 1, and choosing the prompt clears the
    // text.
    emit d.Combo1->activated(1);
    EXPECT_EQ(d.Text1->text(), QStringLiteral("FAST FREIGHT"));
    emit d.Combo1->activated(0);
    EXPECT_EQ(d.Text1->text(), QString());
    emit d.Combo1->activated(2);
    d.Command1->click();
    EXPECT_EQ(d.result(), QStringLiteral("UPS"));

    orderMessage cancelled({QStringLiteral("PO 4471"), {}});
    cancelled.Command2->click();
    EXPECT_FALSE(cancelled.result());
}

TEST(OrderMessage, TheScreenSavesItsHeaderWhicheverButtonClosed)
{
    test::TestWorld w;
    // Of the two vendors the one with v_broker "carrier" is offered; the other must not appear.
    for (auto [number, name, broker] : {std::tuple{1, "Fast Freight", "carrier"}, std::tuple{2, "Acme", "X"}})
        w.main().insert(QStringLiteral("Vendor"),
                        {{QStringLiteral("Primary_Vendor"), number},
                         {QStringLiteral("V_Description"), QString::fromLatin1(name)},
                         {QStringLiteral("v_broker"), QString::fromLatin1(broker)}});
    EXPECT_EQ(carrierNames(w.main()), QStringList{QStringLiteral("Fast Freight")});
    OrderHeader h;
    h.Order_Number = 1042;
    h.Message = QStringLiteral("OLD");
    OrderRepository(w.main()).create(h);
    common::WindowRegistry registry;
    registerOrderWindows(registry);
    frmOrderEntry window(*w.session, &registry);
    window.context().order.currentOrder = 1042;
    window.context().order.header = h;
    window.context().order.header.Bundles = 4; // held on screen, not yet stored

    // Cancel keeps the old message, yet the screen still saves its whole header, so the 4 bundles
    // held in the context reach the table.
    onDialog<orderMessage>(w, [](orderMessage& d) {
        d.Command2->click();
        return 0;
    });
    window.openRegistered(QStringLiteral("mnuOrderMessage"));
    auto stored = OrderRepository(w.main()).load(1042);
    EXPECT_EQ(stored->Message, QStringLiteral("OLD"));
    EXPECT_EQ(stored->Bundles, 4);

    onDialog<orderMessage>(w, [](orderMessage& d) {
        EXPECT_EQ(d.Combo1->count(), 2);
        emit d.Combo1->activated(1);
        d.Command1->click();
        return 1;
    });
    window.openRegistered(QStringLiteral("mnuOrderMessage"));
    // The chosen name has to be in the table and in the header on screen; were the screen's copy
    // left old, its next save would put the old text back.
    EXPECT_EQ(OrderRepository(w.main()).load(1042)->Message, QStringLiteral("Fast Freight"));
    EXPECT_EQ(window.context().order.header.Message, QStringLiteral("Fast Freight"));
}

TEST(CustomerMessage, TheScreenShowsTheTextItWasGiven)
{
    test::TestWorld w;
    common::WindowRegistry registry;
    registerOrderWindows(registry);
    frmOrderEntry window(*w.session, &registry);
    // The text parts its lines with bare carriage returns; the dialog must turn each into a line
    // feed.
    window.setCustomerMessage(QStringLiteral("CLOSED MONDAYS\r\rBack door"));
    // Filled from inside the dialog and checked after it, so the test also fails if the dialog
    // does not open.
    QString shown;
    onDialog<custOrderMessage>(w, [&](custOrderMessage& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Customer Message"));
        shown = d.Text1->toPlainText();
        d.Command1->click();
        return 1;
    });
    window.openRegistered(QStringLiteral("custOrderMessage"));
    EXPECT_EQ(shown, QStringLiteral("CLOSED MONDAYS\n\nBack door"));
}

// ---- Locate

TEST(LocateOrder, TellsWhereAnOrderNumberStands)
{
    test::TestWorld w;
    OrderHeader invoiced;
    invoiced.Order_Number = 1042;
    invoiced.Invoice_Number = 205400;
    OrderRepository(w.main()).create(invoiced);
    const auto posted = [&](int order, int invoice) {
        w.main().insert(QStringLiteral("Invoices_Updated"),
                        {{QStringLiteral("Invoice_Number"), invoice},
                         {QStringLiteral("Invoice_Order_Number"), order},
                         {QStringLiteral("Invoice_Date"), QDate(2024, 3, 15)}});
    };
    // 1044 gets a row in both tables and 1045 in Order_Deletes alone, so the two lookups can be
    // told apart.
    posted(1043, 205511);
    posted(1044, 205512);
    for (int deleted : {1044, 1045})
        w.main().insert(QStringLiteral("Order_Deletes"), {{QStringLiteral("Order_Number"), deleted}});

    const QString found = QStringLiteral("Order Number Found");
    // The entry is trimmed and its fraction dropped, so " 1045.4 " finds 1045. An empty text is
    // refused as not a number, the same as "12a".
    const struct {
        const char* typed;
        const char* text;
        QString title;
    } cases[] = {
        {"1042", "CURRENT ORDER: 1042", found}, // invoiced, still an order
        {"1043", "UPDATED INVOICE: 205511 03/15/2024", found},
        {"1044", "UPDATED INVOICE: 205512 03/15/2024", found}, // posted wins over deleted
        {"1045", "DELETED ORDER: 1045", found},
        {" 1045.4 ", "DELETED ORDER: 1045", found},
        {"1046", "ORDER NOT FOUND: 1046", QStringLiteral("Order Not Found")},
        {"12a", "Invalid Number", QStringLiteral("Invalid Entry")},
        {"", "Invalid Number", QStringLiteral("Invalid Entry")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(findOrderLocation(w.main(), QString::fromLatin1(c.typed), LocateChoice::OrderNumber),
                  (LocateAnswer{QString::fromLatin1(c.text), c.title}))
            << c.typed;
    // An order numbered 1042 exists, but the choice of an invoice number gives no answer at all,
    // not even "not found".
    EXPECT_FALSE(findOrderLocation(w.main(), QStringLiteral("1042"), LocateChoice::InvoiceNumber));
}

TEST(LocateOrder, TheDialogAnswersEachFindAndStaysOpen)
{
    test::TestWorld w;
    OrderHeader h;
    h.Order_Number = 1042;
    OrderRepository(w.main()).create(h);
    common::WindowRegistry registry;
    registerOrderWindows(registry);
    frmOrderEntry window(*w.session, &registry);
    ASSERT_TRUE(window.entry(QStringLiteral("mnuLocate"))->isEnabled());
    // Three finds within one dialog: a hit, a refusal and one with no answer. They leave two
    // messages, which shows that a find does not close the dialog.
    onDialog<locateOrder>(w, [&](locateOrder& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Locate Order / Invoice Number"));
        EXPECT_TRUE(d.Option1->isChecked());
        EXPECT_TRUE(d.Command1->isDefault());
        d.Text1->setText(QStringLiteral("1042"));
        d.Command1->click();
        d.Text1->setText(QStringLiteral("12a"));
        d.Command1->click();
        d.Option2->setChecked(true);
        d.Text1->setText(QStringLiteral("1042"));
        d.Command1->click(); // the invoice-number search says nothing
        d.Command2->click();
        return 0;
    });
    w.ui.clear();
    window.entry(QStringLiteral("mnuLocate"))->trigger();
    const auto shown = w.ui.messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, QStringLiteral("CURRENT ORDER: 1042"));
    EXPECT_EQ(shown[0].title, QStringLiteral("Order Number Found"));
    EXPECT_EQ(shown[1].text, QStringLiteral("Invalid Number"));
}

// ---- Balance selection

TEST(BalanceSelection, RowsShowTheirAmountInTheLastElevenCharacters)
{
    // The amount is right-aligned in 11 characters and cut to that width: "$1,234,567.50" has 13
    // and loses its last two. With a six-digit invoice number a row is 43 + 11 = 54 characters; a
    // seventh digit makes it 55.
    const struct {
        OpenReceivable entry;
        const char* row;
    } cases[] = {
        {{4417, QDate(2024, 3, 1), Currency::fromNumber(1234.5)},
         "Invoice: 004417  Date: 03/01/2024  Amount:   $1,234.50"},
        {{12, QDate(2024, 3, 2), Currency::fromNumber(-40)},
         "Invoice: 000012  Date: 03/02/2024  Amount:     -$40.00"},
        {{1234567, QDate(2024, 3, 2), Currency::fromNumber(1234567.5)},
         "Invoice: 1234567  Date: 03/02/2024  Amount: $1,234,567."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(balanceRowText(c.entry), QString::fromLatin1(c.row));
        EXPECT_EQ(balanceRowText(c.entry).size(), c.entry.invoiceNumber < 1000000 ? 54 : 55);
    }
    // The line is only shown: its entry keeps the amount whole, a million and more included.
    const auto input = balanceSelection({cases[2].entry});
    ASSERT_TRUE(input);
    EXPECT_EQ(input->entries[0].text, QString::fromLatin1(cases[2].row));
    EXPECT_EQ(input->entries[0].amount, Currency::fromNumber(1234567.5));
}

// Numbers the invoices from 101 upward in the order of the amounts, so a row in the dialog's list
// can be matched to its amount as long as no earlier entry of 0 was left out.
std::vector<OpenReceivable> entries(std::initializer_list<double> amounts)
{
    std::vector<OpenReceivable> out;
    int invoice = 100;
    for (double a : amounts)
        out.push_back({++invoice, QDate(2024, 3, 1), Currency::fromNumber(a)});
    return out;
}

TEST(BalanceSelection, TheUserUnselectsEntriesAndOkReturnsTheirTotal)
{
    test::TestWorld w;
    const auto input = balanceSelection(entries({100.00, -40.00, 0, 25.50}));
    ASSERT_TRUE(input);
    EXPECT_EQ(input->entries.size(), 3u); // an entry with nothing open is not listed
    // 100.00 - 40.00 + 25.50; the entry of 0 adds nothing.
    EXPECT_EQ(input->zBalance, Currency::fromNumber(85.50));

    onDialog<selectBalance>(w, [](selectBalance& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Total Balance Selection"));
        EXPECT_EQ(d.List1->selectedItems().size(), 3);
        EXPECT_EQ(d.Label1->text(), QStringLiteral("Total Display Balance: $85.50"));
        // Row 1 is the -40.00 entry: taking a credit out raises the total from 85.50 to 125.50.
        d.List1->item(1)->setSelected(false);
        EXPECT_EQ(d.Label1->text(), QStringLiteral("Total Display Balance: $125.50"));
        d.Command1->click();
        // The dialog's own result is passed on, so ask can tell OK from the close box.
        return d.result();
    });
    EXPECT_EQ(selectBalance::ask(w.ui, *input), Currency::fromNumber(125.50));

    onDialog<selectBalance>(w, [](selectBalance& d) {
        d.List1->clearSelection();
        d.Command1->click();
        return d.result();
    });
    // OK with nothing selected is a true answer of zero, unlike the close box below, which ignores
    // the same empty selection.
    EXPECT_EQ(selectBalance::ask(w.ui, *input), Currency());

    // The close box leaves the total of every entry.
    onDialog<selectBalance>(w, [](selectBalance& d) {
        d.List1->clearSelection();
        d.reject();
        return d.result();
    });
    EXPECT_EQ(selectBalance::ask(w.ui, *input), Currency::fromNumber(85.50));
}

TEST(BalanceSelection, TheDialogSumsTheEntriesAmountsNotTheirText)
{
    test::TestWorld w;
    // As text the first amount would be cut to "$1,250,000." and carries commas, so the total has
    // to come from the amounts. The label itself is written without commas.
    const auto input = balanceSelection(entries({1250000.00, 125.50}));
    ASSERT_TRUE(input);
    EXPECT_EQ(input->entries[1].text.size(), 54);
    EXPECT_EQ(input->entries[1].text.right(11), QStringLiteral("    $125.50"));
    onDialog<selectBalance>(w, [](selectBalance& d) {
        EXPECT_EQ(d.Label1->text(), QStringLiteral("Total Display Balance: $1250125.50"));
        d.List1->item(1)->setSelected(false);
        d.Command1->click();
        return d.result();
    });
    EXPECT_EQ(selectBalance::ask(w.ui, *input), Currency::fromNumber(1250000.00));
}

TEST(BalanceSelection, EntriesNettingToZeroGiveNoDialog)
{
    // 100.00 - 40.00 - 60.00 = 0: with no balance there is nothing to choose, even though three
    // entries are open. An empty list ends the same way.
    EXPECT_FALSE(balanceSelection(entries({100.00, -40.00, -60.00})));
    EXPECT_FALSE(balanceSelection({}));
}

// ---- Order totals

TEST(OrderTotals, TheDiscountUnderLhjBecomesTheDepositOverride)
{
    // The sign is turned: a discount typed as 12.346 is stored as -12.35, rounded to cents, and -5
    // becomes 5. An empty entry is 0, a valid value; "1O" ends in a letter and gives no value.
    const struct {
        const char* typed;
        std::optional<double> stored;
    } cases[] = {{"12.346", -12.35}, {"12.345", -12.35}, {"", 0},
                 {"   ", 0},         {"-5", 5},          {"1O", std::nullopt}};
    for (const auto& c : cases) {
        const auto d = discountOverride(QString::fromLatin1(c.typed));
        ASSERT_EQ(d.has_value(), c.stored.has_value()) << c.typed;
        if (d) { EXPECT_EQ(*d, Currency::fromNumber(*c.stored)) << c.typed; }
    }
    // The way back for display: the sign is turned again, and 0 shows as an empty box.
    EXPECT_EQ(discountText(Currency::fromNumber(-12.35)), QStringLiteral("12.35"));
    EXPECT_EQ(discountText(Currency()), QString());
}

TEST(OrderTotals, OkUnderLhjAnswersTheDiscountAndRefusesLetters)
{
    test::TestWorld w;
    // pricingOption decides whether OK answers with a discount: under "LHJ" it does, and under
    // "BAR" further down the typed 3 is ignored.
    OrderTotalsInput input;
    input.pricingOption = QStringLiteral("LHJ");
    input.showDiscount = true;
    input.depositOverride = Currency::fromNumber(-12.35);

    oSubtotal d(*w.session, input);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Order Totals"));
    EXPECT_FALSE(d.Frame1->isHidden());
    EXPECT_EQ(d.Text1->text(), QStringLiteral("12.35"));
    d.Text1->setText(QStringLiteral("12.346"));
    d.Command1->click();
    EXPECT_EQ(d.result().depositOverride, Currency::fromNumber(-12.35));

    oSubtotal_CIG letters(*w.session, input);
    letters.Text1->setText(QStringLiteral("ab"));
    // Queued before the click that opens the box. OK there means going back to correct, so no
    // override is given and the typed letters stay in place.
    w.ui.answer(Answer::Ok);
    letters.Command1->click();
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Non-numeric discount. Click OK to change."));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Invalid Entry"));
    EXPECT_EQ(w.ui.messages()[0].buttons, Buttons::OkCancel);
    EXPECT_FALSE(letters.result().depositOverride);
    EXPECT_EQ(letters.Text1->text(), QStringLiteral("ab"));
    // Cancel gives up the entry and answers with an override of 0, which is not the same as no
    // override.
    w.ui.answer(Answer::Cancel);
    letters.Command1->click();
    EXPECT_EQ(letters.result().depositOverride, Currency());

    input.pricingOption = QStringLiteral("BAR");
    oSubtotal other(*w.session, input);
    other.Text1->setText(QStringLiteral("3"));
    other.Command1->click();
    EXPECT_FALSE(other.result().depositOverride);
}

TEST(OrderTotals, FiguresShowTheirLabelsAndHideTheOptionalZeros)
{
    test::TestWorld w;
    OrderTotalsInput input;
    input.pricingOption = QStringLiteral("NY1");
    input.figures.totalPieces = 14;
    input.figures.subtotal = Currency::fromNumber(1234.5);
    input.figures.nysCigSalesTax = Currency::fromNumber(3.1);
    input.figures.invoiceTotal = Currency::fromNumber(1237.6);
    input.figures.categoryNames[0] = QStringLiteral("Candy & Gum");
    input.figures.categoryPieces[0] = 12;
    oSubtotal d(*w.session, input);
    // The enum's value is the index into displays, so the two have to keep the same order.
    const auto display = [&](TotalsFigure f) { return d.displays[static_cast<std::size_t>(f)]; };
    EXPECT_EQ(display(TotalsFigure::Pieces)->text(), QStringLiteral("14"));
    // Cartons and SalesTax show their zero, while Deposit and DeliveryCharge are hidden at zero.
    EXPECT_EQ(display(TotalsFigure::Cartons)->text(), QStringLiteral("0"));
    EXPECT_EQ(display(TotalsFigure::Subtotal)->text(), QStringLiteral("1234.50"));
    EXPECT_EQ(display(TotalsFigure::SalesTax)->text(), QStringLiteral("0.00"));
    EXPECT_EQ(display(TotalsFigure::InvoiceTotal)->text(), QStringLiteral("$ 1237.60"));
    EXPECT_EQ(display(TotalsFigure::InvoiceTotal)->objectName(), QStringLiteral("Label3"));
    // Doubly negated: it passes when Deposit is hidden.
    EXPECT_FALSE(display(TotalsFigure::Deposit)->isHidden() == false);
    EXPECT_FALSE(display(TotalsFigure::NysCigTax)->isHidden());
    EXPECT_TRUE(display(TotalsFigure::DeliveryCharge)->isHidden());
    EXPECT_TRUE(d.Frame1->isHidden());
    // The "&" of the name is written out as "And". A category without a name leaves its count
    // empty instead of showing 0.
    EXPECT_EQ(d.Label16[0]->text(), QStringLiteral("Candy And Gum: "));
    EXPECT_EQ(d.Label15[0]->text(), QStringLiteral("12"));
    EXPECT_EQ(d.Label15[1]->text(), QString());

    // The buttons' short set leaves the other figures as they stand.
    input.command = TotalsCommand::SubtotalsButton;
    oSubtotal_CIG cig(*w.session, input);
    // The delivery charge is still 0, but the short set does not touch its display, so it stays
    // visible. Deposit, also 0, is hidden here too.
    EXPECT_FALSE(cig.displays[static_cast<std::size_t>(TotalsFigure::DeliveryCharge)]->isHidden());
    EXPECT_TRUE(cig.displays[static_cast<std::size_t>(TotalsFigure::Deposit)]->isHidden());
    EXPECT_EQ(cig.displays[static_cast<std::size_t>(TotalsFigure::OtherCharge)]->objectName(),
              QStringLiteral("Label12_10"));
}

TEST(OrderTotals, BrandTotalsListTheOrdersCigarettesByFamily)
{
    test::TestWorld w;
    // The family is a QVariant so that a null can be stored as well as a blank text.
    const auto item = [&](int number, const QVariant& family) {
        w.main().insert(QStringLiteral("Inventory"),
                        {{QStringLiteral("Item_Number"), number}, {QStringLiteral("Brand_Family"), family}});
    };
    // Five items in three groups: 1 and 5 differ by case alone and fall together, and the null of
    // 3 and the blanks of 4 both become N/A.
    item(1, QStringLiteral("MARLBORO"));
    item(2, QStringLiteral("Camel"));
    item(3, QVariant());
    item(4, QStringLiteral("  "));
    item(5, QStringLiteral("marlboro"));
    // Counts on across the orders, so no two lines in the table share a number.
    int lineNumber = 0;
    const auto line = [&](int order, int itemNumber, double shipped, int category = 1) {
        test::addOrderLine(w.main(), order, ++lineNumber, itemNumber, shipped,
                           {{QStringLiteral("Sales_Category"), category}});
    };
    // Order 7 gives MARLBORO 10 + 2 - 3 = 9, Camel 5 and N/A 1 + 2 = 3, in all 17. The 40 of Camel
    // in category 2 are left out.
    line(7, 1, 10);
    line(7, 5, 2);
    line(7, 1, -3); // a credit reduces its brand
    line(7, 2, 5);
    line(7, 3, 1);
    line(7, 4, 2);
    line(7, 2, 40, 2); // not a cigarette line
    line(8, 2, 1);     // another order
    line(9, 2, 6, 2);
    EXPECT_EQ(brandTotalsText(w.main(), 7), QStringLiteral("Cigarette Brand Family Totals:\n\n"
                                                           "N/A = 3\nCamel = 5\nMARLBORO = 9\n"
                                                           "\nCIGARETTE TOTAL= 17"));
    // Order 9 has one line, of category 2, so the heading and the total of 0 remain and the list
    // is empty.
    EXPECT_EQ(brandTotalsText(w.main(), 9),
              QStringLiteral("Cigarette Brand Family Totals:\n\n\nCIGARETTE TOTAL= 0"));

    OrderTotalsInput input;
    input.currentOrder = 9;
    oSubtotal d(*w.session, input);
    d.Command2->click();
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Brand Totals"));
}

// ---- Invoice date

class InvoiceDate : public ::testing::Test
{
protected:
    test::TestWorld w;
    // The real date, because the dialog weighs a default against the current day.
    const QDate today = QDate::currentDate();
    // The same day as the text in row 5018, so the table and the settings start out in agreement.
    const QDate oldDefault = QDate(2020, 1, 2);

    void SetUp() override
    {
        w.main().insert(QStringLiteral("Options_Other"),
                        {{QStringLiteral("ID_Number"), 5018},
                         {QStringLiteral("Option_Value"), QStringLiteral("01/02/2020")}});
        w.session->settings.sharedInvoiceDate = true;
        w.session->settings.defaultInvoiceDate = oldDefault;
    }
    // Reads the stored text itself, so its MM/dd/yyyy form is checked too.
    QString row5018()
    {
        return w.main()
            .scalar(QStringLiteral("SELECT Option_Value FROM Options_Other WHERE ID_Number = 5018"))
            .toString();
    }
    // OK with the date typed and the default box as given.
    std::optional<InvoiceDateResult> ok(const QString& typed, bool asDefault, const QString& fromWhere = {})
    {
        std::optional<InvoiceDateResult> result;
        InvoiceDateSet d(*w.session, {fromWhere, QDate(2024, 3, 5), true});
        d.Text1->setText(typed);
        d.Check1->setChecked(asDefault);
        // The slot is called directly, with no dialog run; the result is empty when the entry was
        // refused.
        d.okClicked();
        return d.result();
    }
};

TEST_F(InvoiceDate, OpensWithTheScreensDateAndTheDefaultBoxWhenShared)
{
    InvoiceDateSet d(*w.session, {QString(), QDate(2024, 3, 5), true});
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Set Invoice Date "));
    EXPECT_EQ(d.Text1->text(), QStringLiteral("3/5/2024"));
    EXPECT_FALSE(d.Check1->isHidden());
    // "po" is the purchase order use: another title and label, and no default box even though the
    // shared date is on.
    InvoiceDateSet po(*w.session, {QStringLiteral("po"), QDate(2024, 3, 5), true});
    EXPECT_EQ(po.windowTitle(), QStringLiteral("Change PO Posting / Receiving Date"));
    EXPECT_EQ(po.Label1->text(), QStringLiteral("PO Date Setting"));
    EXPECT_TRUE(po.Check1->isHidden());
}

TEST_F(InvoiceDate, ANonDateIsRefusedAndTheDialogStaysOpen)
{
    EXPECT_FALSE(ok(QStringLiteral("tomorrow"), true));
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Invalid Date Entry"));
    EXPECT_EQ(row5018(), QStringLiteral("01/02/2020"));
}

TEST_F(InvoiceDate, YesterdayIsTheScreensDateButNotTheDefault)
{
    const QDate yesterday = today.addDays(-1);
    // Two outcomes from one OK: the date is taken for the screen, and the default is refused with
    // a message because it lies before today.
    const auto result = ok(yesterday.toString(QStringLiteral("M/d/yyyy")), true);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->date, yesterday);
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Default date cannot be less than today's date"));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Default Date Not Set"));
    EXPECT_EQ(row5018(), QStringLiteral("01/02/2020"));
    EXPECT_EQ(w.session->settings.defaultInvoiceDate, oldDefault);
}

TEST_F(InvoiceDate, TodayBecomesTheDefaultOfEveryWorkstation)
{
    const auto result = ok(today.toString(QStringLiteral("M/d/yyyy")), true);
    ASSERT_TRUE(result);
    EXPECT_TRUE(w.ui.messages().empty());
    // The default lives in two places, the shared row and this session's settings, and both must
    // change.
    EXPECT_EQ(row5018(), today.toString(QStringLiteral("MM/dd/yyyy")));
    EXPECT_EQ(w.session->settings.defaultInvoiceDate, today);
}

TEST_F(InvoiceDate, AFailingWriteIsToldAndTheOldDefaultStays)
{
    // The write to row 5018 fails in the database. The setting in memory must then keep the old
    // date, or this workstation would use a default that the shared row does not hold.
    test::failWrites(w.main(), QStringLiteral("Options_Other"), QStringLiteral("UPDATE"),
                     QStringLiteral("OLD.ID_Number = 5018"));
    const auto result = ok(today.toString(QStringLiteral("M/d/yyyy")), true);
    ASSERT_TRUE(result); // the session's invoice date is still the one typed
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_TRUE(w.ui.messages()[0].title.startsWith(QStringLiteral("Error: ")));
    EXPECT_EQ(w.session->settings.defaultInvoiceDate, oldDefault);
    EXPECT_EQ(row5018(), QStringLiteral("01/02/2020"));
}

TEST_F(InvoiceDate, ThePurchaseOrderScreenNeverStoresADefault)
{
    // Today with the box ticked would be a valid default; "po" alone keeps it from being stored.
    EXPECT_TRUE(ok(today.toString(QStringLiteral("M/d/yyyy")), true, QStringLiteral("po")));
    EXPECT_EQ(row5018(), QStringLiteral("01/02/2020"));
}

TEST_F(InvoiceDate, TheOrderScreenTakesTheDateAndShowsItLong)
{
    common::WindowRegistry registry;
    registerOrderWindows(registry);
    frmOrderEntry window(*w.session, &registry);
    onDialog<InvoiceDateSet>(w, [](InvoiceDateSet& d) {
        EXPECT_FALSE(d.Check1->isHidden());
        d.Text1->setText(QStringLiteral("3/15/2024"));
        d.Command1->click();
        return 1;
    });
    window.entry(QStringLiteral("mnuChangeDate"))->trigger();
    EXPECT_EQ(window.context().order.invoiceDate, QDate(2024, 3, 15));
    EXPECT_EQ(window.controls().Label8->text(), QStringLiteral("Friday, March 15, 2024"));
    onDialog<InvoiceDateSet>(w, [](InvoiceDateSet& d) {
        d.Text1->setText(QStringLiteral("3/16/2024"));
        d.Command2->click();
        return 0;
    });
    window.entry(QStringLiteral("mnuChangeDate"))->trigger();
    EXPECT_EQ(window.context().order.invoiceDate, QDate(2024, 3, 15));
}

// ---- Invoice texts

TEST(InvoiceTexts, TheMainMenuEntryEditsTheDistributorsTexts)
{
    test::TestWorld w;
    w.setOnlyRow(QStringLiteral("Distributor"),
                 {{QStringLiteral("Header_Line01"), QStringLiteral("VELMORA")},
                  {QStringLiteral("Footer_Message"), QStringLiteral("Thank you")}});
    common::WindowRegistry registry;
    registerOrderWindows(registry);
    onDialog<InvoiceInfo>(w, [](InvoiceInfo& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Invoice Header/Footer Information"));
        EXPECT_EQ(d.Header[0]->text(), QStringLiteral("VELMORA"));
        EXPECT_EQ(d.Text2->toPlainText(), QStringLiteral("Thank you"));
        EXPECT_EQ(d.Header[6]->maxLength(), 50);
        // Two fields are changed and the rest left, so the checks below also show that untouched
        // texts survive the save.
        d.Header[6]->setText(QStringLiteral("Route 9"));
        d.Text1->setPlainText(QStringLiteral("Terms: net 7"));
        d.Command1->click();
        return 1;
    });
    // Called without a parent window: the entry belongs to the main menu and needs no order
    // screen.
    registry.handler(QStringLiteral("mnuInvoiceSetup"))(nullptr, *w.session);
    const auto stored = loadInvoiceTexts(w.main());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->headerLines[0], QStringLiteral("VELMORA"));
    EXPECT_EQ(stored->headerLines[6], QStringLiteral("Route 9"));
    EXPECT_EQ(stored->headerMessage, QStringLiteral("Terms: net 7"));
    EXPECT_EQ(stored->footerMessage, QStringLiteral("Thank you"));
}

// ---- Line detail

TEST(LineDetail, FiveLinesBreakThePriceDown)
{
    // Base price is what the taxes leave: 52.50 - 22.00 - 1.00 = 29.50, with stamp tax 20 + 1.5 +
    // 0.5 and OTP tax 0.25 + 0.75. Tax columns missing from the row count as 0.
    db::Row line{{QStringLiteral("Price"), 52.5},
                 {QStringLiteral("Cigarette_Tax_State"), 20.0},
                 {QStringLiteral("Cigarette_Tax_County"), 1.5},
                 {QStringLiteral("Cigarette_Tax_City"), 0.5},
                 {QStringLiteral("Other_Tax01_State"), 0.25},
                 {QStringLiteral("Other_Tax05_City"), 0.75},
                 {QStringLiteral("FairTrade_Minimum"), 0.0}};
    const std::array<QString, 5> expected = {
        QStringLiteral("Base Price:  $29.50"), QStringLiteral("Stamp Tax:  $22.00"),
        QStringLiteral("OTP Tax:  $1.00"), QStringLiteral("Fair Trade Minimum:  N/A"),
        QStringLiteral("Total Price:  $52.50")};
    EXPECT_EQ(lineDetailLines(line), expected);
    line.set(QStringLiteral("FairTrade_Minimum"), 48.1);
    EXPECT_EQ(lineDetailLines(line)[3], QStringLiteral("Fair Trade Minimum:  $48.10"));
    // Built from the first set of lines, so it still shows N/A after the change above.
    orderDisplayLine d(expected);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Line Item Detail"));
    EXPECT_EQ(d.Label1[3]->text(), QStringLiteral("Fair Trade Minimum:  N/A"));
}

// ---- Labels

TEST(LabelPrompt, TheOrderScreenGetsTheCount)
{
    test::TestWorld w;
    // 0 is a valid count. A blank entry and a non-numeric one are refused with different texts,
    // and neither gives a result.
    const struct {
        const char* typed;
        std::optional<int> count;
        const char* refusal;
    } cases[] = {{"12", 12, ""},
                 {"0", 0, ""},
                 {" ", std::nullopt, "Please enter 'Number of Labels' to print."},
                 {"x1", std::nullopt, "Non-Numeric Data"}};
    for (const auto& c : cases) {
        // The UI is shared by the cases, so each one starts from an empty list.
        w.ui.clear();
        labelOrderPrompt d(w.ui, {QStringLiteral("Orders"), {}, {}});
        d.activate();
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Order Labels"));
        EXPECT_TRUE(d.Frame2->isHidden());
        d.Text1->setText(QString::fromLatin1(c.typed));
        d.okClicked();
        if (c.count) {
            ASSERT_TRUE(d.result()) << c.typed;
            EXPECT_EQ(d.result()->labelsToPrint, *c.count);
            EXPECT_FALSE(d.result()->pricingReport);
            EXPECT_TRUE(w.ui.messages().empty());
        } else {
            EXPECT_FALSE(d.result()) << c.typed;
            ASSERT_EQ(w.ui.messages().size(), 1u);
            EXPECT_EQ(w.ui.messages()[0].text, QString::fromLatin1(c.refusal));
            EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Invalid Entry"));
        }
    }
}

TEST(LabelPrompt, TheItemScreenChoosesAPriceLabelDefinition)
{
    test::TestWorld w;
    EXPECT_TRUE(priceLabelDefinitions(w.main()).empty());
    labelOrderPrompt none(w.ui, {QStringLiteral("Item"), QStringLiteral("Pricing Labels: COLA"), {}});
    // With no definitions the dialog tells so on activation and disables its input and OK, leaving
    // Command2 as the way out.
    none.activate();
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("No price label definitions were found."));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Price Labels"));
    EXPECT_FALSE(none.Command1->isEnabled());
    EXPECT_FALSE(none.Text1->isEnabled());
    EXPECT_TRUE(none.Command2->isEnabled());
    EXPECT_EQ(none.windowTitle(), QStringLiteral("Pricing Labels: COLA"));

    // Every group-3 report is offered, in title order, more than 25 of them too.
    for (int i = 0; i < 30; ++i)
        w.main().insert(
            QStringLiteral("report"),
            {{QStringLiteral("Group_ID"), 3},
             {QStringLiteral("Report_Title"), QStringLiteral("Label %1").arg(i, 2, 10, QLatin1Char('0'))},
             {QStringLiteral("Report_Name"), QStringLiteral("lbl%1.rpt").arg(i)}});
    // A report of another group whose title sorts before "Label 00". Were the group not checked,
    // there would be 31 definitions and index 1 would be "Label 00".
    w.main().insert(QStringLiteral("report"), {{QStringLiteral("Group_ID"), 2},
                                               {QStringLiteral("Report_Title"), QStringLiteral("A Report")},
                                               {QStringLiteral("Report_Name"), QStringLiteral("other.rpt")}});
    const auto definitions = priceLabelDefinitions(w.main());
    ASSERT_EQ(definitions.size(), 30u);
    // Titles are padded to two digits, so sorting as text keeps them in number order.
    EXPECT_EQ(definitions[1].title, QStringLiteral("Label 01"));
    onDialog<labelOrderPrompt>(w, [](labelOrderPrompt& d) {
        EXPECT_FALSE(d.Frame2->isHidden());
        EXPECT_EQ(d.Combo1->count(), 30);
        d.Combo1->setCurrentIndex(1);
        d.Text1->setText(QStringLiteral("3"));
        d.Command1->click();
        return 1;
    });
    const auto result = labelOrderPrompt::ask(w.ui, {QStringLiteral("Item"), {}, definitions});
    ASSERT_TRUE(result);
    EXPECT_EQ(result->labelsToPrint, 3);
    // The answer is the report's name without ".rpt".
    EXPECT_EQ(result->pricingReport, QStringLiteral("lbl1"));

    onDialog<labelOrderPrompt>(w, [](labelOrderPrompt& d) {
        // The count is valid, so the missing result comes from Command2 alone.
        d.Text1->setText(QStringLiteral("3"));
        d.Command2->click();
        return 0;
    });
    EXPECT_FALSE(labelOrderPrompt::ask(w.ui, {QStringLiteral("Item"), {}, definitions}));
}

// ---- Invoice message

TEST(InvoiceMessage, TheToolsEntryWaitsForTheInvoiceMessageBox)
{
    test::TestWorld w;
    {
        // Without the invoicing windows there is no box to show the message in.
        common::WindowRegistry dialogsOnly;
        registerOrderDialogs(dialogsOnly);
        frmOrderEntry window(*w.session, &dialogsOnly);
        EXPECT_FALSE(window.entry(QStringLiteral("mnuInvoiceMessage"))->isEnabled());
    }
    common::WindowRegistry registry;
    registerOrderWindows(registry);
    QString shown;
    // Takes the place of the real invoice message box. It reads the text from the parent, so it
    // also shows that the order window passes itself as parent and that its context holds the
    // message.
    registry.add(QStringLiteral("InvMessage"), [&](QWidget* parent, Session&) {
        shown = qobject_cast<frmOrderEntry*>(parent)->context().order.tMessage;
        return common::AfterWindow::Nothing;
    });
    frmOrderEntry window(*w.session, &registry);
    window.context().order.tMessage = QStringLiteral("PAID CASH");
    ASSERT_TRUE(window.entry(QStringLiteral("mnuInvoiceMessage"))->isEnabled());
    window.entry(QStringLiteral("mnuInvoiceMessage"))->trigger();
    EXPECT_EQ(shown, QStringLiteral("PAID CASH"));
}

TEST(LabelEntries, TheScreensLabelEntriesReachTheirRuns)
{
    test::TestWorld w;
    // Names the label report; "BUNDLE" leads to BUNDLE.rpt, whose absence ends the second entry
    // below in a message.
    w.session->settings.orderLabelReport = QStringLiteral("BUNDLE");
    common::WindowRegistry registry;
    registerOrderWindows(registry);
    frmOrderEntry window(*w.session, &registry);
    w.ui.clear();
    // Without a current order the entry stops at a message and opens no prompt.
    window.openRegistered(QStringLiteral("mnuLabels"));
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("No current order"));
    window.context().order.currentOrder = 7;
    onDialog<labelOrderPrompt>(w, [](labelOrderPrompt& d) {
        d.Text1->setText(QStringLiteral("2"));
        d.okClicked();
        return 1;
    });
    w.ui.clear();
    // The prompt is answered with 2 labels, and the run gets as far as printing before it fails,
    // which shows the entry reaches it.
    window.openRegistered(QStringLiteral("mnuOLabels"));
    ASSERT_EQ(w.ui.messages().size(), 1u); // BUNDLE.rpt is not in the data folder
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Label Print"));
    w.ui.clear();
    window.openRegistered(QStringLiteral("mnuSectionLabelsCO"));
    ASSERT_EQ(w.ui.messages().size(), 1u); // answered No
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Section Labels - Current Order"));
}

} // namespace
} // namespace kx::orderscreen
