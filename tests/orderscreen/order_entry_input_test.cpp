/*
 * Drives the order entry window and its dialogs through their own widgets and checks which lines,
 * prompts and messages come out. A test builds a TestWorld, puts items into its database, types
 * into the entry box and clicks Command5, which handles the entry before the click returns.
 * Dialogs are answered by the handler last given to w.ui.onDialog, so it has to be set before the
 * click or call that opens the dialog. Messages pile up in w.ui.messages(), which is why later
 * checks look at back(). Most tests of the window collect line requests through Screen, while the
 * last one lets the window write real Order_Detail rows.
 */
#include "orders/order_pricing.h"
#include "orders/ui/OrderLookupItem.h"
#include "orders/ui/frmPricePromptOverride.h"
#include "orderscreen/ui/frmOrderEntry.h"
#include "support/builders.h"
#include "support/test_world.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>

#include <gtest/gtest.h>

namespace kx::orderscreen
{

using namespace kx::counter;
using namespace kx::invoicing;
using namespace kx::orders;
using namespace kx::pricing;
using namespace kx::receivables;
using namespace kx::taxes;
namespace
{

// The Price1 of 2.5 set here is the figure the last test finds in the price prompt as 2.50, so
// changing it breaks the totals there. The default category 2 gives an item that can be prompted
// for a price.
void addItem(test::TestWorld& w, int number, const char* description, int category = 2)
{
    test::addItem(w.main(), number, QString::fromLatin1(description),
                  {{QStringLiteral("Sales_Category"), category},
                   {QStringLiteral("CaseCount"), 12},
                   {QStringLiteral("Pack"), 1},
                   {QStringLiteral("Price1"), 2.5},
                   {QStringLiteral("I_Inactive"), 0},
                   {QStringLiteral("Vendor_ItemNumber"), 0}});
}

// The screen with an order on it whose accepted lines are only collected.
struct Screen {
    // The window works on the world's session, so the world must be declared before the Screen and
    // thus be destroyed after it.
    explicit Screen(test::TestWorld& w) : window(*w.session, nullptr, nullptr, {}, w.root())
    {
        // The callback captures this, so a Screen has to stay where it was built; the tests keep
        // it as a local variable.
        window.setLineCreation([this](const LineRequest& r) { lines.push_back(r); });
        // The duplicate test seeds its Order_Detail row under this same order number 12.
        window.context().order.currentOrder = 12;
        window.show();
    }
    // Replaces whatever is in the entry box and presses OK. click() runs the handlers
    // synchronously, so lines, messages and the draft can be checked as soon as this returns.
    void ok(const QString& entry)
    {
        window.controls().OInput->setText(entry);
        window.controls().Command5->click();
    }
    frmOrderEntry window;
    std::vector<LineRequest> lines;
};

// The text before the plus is the item and the text after it the quantity, so 1234+6 gives one
// line of six. With nothing before the plus, +6 means item 6 with no quantity yet.
TEST(OrderEntryInput, PlusQuantityAddsAtOnceAndALeadingPlusIsTheNumber)
{
    test::TestWorld w;
    w.session->settings.plusQuantityEntry = true;
    addItem(w, 1234, "COLA");
    addItem(w, 6, "SIX");
    Screen s(w);

    s.ok(QStringLiteral("1234+6"));
    // ASSERT rather than EXPECT, because the next checks index the vector and must not run if it
    // is empty.
    ASSERT_EQ(s.lines.size(), 1u);
    EXPECT_EQ(s.lines[0].item.value(QStringLiteral("Item_Number")).toInt(), 1234);
    EXPECT_DOUBLE_EQ(s.lines[0].quantity, 6);
    // itemSelect is true while a chosen item waits for its quantity, so it has to be false once
    // the line is complete.
    EXPECT_FALSE(s.window.context().lineDraft.itemSelect);

    // A quantity that is no number: the item waits for its quantity.
    s.ok(QStringLiteral("1234+x"));
    EXPECT_EQ(s.lines.size(), 1u);
    EXPECT_TRUE(s.window.context().lineDraft.itemSelect);
    // The unusable "+x" is dropped and only the item number stays in the box.
    EXPECT_EQ(s.window.controls().OInput->text(), QStringLiteral("1234"));
    s.window.controls().Command1->click(); // Cancel
    EXPECT_FALSE(s.window.context().lineDraft.itemSelect);
    EXPECT_TRUE(s.window.controls().OInput->text().isEmpty());
    EXPECT_TRUE(s.window.controls().OInput->isEnabled());

    s.ok(QStringLiteral("+6"));
    EXPECT_TRUE(s.window.context().lineDraft.itemSelect);
    EXPECT_EQ(s.window.context().lineDraft.itemNumber, 6);
    EXPECT_TRUE(w.ui.messages().empty());
    // The waiting item takes its quantity with the next OK.
    s.window.controls().OInputQ->setText(QStringLiteral("2"));
    s.window.controls().Command5->click();
    ASSERT_EQ(s.lines.size(), 2u);
    // The second OK read OInputQ instead of looking up a new item, because itemSelect was still
    // set.
    EXPECT_DOUBLE_EQ(s.lines[1].quantity, 2);
}

TEST(OrderEntryInput, AutoScanAddsOneAndTheDuplicateIsWarnedOnce)
{
    test::TestWorld w;
    w.session->settings.duplicateItemWarning = true;
    addItem(w, 77, "CHIPS");
    // The order already holds item 77, so entering it again makes a duplicate.
    w.main().insert(QStringLiteral("Order_Detail"), {{QStringLiteral("Order_Number"), 12},
                                                     {QStringLiteral("Line_Number"), 1},
                                                     {QStringLiteral("Item_Number"), 77}});
    Screen s(w);
    s.window.entry(QStringLiteral("mnuAutoScan"))->trigger();
    EXPECT_TRUE(s.window.entry(QStringLiteral("mnuAutoScan"))->isChecked());
    EXPECT_TRUE(s.window.controls().lblAutoScan->isVisibleTo(s.window.controls().FrameInput));
    int warned = 0;
    // The handler stays in place for both entries below, so warned counts over the whole test. Any
    // dialog other than the warning fails the name check.
    w.ui.onDialog([&](QObject& dialog) {
        EXPECT_EQ(dialog.objectName(), QStringLiteral("warningScreen"));
        ++warned;
        return 0;
    });
    s.ok(QStringLiteral("77"));
    EXPECT_EQ(warned, 1);
    ASSERT_EQ(s.lines.size(), 1u); // the line is not refused
    // No quantity was typed; the one comes from auto scan.
    EXPECT_DOUBLE_EQ(s.lines[0].quantity, 1);

    // In confirmation mode the direct path gives no warning.
    s.window.context().order.ORDER_CONFIRMATION_MODE = true;
    s.ok(QStringLiteral("77"));
    // The count is still the one from the first entry, while the line count below shows that the
    // second entry was accepted as well.
    EXPECT_EQ(warned, 1);
    EXPECT_EQ(s.lines.size(), 2u);
}

TEST(OrderEntryInput, DescriptionSearchOpensTheSelectionAndLooksUpTheChoice)
{
    test::TestWorld w;
    addItem(w, 10, "A#1 BOLT");
    // This item shows that # is matched literally: if it stood for any digit, the search for a#1
    // would list A11 BOLT too.
    addItem(w, 11, "A11 BOLT");
    addItem(w, 12, "A#1 NUT");
    Screen s(w);

    s.ok(QStringLiteral("O'Brien"));
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Single quotes (') not allowed in lookup text."));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Invalid Character"));

    s.ok(QStringLiteral("ZZZ"));
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("No items were found matching your criteria."));
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("No Items Found"));

    QStringList listed;
    w.ui.onDialog([&](QObject& dialog) {
        auto* d = qobject_cast<OrderLookupItem*>(&dialog);
        EXPECT_NE(d, nullptr);
        if (!d) return 0;
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Item Selection"));
        for (int i = 0; i < d->DBList1->count(); ++i)
            listed << d->DBList1->item(i)->text();
        // Activation comes before the row is chosen, since the detail labels are only filled for
        // rows highlighted after it.
        d->activate();
        // Row 1 counts within the matches, not the stored items: item 11 is left out, so the
        // second row is A#1 NUT, number 12.
        d->DBList1->setCurrentRow(1);
        EXPECT_EQ(d->Label5->text(), QStringLiteral("12"));
        d->Command1->click();
        return d->result();
    });
    s.ok(QStringLiteral("a#1"));
    EXPECT_EQ(listed, (QStringList{QStringLiteral("A#1 BOLT"), QStringLiteral("A#1 NUT")}));
    EXPECT_TRUE(s.window.context().lineDraft.itemSelect);
    EXPECT_TRUE(s.window.context().lineDraft.alphaItem);
    // The number of the chosen item replaces the typed search text.
    EXPECT_EQ(s.window.controls().OInput->text(), QStringLiteral("12"));
    EXPECT_TRUE(s.lines.empty()); // the item waits for its quantity

    // Force Alpha Lookup sends numbers to the search too, and says so beside the box.
    s.window.controls().Command1->click();
    s.window.entry(QStringLiteral("mnuForce"))->trigger();
    EXPECT_EQ(s.window.findChild<QLabel*>(QStringLiteral("Label2"))->text(),
              QStringLiteral("Enter Item *A*"));
    w.ui.onDialog([&](QObject&) { return 0; }); // Cancel
    s.ok(QStringLiteral("12"));
    // Item number 12 exists, but no description contains "12", so the forced text search finds
    // nothing and no item is left waiting.
    EXPECT_FALSE(s.window.context().lineDraft.itemSelect);
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("No Items Found"));
}

TEST(OrderEntryInput, SelectionWindowShowsStockAndReferencePriceAndCancelChoosesNothing)
{
    test::TestWorld w;
    test::addItem(w.main(), 55, QStringLiteral("COLA"),
                  {{QStringLiteral("Inventory_Onhand"), 10},
                   {QStringLiteral("Inventory_UnitsOnhand"), 4},
                   {QStringLiteral("Price1"), 2.0},
                   {QStringLiteral("Price3"), 1.75},
                   {QStringLiteral("Retail1"), 3.0},
                   {QStringLiteral("Cig_Promo_Code"), 1},
                   {QStringLiteral("I_Inactive"), 0},
                   {QStringLiteral("Vendor_ItemNumber"), 0}});
    w.main().insert(
        QStringLiteral("Inventory_Promotion"),
        {{QStringLiteral("Item_Number"), 55}, {QStringLiteral("Promotion"), QStringLiteral("2 FOR 1")}});
    for (int line = 1; line <= 3; ++line)
        w.main().insert(QStringLiteral("Order_Detail"),
                        {{QStringLiteral("Order_Number"), 1},
                         {QStringLiteral("Line_Number"), line},
                         {QStringLiteral("Item_Number"), 55},
                         {QStringLiteral("Quantity_Ordered"), line == 3 ? 5 : 3},
                         {QStringLiteral("Delivery_Code"), line == 3 ? QStringLiteral("U") : QString()}});
    OrderLookupItem dialog(*w.session);
    w.ui.onDialog([&](QObject&) {
        // Rows highlighted before the window is shown show nothing.
        dialog.DBList1->setCurrentRow(0);
        EXPECT_FALSE(dialog.Label12->isVisibleTo(&dialog));
        // Clearing the row first matters: Qt signals only a change of current row, so choosing row
        // 0 again after activation would otherwise update nothing.
        dialog.DBList1->setCurrentRow(-1);
        dialog.activate();
        dialog.DBList1->setCurrentRow(0);
        EXPECT_EQ(dialog.Label15->text(), QStringLiteral("6.0"));
        EXPECT_EQ(dialog.Label16->text(), QStringLiteral("5"));
        // Stock less what is on order: 10 - 6 = 4 here, and 4 - 5 = -1 for the units below. A
        // negative remainder is shown as it is, not cut off at zero.
        EXPECT_EQ(dialog.Label17->text(), QStringLiteral("4.0"));
        EXPECT_EQ(dialog.Label18->text(), QStringLiteral("-1"));
        // The 1.75 is the item's Price3, picked by the LP3 passed to choose() below, not its
        // Price1 of 2.00.
        EXPECT_EQ(dialog.Label19->text(), QStringLiteral("Ref Price: $1.75"));
        EXPECT_EQ(dialog.Label6->text(), QStringLiteral("Promotion: 2 FOR 1"));
        EXPECT_TRUE(dialog.Label6->isVisibleTo(&dialog));
        dialog.grab().save(w.root() + QStringLiteral("OrderLookupItem.png"));
        dialog.Command2->click();
        return dialog.result();
    });
    EXPECT_FALSE(dialog.choose(allSelectionItems(w.main()), QStringLiteral("LP3")));

    OrderLookupItemQB qb(*w.session);
    EXPECT_EQ(qb.windowTitle(), QStringLiteral("Item Selection - QB Mode"));
    EXPECT_EQ(qb.objectName(), QStringLiteral("OrderLookupItemQB"));
}

TEST(OrderEntryInput, PricePromptRoundsRefusesLettersAndUsesTheLastPrice)
{
    test::TestWorld w;
    const LastPrice last{Currency::fromDouble(1.10), 140, QDate(2026, 3, 2)};
    // OK on the price as shown: cents.
    w.ui.onDialog([&](QObject& dialog) {
        auto& d = static_cast<frmPricePromptOverride&>(dialog);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Price Prompt / Override"));
        EXPECT_EQ(d.Text1->text(), QStringLiteral("1.23"));
        d.Text1->setText(QStringLiteral("1.2345"));
        d.Command1->click();
        return d.result();
    });
    // The typed 1.2345 is rounded as well, so the caller gets 1.23 and not the text as entered.
    EXPECT_EQ(frmPricePromptOverride::ask(w.ui, {Currency::fromDouble(1.2345), last}), 1.23);

    // Letters are refused and the prompt stays; F1 then takes the last price.
    w.ui.onDialog([&](QObject& dialog) {
        auto& d = static_cast<frmPricePromptOverride&>(dialog);
        d.mnuEditP->trigger();
        EXPECT_FALSE(d.Text1->isReadOnly());
        d.Text1->setText(QStringLiteral("abc"));
        d.Command1->click();
        // Rejected is also the result a QDialog starts with, so this shows that the refused OK has
        // not accepted the dialog.
        EXPECT_EQ(d.result(), QDialog::Rejected);
        d.mnuLast->trigger();
        return d.result();
    });
    // The 1.10 comes from the last purchase; neither the offered 2.00 nor the refused text is
    // used.
    EXPECT_EQ(frmPricePromptOverride::ask(w.ui, {Currency::fromDouble(2), last}), 1.10);
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Invalid Price"));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Non-Numeric Entry"));

    // Never bought: "N/A", no invoice, F1 does nothing; Cancel keeps the price.
    w.ui.onDialog([&](QObject& dialog) {
        auto& d = static_cast<frmPricePromptOverride&>(dialog);
        EXPECT_EQ(d.Label3->text(), QStringLiteral("N/A"));
        EXPECT_TRUE(d.Label5->text().isEmpty());
        EXPECT_FALSE(d.mnuLast->isEnabled());
        // Calling the method directly checks its own guard, not just the disabled menu entry.
        d.useLastPrice();
        EXPECT_EQ(d.result(), QDialog::Rejected);
        d.grab().save(w.root() + QStringLiteral("frmPricePromptOverride.png"));
        d.Command2->click();
        return d.result();
    });
    // Cancel must give a result that tests false, so the caller can tell it from an entered price.
    EXPECT_FALSE(frmPricePromptOverride::ask(w.ui, {Currency::fromDouble(2), std::nullopt}));
}

TEST(OrderEntryInput, PricePromptWithHistoryPricesTheLineAndTheGridShowsTheTotal)
{
    test::TestWorld w;
    w.session->settings.runningTotalMode = 2;
    addItem(w, 123, "COLA");
    // Category 1 is what sets this item apart from 123 and keeps it from being prompted.
    addItem(w, 124, "CIGS", 1);
    test::addCustomer(w.main(), 5, QStringLiteral("A"));
    frmOrderEntry window(*w.session, nullptr, nullptr, {}, w.root());
    window.show();
    OrderContext& ctx = window.context();
    ctx.order.currentOrder = 12;
    ctx.order.currentCustomer = 5;
    // The customer number and row go into the context before getCustPricing, which is handed that
    // context to work out the pricing.
    ctx.customerContext.row = customerRow(w.main(), 5);
    getCustPricing(w.main(), w.session->settings, ctx);
    window.setOrderDetail();
    window.entry(QStringLiteral("mnuPPH"))->trigger();
    EXPECT_TRUE(window.controls().lblPricePrompt->isVisibleTo(window.controls().FrameInput));

    int prompts = 0;
    w.ui.onDialog([&](QObject& dialog) {
        auto& d = static_cast<frmPricePromptOverride&>(dialog);
        ++prompts;
        EXPECT_EQ(d.Text1->text(), QStringLiteral("2.50"));
        d.mnuEditP->trigger();
        d.Text1->setText(QStringLiteral("1.999"));
        d.Command1->click();
        return d.result();
    });
    // Without auto scan an item takes two OKs: the first selects it, the second reads its
    // quantity.
    for (const char* entry : {"123", "124"}) {
        window.controls().OInput->setText(QString::fromLatin1(entry));
        window.controls().Command5->click();
        window.controls().OInputQ->setText(QStringLiteral("2"));
        window.controls().Command5->click();
    }
    EXPECT_EQ(prompts, 1); // cigarettes are never prompted
    const auto rows = w.main().rows(QStringLiteral("SELECT Price FROM Order_Detail ORDER BY Line_Number"));
    ASSERT_EQ(rows.size(), 2u);
    // The typed 1.999 is rounded to cents before the line is stored.
    EXPECT_EQ(Currency::fromVariant(rows[0].value(QStringLiteral("Price"))), Currency::fromDouble(2.00));
    EXPECT_EQ(window.controls().Data2->rowCount(), 2);
    // Rows count from zero, so the grid stands on the line added last.
    EXPECT_EQ(window.controls().DBGrid1->currentIndex().row(), 1);
    // Two at the prompted 2.00 plus two at the list price of 2.50: 4.00 + 5.00 = 9.00. This also
    // proves the price of the second line, which is not checked on its own.
    EXPECT_EQ(window.controls().Label1[5]->text(), QStringLiteral("$ 9.00"));
}

} // namespace
} // namespace kx::orderscreen
