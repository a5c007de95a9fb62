/*
 * Drives the quick-add windows as a user would, by filling boxes and clicking buttons, then reads
 * the messages, the window results and the stored item rows. A seeded world gives each test a
 * fresh set of codes and a known start number, so the item numbers the windows assign can be
 * predicted. Dialogs and questions that a window opens are scripted through the world's ui before
 * the click that raises them. The catalogue tests also fill a product file and release it before
 * the window under test opens it.
 */
#include "catalogue_fixture.h"
#include "items/ui/ItemAdd.h"
#include "items/ui/Q_InvMaint.h"
#include "items/ui/Q_ItemAdd.h"
#include "items/ui/addItem2.h"
#include "items/ui/addItemGrid.h"
#include "items/ui/additem.h"
#include "items/ui/itemInfo.h"
#include "items/ui/item_windows.h"
#include "items_fixture.h"
#include "support/screenshots.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace kx
{
namespace
{

// The codes are spaced out on purpose: a category's code never equals its place in the list, so
// storing the index instead of the code shows up as a wrong value.
struct QuickAddWorld : test::TestWorld {
    QuickAddWorld()
    {
        // The three lists are emptied first, because the tests select entries by index and any row
        // already there would shift them.
        main().execute(QStringLiteral("DELETE FROM Sales_Categories"));
        main().execute(QStringLiteral("DELETE FROM Price_Classes"));
        main().execute(QStringLiteral("DELETE FROM OtherTaxes"));
        for (int c : {1, 4, 10})
            main().insert(QStringLiteral("Sales_Categories"),
                          {{QStringLiteral("Sales_Category"), c},
                           {QStringLiteral("Category_Desc"), QStringLiteral("Cat")}});
        for (int c : {7, 100})
            main().insert(
                QStringLiteral("Price_Classes"),
                {{QStringLiteral("Price_Class"), c}, {QStringLiteral("Class_Desc"), QStringLiteral("Cls")}});
        // One tax gives Combo3 two entries: "0 : N/A" at index 0 and this one, code 2, at index 1.
        main().insert(
            QStringLiteral("OtherTaxes"),
            {{QStringLiteral("OT_Number"), 2}, {QStringLiteral("OT_Description"), QStringLiteral("Cigars")}});
        // Numbering starts after this value, so with no items stored the first one added gets
        // 200001.
        setOnlyRow(QStringLiteral("Settings"), {{QStringLiteral("CustAdd_RangeEnd"), 200000}});
        session->settings.skusDbPath = dataFolder() + QStringLiteral("skus.mdb");
    }
    int items() { return main().scalar(QStringLiteral("SELECT COUNT(*) FROM Inventory")).toInt(); }
    // With no message yet this gives an empty string, so a comparison fails cleanly instead of
    // calling back() on an empty list.
    QString lastMessage() const { return ui.messages().empty() ? QString() : ui.messages().back().text; }
    QString lastTitle() const { return ui.messages().empty() ? QString() : ui.messages().back().title; }
};

TEST(CounterQuickAddWindow, OpensOnTheRememberedCodesAndAddsTheItem)
{
    QuickAddWorld w;
    // Takes the first number after 200000, so the item added below has to get 200002.
    test::addItem(w, 200001);
    items::addItem2 window(*w.session, QStringLiteral("0071234"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Quick Item Add - Order Entry"));
    EXPECT_EQ(window.Label6->text(), QStringLiteral("Item Number Assign Start at: 200000"));
    // No codes have been saved in this session yet, so these are the window's own starting
    // choices.
    EXPECT_EQ(window.Combo1->currentText(), QStringLiteral("10 : Cat"));
    EXPECT_EQ(window.Combo2->currentText(), QStringLiteral("100 : Cls"));
    EXPECT_EQ(window.Combo3->currentText(), QStringLiteral("0 : N/A"));
    EXPECT_EQ(window.Text3->text(), QStringLiteral("1"));
    EXPECT_EQ(window.Text4->text(), QStringLiteral("0"));
    EXPECT_EQ(window.Text1->text(), QStringLiteral("0071234"));
    test::saveShot(window, QStringLiteral("addItem2"));

    // A refusal keeps the window open with the focus in its box.
    window.Text2->setText(QStringLiteral("Mints"));
    // A pack of 0 is put back to 1 even though the same click is refused for its empty UPC.
    window.Text3->setText(QStringLiteral("0"));
    window.Text1->clear();
    window.Command2->click();
    EXPECT_EQ(w.lastMessage(), QStringLiteral("Please enter a valid UPC (or '0')"));
    EXPECT_EQ(w.lastTitle(), QStringLiteral("Invalid UPC"));
    EXPECT_EQ(window.Text3->text(), QStringLiteral("1"));
    // Result 0 means accept() was not reached, and the item count of 1 is just the item seeded
    // above.
    EXPECT_EQ(window.result(), 0);
    EXPECT_EQ(w.items(), 1);

    window.Text1->setText(QStringLiteral("0071234"));
    // Index 1 of the codes 1, 4 and 10 is 4, which is what the row must hold.
    window.Combo1->setCurrentIndex(1);
    window.Text4->setText(QStringLiteral("2.999"));
    window.Command2->click();
    // An assertion rather than an expectation, since the row loaded below is dereferenced without
    // a check.
    ASSERT_EQ(window.nassign, 200002);
    EXPECT_EQ(window.result(), QDialog::Accepted);
    const auto row = items::loadItem(w.main(), 200002);
    EXPECT_EQ(row->value(QStringLiteral("Sales_Category")).toInt(), 4); // the code, not the place
    EXPECT_EQ(row->value(QStringLiteral("Price_Class")).toInt(), 100);
    EXPECT_EQ(row->value(QStringLiteral("I_Field02")).toInt(), 0);
    // The UPC is stored without its leading zeros: 0071234 becomes 71234.
    EXPECT_EQ(row->value(QStringLiteral("Upc_Number")).toString(), QStringLiteral("71234"));
}

TEST(CounterQuickAddWindow, SaveAndRetrieveKeepCodesForTheRun)
{
    QuickAddWorld w;
    {
        // The inner block destroys this window before the next one is built, so what the second
        // window shows must have been kept outside the first.
        items::addItem2 window(*w.session, QStringLiteral("1"));
        window.Combo1->setCurrentIndex(0);
        window.Combo3->setCurrentIndex(1);
        window.Text2->setText(QStringLiteral("Cigarillo"));
        window.Text3->setText(QStringLiteral("20"));
        window.Text5->setText(QStringLiteral("1.25"));
        // Command1 saves the boxes and Command3 brings them back; clearing Text2 in between proves
        // that the text really was restored.
        window.Command1->click();
        window.Text2->clear();
        window.Command3->click();
        EXPECT_EQ(window.Text2->text(), QStringLiteral("Cigarillo"));
    }
    // A category defined before the saved one does not move the choice.
    w.main().insert(
        QStringLiteral("Sales_Categories"),
        {{QStringLiteral("Sales_Category"), 0}, {QStringLiteral("Category_Desc"), QStringLiteral("Zero")}});
    // Category 0 now comes ahead of code 1, so a remembered index 0 would pick the wrong entry.
    // The choice must be found again by its code.
    items::addItem2 again(*w.session, QStringLiteral("1"));
    EXPECT_EQ(again.Combo1->currentText(), QStringLiteral("01 : Cat"));
    EXPECT_EQ(again.Combo3->currentText(), QStringLiteral("2 : Cigars"));
    EXPECT_EQ(again.Text3->text(), QStringLiteral("20"));
    EXPECT_EQ(again.Text5->text(), QStringLiteral("1.25"));
    // Combo3 is left alone here, so the tax code 2 stored with the item can only come from the
    // saved choice.
    again.Text2->setText(QStringLiteral("Cigarillo"));
    again.Command2->click();
    EXPECT_EQ(items::loadItem(w.main(), 200001)->value(QStringLiteral("I_Field02")).toInt(), 2);
}

TEST(CounterQuickAddWindow, AFailedWriteIsToldAndLeavesNoItem)
{
    QuickAddWorld w;
    // The condition holds for any positive item number, so the history insert fails while
    // Inventory itself can still be written. The item count of 0 at the end shows that the two
    // writes stand or fall together.
    test::failWrites(w.main(), QStringLiteral("Inventory_History"), QStringLiteral("INSERT"),
                     QStringLiteral("NEW.Item_Number > 0"));
    items::addItem2 window(*w.session, QStringLiteral("5"));
    window.Text2->setText(QStringLiteral("Mints"));
    window.Command2->click();
    EXPECT_EQ(w.lastMessage(), QStringLiteral("Error adding item"));
    // Only the prefix is compared, since the rest of the title depends on the failure.
    EXPECT_TRUE(w.lastTitle().startsWith(QStringLiteral("Error: ")));
    EXPECT_EQ(window.result(), QDialog::Accepted); // closes either way
    EXPECT_EQ(w.items(), 0);
}

TEST(ItemInfoWindow, ChecksAsksAndStores)
{
    QuickAddWorld w;
    // The starting case count of 6 and price of 2 differ from the values stored at the end, so an
    // update that did nothing would be noticed.
    test::addItem(w, 4321,
                  {{QStringLiteral("Description"), QStringLiteral("Widget")},
                   {QStringLiteral("CaseCount"), 6},
                   {QStringLiteral("Price1"), 2}});
    common::WindowRegistry registry;
    items::registerQuickAddWindows(registry);
    // The window is fetched by its registered name with its argument and result types, which tests
    // the registration as well as the window.
    const auto edit = registry.dialog<std::int32_t, items::ItemInfoEntry>(QStringLiteral("itemInfo"));
    ASSERT_TRUE(edit);
    // This script runs while edit() below has the dialog open, so it must be set up before that
    // call. The cast to a reference throws if some other dialog appears.
    w.ui.onDialog([&](QObject& o) {
        auto& window = dynamic_cast<items::itemInfo&>(o);
        EXPECT_EQ(window.windowTitle(), QStringLiteral("4321"));
        EXPECT_EQ(window.txtPrice1->text(), QStringLiteral("2.00"));
        EXPECT_EQ(window.txtBaseCost->text(), QStringLiteral("0.000"));
        test::saveShot(window, QStringLiteral("itemInfo"));
        window.txtCaseCount->setText(QStringLiteral("-1"));
        window.Command1->click();
        EXPECT_EQ(w.lastMessage(), QStringLiteral("Invalid Case Count"));
        EXPECT_EQ(w.lastTitle(), QStringLiteral("Invalid Data"));
        // Both figures need rounding: a case count of 0.6 is stored as 1, where cutting it off
        // would give 0, and a price of 1.236 is stored as 1.24.
        window.txtCaseCount->setText(QStringLiteral("0.6"));
        window.txtPrice1->setText(QStringLiteral("1.236"));
        window.Command1->click(); // No (unscripted)
        EXPECT_EQ(w.lastMessage(), QStringLiteral("Data was NOT updated."));
        EXPECT_EQ(w.lastTitle(), QStringLiteral("Update Item"));
        EXPECT_EQ(window.result(), 0);
        // The answer has to be queued before the click, because the question is asked and answered
        // inside it. The earlier No left the window open, so the same entries can be submitted
        // again.
        w.ui.answer(Answer::Yes);
        window.Command1->click();
        return window.result();
    });
    const auto stored = edit(nullptr, *w.session, 4321);
    ASSERT_TRUE(stored);
    const auto row = items::loadItem(w.main(), 4321);
    EXPECT_EQ(row->value(QStringLiteral("CaseCount")).toInt(), 1);
    EXPECT_DOUBLE_EQ(row->value(QStringLiteral("Price1")).toDouble(), 1.24);
}

TEST(GridItemAddWindow, RefusesADuplicateUpcAndSavesTheRowOnClosing)
{
    QuickAddWorld w;
    // Item 1 owns UPC 777, which the test then tries to give to item 2.
    test::addItem(w, 1, {{QStringLiteral("UPC_Number"), QStringLiteral("777")}});
    test::addItem(w, 2, {{QStringLiteral("Description"), QStringLiteral("New")}});
    items::Q_ItemAdd window(*w.session, 2);
    ASSERT_TRUE(window.shows());
    EXPECT_EQ(window.DBGrid2->horizontalHeaderItem(3)->text(), QStringLiteral("UPC #"));
    test::saveShot(window, QStringLiteral("Q_ItemAdd"));
    // The leading zero must not hide the duplicate: 0777 counts as the stored 777.
    window.DBGrid2->item(0, 3)->setText(QStringLiteral("0777"));
    window.DBGrid2->item(0, 4)->setText(QStringLiteral("3.5"));
    window.cmdReturn->click();
    ASSERT_EQ(w.ui.messages().size(), 1U);
    EXPECT_EQ(w.lastMessage(),
              QStringLiteral("The UPC you have entered already exists.\r\nPlease enter a new UPC number"));
    EXPECT_EQ(w.lastTitle(), QStringLiteral("Duplicate UPC"));
    EXPECT_EQ(w.ui.messages().back().icon, Icon::Critical);
    EXPECT_EQ(window.result(), 0);
    // Only the UPC is corrected. The price typed before the refusal has to survive in the grid and
    // be saved along with it.
    window.DBGrid2->item(0, 3)->setText(QStringLiteral("888"));
    window.cmdReturn->click();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(test::itemField(w, 2, "Upc_Number").toString(), QStringLiteral("888"));
    EXPECT_DOUBLE_EQ(test::itemField(w, 2, "Price1").toDouble(), 3.5);

    // With this setting on, a new window for the same item reports that it is not to be shown.
    w.session->settings.selectionAccepted = true;
    items::Q_ItemAdd cancelled(*w.session, 2);
    EXPECT_FALSE(cancelled.shows());
}

TEST(GridItemAddWindow, TheGridsToolsEntryAddsAnItemAndShowsIt)
{
    QuickAddWorld w;
    items::Q_InvMaint grid(*w.session);
    auto* entry = grid.findChild<QAction*>(QStringLiteral("mnuAddItem"));
    ASSERT_TRUE(entry);
    // The two scripts are used in the order they are given: first the window that asks for the
    // number, then the row window for the item just added.
    w.ui.onDialog([](QObject& o) {
        auto& add = dynamic_cast<items::ItemAdd&>(o);
        add.cboAddItem->setEditText(QStringLiteral("300"));
        add.cmdOK->click();
        return add.result();
    });
    w.ui.onDialog([](QObject& o) {
        auto& row = dynamic_cast<items::Q_ItemAdd&>(o);
        EXPECT_EQ(row.DBGrid2->item(0, 0)->text(), QStringLiteral("300"));
        row.DBGrid2->item(0, 1)->setText(QStringLiteral("Fresh Item"));
        row.cmdReturn->click();
        return row.result();
    });
    // Both dialogs run inside this call, so the stored row can be read straight after it.
    entry->trigger();
    EXPECT_EQ(test::itemField(w, 300, "Description").toString(), QStringLiteral("Fresh Item"));
}

TEST(CatalogueQuickAddWindow, ScansLooksUpAndAddsOneAtATime)
{
    QuickAddWorld w;
    auto catalogue = test::makeCatalogue(w);
    // The ten digits here are the middle of the twelve-digit code scanned later, 0 1234567890 5,
    // without its first digit and its check digit. The lookup has to match the two.
    test::addProduct(*catalogue, QStringLiteral("1234567890"), QStringLiteral("Catalogue Gum"),
                     {{QStringLiteral("Pack"), 12}});
    test::addItem(w, 999,
                  {{QStringLiteral("UPC_Number"), QStringLiteral("555")},
                   {QStringLiteral("Description"), QStringLiteral("Known")}});
    // Leaves gaps at 1003 and 1004. Counting from 1000, this window fills the first free number
    // instead of going past the highest, so its two adds get 1003 and then 1004.
    for (std::int32_t n : {1001, 1002, 1005})
        test::addItem(w, n);
    catalogue.reset(); // the window opens the file itself
    items::additem window(*w.session);
    // A window that was never shown counts as hidden, so the isHidden() check after Escape needs
    // this.
    window.show();
    // Stands in for the question about the start number, so no dialog has to be scripted for it.
    window.askStart = [](std::int32_t current) {
        EXPECT_EQ(current, 200000);
        return std::optional<std::int32_t>(1000);
    };
    window.mnuChangeNum->trigger();
    EXPECT_EQ(window.Label6->text(), QStringLiteral("Start at: 1000"));
    EXPECT_TRUE(window.Frame3->isHidden());
    EXPECT_FALSE(window.mnuPaste->isEnabled());

    // A UPC already in the inventory is only reported, and the box is emptied for the next scan.
    window.Text1->setText(QStringLiteral("555"));
    window.Command3->click();
    EXPECT_EQ(w.lastMessage(), QStringLiteral("Item found: Known"));
    EXPECT_EQ(window.Text1->text(), QString());

    window.Text1->setText(QStringLiteral("012345678905"));
    window.Command3->click();
    EXPECT_FALSE(window.Frame3->isHidden());
    EXPECT_FALSE(window.Text1->isEnabled());
    EXPECT_EQ(window.Text2->text(), QStringLiteral("Catalogue Gum"));
    EXPECT_EQ(window.Text3->text(), QStringLiteral("12"));
    test::saveShot(window, QStringLiteral("additem"));
    // A pack is a whole number, and 2.5 ends up as 2. Cutting off and rounding half to even both
    // give 2, so this value does not tell them apart.
    window.Text3->setText(QStringLiteral("2.5"));
    // The entry is copied before Command2 adds the item and closes the frame. The copy is what the
    // paste further down brings back.
    window.mnuSaveItem->trigger();
    window.Command2->click();
    EXPECT_TRUE(window.Frame3->isHidden());
    EXPECT_EQ(test::itemField(w, 1003, "Pack").toInt(), 2);
    EXPECT_EQ(test::itemField(w, 1003, "Upc_Number").toString(), QStringLiteral("12345678905"));

    // This is the number of an existing item but not its UPC, which is 555. The lookup goes by
    // UPC, so it finds nothing and opens an entry.
    window.Text1->setText(QStringLiteral("999"));
    window.Command3->click();
    EXPECT_FALSE(window.Frame3->isHidden());
    // Escape would normally close a dialog; here it must drop the entry and leave the window open.
    QTest::keyClick(&window, Qt::Key_Escape); // "&Reset"
    EXPECT_TRUE(window.Frame3->isHidden());
    EXPECT_FALSE(window.isHidden());

    window.Text1->setText(QStringLiteral("0"));
    window.Command3->click();
    // Triggering a disabled action does nothing, so the filled boxes also prove that saving an
    // item enabled the paste.
    window.mnuPaste->trigger();
    EXPECT_EQ(window.Text2->text(), QStringLiteral("Catalogue Gum"));
    EXPECT_EQ(window.Text3->text(), QStringLiteral("2"));
    window.Command2->click();
    EXPECT_EQ(test::itemField(w, 1004, "Upc_Number").toString(), QStringLiteral("0"));
}

struct GridAddWorld : QuickAddWorld {
    // The base constructor has finished by the time this member is initialised, so the catalogue
    // is made in a world whose tables and settings are already in place.
    std::unique_ptr<db::Database> catalogue = test::makeCatalogue(*this);
    GridAddWorld()
    {
        for (int i = 0; i < 5; ++i)
            test::addProduct(*catalogue, QString::number(100 + i), QStringLiteral("Bar %1").arg(i),
                             {{QStringLiteral("Pack"), 1},
                              {QStringLiteral("Size"), QStringLiteral("2 oz")},
                              {QStringLiteral("Price1"), 1.5},
                              {QStringLiteral("BaseCost"), 1}});
        // The one product whose name lacks "bar", so the search cuts six rows to five. It also has
        // no pack or prices.
        test::addProduct(*catalogue, QStringLiteral("9"), QStringLiteral("Zinc"));
        catalogue.reset(); // the window opens the file itself
    }
};

TEST(CatalogueGridWindow, SearchSelectAndAddWithoutThePrompt)
{
    GridAddWorld w;
    // Unlike the scanning window, this one numbers on from the highest item: the five adds get
    // 200501 to 200505 although 200001 is free.
    test::addItem(w, 200500);
    items::addItemGrid window(*w.session);
    EXPECT_EQ(window.DBGrid1->rowCount(), 6);
    EXPECT_EQ(window.Label6->text(), QStringLiteral("Start at: 200000"));
    window.Command2->click();
    EXPECT_EQ(w.lastMessage(), QStringLiteral("No Items Have Been Selected"));
    // Typed in lower case to show that the search finds "Bar 0" to "Bar 4" regardless of case.
    window.Text1->setText(QStringLiteral("bar"));
    window.Command4->click();
    EXPECT_EQ(window.DBGrid1->rowCount(), 5);
    window.mnuSelectAll->trigger();
    test::saveShot(window, QStringLiteral("addItemGrid"));
    window.Check1->setChecked(false);
    w.ui.answer(Answer::Yes);
    window.Command2->click();
    EXPECT_EQ(w.lastMessage(), QStringLiteral("Process Complete ... Items Added: 5"));
    EXPECT_EQ(w.lastTitle(), QStringLiteral("Quick Add"));
    EXPECT_EQ(test::itemField(w, 200501, "Description").toString(), QStringLiteral("Bar 0"));
    EXPECT_EQ(test::itemField(w, 200505, "Sales_Category").toInt(), 10);
    // The selection is dropped after the run, so another click does not start with the same rows.
    EXPECT_TRUE(window.DBGrid1->selectionModel()->selectedRows().isEmpty());
}

TEST(CatalogueGridWindow, ANumberBeyondSixDigitsIsRefusedAndTheRunEnds)
{
    GridAddWorld w;
    // The next number would be 1000000, which has seven digits.
    test::addItem(w, 999999);
    items::addItemGrid window(*w.session);
    window.mnuSelectAll->trigger();
    w.ui.answer(Answer::Yes);
    window.Command2->click();
    const auto shown = w.ui.messages();
    // Six rows are selected but the refusal comes once: the run stops at the first item and goes
    // straight to the summary, instead of refusing each row in turn.
    ASSERT_EQ(shown.size(), 3U);
    EXPECT_EQ(shown[1].text, QStringLiteral("An item number must be 6 digits or less."));
    EXPECT_EQ(shown[1].title, QStringLiteral("Item Number Exceeds Max Length"));
    EXPECT_EQ(shown[2].text, QStringLiteral("Process Complete ... Items Added: 0"));
    EXPECT_EQ(w.items(), 1);
}

TEST(CatalogueGridWindow, ThePromptNumbersEachItemAndCancelEndsTheRun)
{
    GridAddWorld w;
    test::addItem(w, 42);
    items::addItemGrid window(*w.session);
    // With this checked, each selected item opens a prompt for its number instead of taking the
    // next one.
    window.mnuAssign->setChecked(true);
    window.mnuSelectAll->trigger();
    int asked = 0;
    w.ui.answer(Answer::Yes);
    w.ui.onDialog([&](QObject& o) {
        auto& prompt = dynamic_cast<items::addItemPrompt&>(o);
        ++asked;
        EXPECT_EQ(prompt.Text5->text(), QStringLiteral("1.50"));
        EXPECT_EQ(prompt.Text6->text(), QStringLiteral("1.00"));
        test::saveShot(prompt, QStringLiteral("addItemPrompt"));
        // Item 42 exists, so the prompt refuses it and stays open; 43 is then accepted in the same
        // prompt, which is why it counts as asked once.
        prompt.Text1->setText(QStringLiteral("42"));
        prompt.Command1->click();
        EXPECT_EQ(w.lastMessage(), QStringLiteral("This item number has been assigned"));
        EXPECT_EQ(w.lastTitle(), QStringLiteral("Duplicate Entry"));
        prompt.Text1->setText(QStringLiteral("43"));
        prompt.Command1->click();
        return prompt.result();
    });
    // Cancelling the second prompt ends the whole run. The other four selected rows are not asked
    // about, and the item added from the first prompt stays.
    w.ui.onDialog([&](QObject& o) {
        ++asked;
        auto& prompt = dynamic_cast<items::addItemPrompt&>(o);
        prompt.Command2->click();
        return prompt.result();
    });
    window.Command2->click();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(w.lastMessage(), QStringLiteral("Process Complete ... Items Added: 1"));
    EXPECT_EQ(w.lastTitle(), QStringLiteral("Quick Add"));
    EXPECT_EQ(w.items(), 2);
}

} // namespace
} // namespace kx
