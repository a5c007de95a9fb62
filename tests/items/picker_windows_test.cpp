/*
 * Drives the item lookup and picker windows through their widgets and checks what the calling
 * screen or function gets back. A test queues its dialog answers with w.ui.onDialog before it
 * triggers the action; when a dialog opens, the handler runs inside it, types and clicks, and
 * returns the dialog's result. Handlers are used in the order they were queued, so an action that
 * opens two dialogs needs two, in opening order. Message boxes are collected by the same w.ui and
 * compared afterwards through messages().
 */
#include "common/ui/alphaPrompt.h"
#include "common/ui/window_registry.h"
#include "items/item_side_records.h"
#include "items/ui/InvLookup.h"
#include "items/ui/InvLookupItem.h"
#include "items/ui/InvLookupn.h"
#include "items/ui/InvMaint.h"
#include "items/ui/itemInput.h"
#include "items/ui/item_windows.h"
#include "items/ui/promo_lookup.h"
#include "items/ui/upcAliasAdd.h"
#include "items_fixture.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace kx
{
namespace
{

// Four items whose description order is the exact reverse of their number order: APPLE 40, CAN
// OPENER 30, CANDY BAR 20, ZEBRA GUM 12. The row indexes used below rest on this, because a list
// sorted by number would put other items in those rows. CAN OPENER precedes CANDY BAR because a
// space sorts before a letter.
struct PickerWorld : test::TestWorld {
    PickerWorld()
    {
        for (auto [n, d] : std::vector<std::pair<int, const char*>>{
                 {12, "ZEBRA GUM"}, {20, "CANDY BAR"}, {30, "CAN OPENER"}, {40, "APPLE"}})
            test::addItem(*this, n, {{QStringLiteral("Description"), QString::fromLatin1(d)}});
        items::registerItemWindows(registry);
    }
    common::WindowRegistry registry;
};

// findChild matches both the type and the object name and gives null otherwise, so the names
// passed here must be the ones the window sets on its widgets.
template <typename T> T* child(QObject& d, const char* name)
{
    return d.findChild<T*>(QString::fromLatin1(name));
}

// Two dialogs open in turn: the prompt for the text, then the list of matches. The lower-case
// "can" still finds both upper-case descriptions.
TEST(PickerWindows, ItemScreenAlphaLookupMovesTheScreenAsTheUserBrowses)
{
    PickerWorld w;
    w.session->settings.lookupMode = 1;
    // Declared after the world, so it is destroyed first, while the session and the registry it
    // was given still exist.
    items::InvMaint screen(*w.session, &w.registry);
    ASSERT_TRUE(screen.mnuAlpha->isEnabled());
    // Starts empty, so the comparison with 30 also fails if the second handler never ran.
    std::optional<std::int32_t> onOpening;
    w.ui.onDialog([](QObject& d) {
        child<QLineEdit>(d, "Text1")->setText(QStringLiteral("can"));
        child<QPushButton>(d, "Command1")->click();
        return 1;
    });
    w.ui.onDialog([&](QObject& d) {
        auto& list = dynamic_cast<items::InvLookup&>(d);
        // Read before the row changes: the list has already moved the screen to its first row, CAN
        // OPENER. Row 1 is CANDY BAR, which gives the 20 checked at the end.
        onOpening = screen.currentItem();
        EXPECT_EQ(list.DBList1->count(), 2);
        list.DBList1->setCurrentRow(1);
        list.Command1->click();
        return list.result();
    });
    screen.mnuAlpha->trigger();
    EXPECT_EQ(onOpening, 30) << "the screen moves to the first of the list as it is shown";
    EXPECT_EQ(screen.currentItem(), 20);
    EXPECT_EQ(w.session->settings.lookupItemNumber, 20);
    EXPECT_TRUE(w.ui.messages().empty());
}

TEST(PickerWindows, AlphaLookupWithoutMatchSaysSo)
{
    PickerWorld w;
    w.session->settings.lookupMode = 1;
    w.session->settings.alphaPattern = QStringLiteral("QQ");
    // With the pattern already in the settings no prompt is needed, and no dialog handler is
    // queued. An empty result brings one message and a false answer instead of an empty list.
    EXPECT_FALSE(items::InvLookup::run(*w.session, nullptr, {}));
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("No records were found matching your criteria"));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Alpha Lookup"));
}

// One dialog takes two attempts. "12a" is refused with a message while the dialog stays open, then
// the same dialog is switched to UPC search and finds item 50.
TEST(PickerWindows, NumericLookupStaysOpenOnARefusalAndShowsTheItemFound)
{
    PickerWorld w;
    // The code 777 is stored in RetailUPC alone, so the hit has to come from that column; the
    // "Pack UPC = 777" message tells the user which kind of code matched.
    test::addItem(w, 50,
                  {{QStringLiteral("Description"), QStringLiteral("PACKED")},
                   {QStringLiteral("RetailUPC"), QStringLiteral("777")}});
    items::InvMaint screen(*w.session, &w.registry);
    w.ui.onDialog([&](QObject& d) {
        auto& dialog = dynamic_cast<items::InvLookupn&>(d);
        dialog.txtInput->setText(QStringLiteral("12a"));
        dialog.cmdOK->click();
        EXPECT_FALSE(dialog.found());
        dialog.Option2->setChecked(true);
        EXPECT_EQ(dialog.Label2->text(), QStringLiteral("UPC Number"));
        dialog.txtInput->setText(QStringLiteral("777"));
        dialog.cmdOK->click();
        return dialog.result();
    });
    screen.mnuNumeric->trigger();
    EXPECT_EQ(screen.currentItem(), 50);
    const auto shown = w.ui.messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, QStringLiteral("Please enter a number"));
    EXPECT_EQ(shown[0].title, QStringLiteral("Non-Numeric Data"));
    EXPECT_EQ(shown[1].text, QStringLiteral("Pack UPC = 777"));
    EXPECT_EQ(shown[1].title, QStringLiteral("UPC Number Lookup"));
}

// The picker and its caller meet through names: the entry box Text1 holds the search text and
// receives the chosen number, and the dynamic property alphaItem says whether an item was chosen.
// Renaming either on one side breaks the link without a compile error.
TEST(PickerWindows, ItemSelectionThroughTheRegistryAnswersThePrebookWindow)
{
    PickerWorld w;
    w.session->settings.alphaPattern = QStringLiteral("CAN");
    for (bool choose : {true, false}) {
        QWidget prebook;
        prebook.setObjectName(QStringLiteral("frmPrebook"));
        prebook.setProperty("fromWhere", QStringLiteral("prebooks"));
        auto* entry = new QLineEdit(QStringLiteral("can"), &prebook);
        entry->setObjectName(QStringLiteral("Text1"));
        // A non-empty start value, so an empty string afterwards proves that the handler ran and
        // saw a cleared box.
        QString whileOpen = QStringLiteral("unset");
        w.ui.onDialog([&](QObject& d) {
            auto& picker = dynamic_cast<items::InvLookupItem&>(d);
            whileOpen = entry->text();
            if (!choose) {
                picker.cmdCancel->click();
                return 0;
            }
            picker.DBList1->setCurrentRow(1);
            picker.cmdOK->click();
            return 1;
        });
        w.registry.handler(QStringLiteral("InvLookupItem"))(&prebook, *w.session);
        EXPECT_EQ(whileOpen, QString()) << "the entry box is empty while the picker is open";
        // Choosing row 1, CANDY BAR, puts its number 20 into the box. Cancelling leaves the box
        // empty: the typed "can" is not put back.
        EXPECT_EQ(entry->text(), choose ? QStringLiteral("20") : QString());
        EXPECT_EQ(prebook.property("alphaItem").toBool(), choose);
    }
}

// The dialog object is built first and the handler works on it directly, ignoring its argument.
// Bad input is reported while the list stays open, so one handler can go through several refusals
// before the valid choice.
TEST(PickerWindows, FKeyListChoosesByRowNumber)
{
    PickerWorld w;
    items::itemInput list(*w.session);
    w.ui.onDialog([&](QObject&) {
        list.Text1->setText(QStringLiteral("zz"));
        QTest::keyClick(list.Text1, Qt::Key_Return);
        EXPECT_TRUE(list.selectMode);
        // rows counts from 0, so rows[4] is the fifth. isHidden reports the widget's own hidden
        // flag and does not depend on its parent being visible.
        EXPECT_TRUE(list.rows[4].desc->isHidden()) << "four items: the rows from the fifth on are hidden";
        QTest::keyClick(list.Text2, Qt::Key_F5);
        list.Text2->setText(QStringLiteral("13"));
        QTest::keyClick(list.Text2, Qt::Key_Return);
        EXPECT_EQ(list.Text2->text(), QString());
        // The fraction is cut, not rounded: 3.7 gives row 3, item 20. Rounding would give row 4,
        // ZEBRA GUM, item 12.
        list.Text2->setText(QStringLiteral("3.7"));
        QTest::keyClick(list.Text2, Qt::Key_Return);
        return list.result();
    });
    EXPECT_EQ(list.choose(), 20) << "APPLE, CAN OPENER, CANDY BAR: row 3";
    std::vector<std::pair<QString, QString>> shown;
    for (const auto& m : w.ui.messages())
        shown.push_back({m.text, m.title});
    const std::vector<std::pair<QString, QString>> expected = {
        {QStringLiteral("No match was found."), QStringLiteral("No Match")},
        {QStringLiteral("Invalid choice."), QStringLiteral("Invalid Selection")},
        {QStringLiteral("Invalid entry"), QStringLiteral("Invalid entry")}};
    EXPECT_EQ(shown, expected);
}

// The list shows the promotion number padded to six digits, while the answer carries the plain
// number 45 and the description without the padding.
TEST(PickerWindows, PromotionPickerAnswersTheCustomerItemPromotions)
{
    PickerWorld w;
    w.main().insert(QStringLiteral("Promotion_Definitions"),
                    {{QStringLiteral("Promo_Number"), 45},
                     {QStringLiteral("Promo_Description"), QStringLiteral("SPRING DEAL")}});
    w.ui.onDialog([](QObject& d) {
        auto& p = dynamic_cast<items::promo_lookup&>(d);
        EXPECT_EQ(p.List1->item(0)->text(), QStringLiteral("SPRING DEAL: 000045"));
        // No row is selected by the handler, yet the answer is the promotion in the first row.
        p.Command1->click();
        return 1;
    });
    const auto answer = items::promo_lookup::run(*w.session, nullptr, {QStringLiteral("SPECIALXI")});
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->number, 45);
    EXPECT_EQ(answer->description, QStringLiteral("SPRING DEAL"));

    w.main().execute(QStringLiteral("DELETE FROM Promotion_Definitions"));
    // With the table emptied the window still opens, so a handler is needed here too, but its
    // button is disabled and the answer is empty.
    w.ui.onDialog([](QObject& d) {
        EXPECT_FALSE(dynamic_cast<items::promo_lookup&>(d).Command1->isEnabled());
        return 0;
    });
    EXPECT_FALSE(items::promo_lookup::run(*w.session, nullptr, {QStringLiteral("SPECIALXI")}));
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("No promotion definitions were found."));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Promo Definitions"));
}

// The codes are compared in stored form, without blanks or leading zeros. A refused code keeps its
// text in the box for correction; an accepted one clears the box and appears in the grid.
TEST(PickerWindows, AdditionalUpcsRefuseLettersAndCodesOfOtherItems)
{
    PickerWorld w;
    items::addUpcAlias(w.main(), 12, QStringLiteral("555"), items::UpcStatus::Primary);
    items::upcAliasAdd window(*w.session, {20});
    window.Text1->setText(QStringLiteral("12a"));
    window.cmdAdd->click();
    // Becomes 555, which item 12 already holds, so the add for item 20 is refused with the title
    // "Error 3022".
    window.Text1->setText(QStringLiteral(" 0555 "));
    window.cmdAdd->click();
    EXPECT_EQ(window.Text1->text(), QStringLiteral(" 0555 ")) << "the box keeps its text";
    window.Option2->setChecked(true);
    window.Text1->setText(QStringLiteral("  012345678905 "));
    window.cmdAdd->click();
    EXPECT_EQ(window.Text1->text(), QString());
    ASSERT_EQ(window.DBGrid1->rowCount(), 1);
    EXPECT_EQ(window.DBGrid1->item(0, 0)->text(), QStringLiteral("12345678905"));
    EXPECT_EQ(window.DBGrid1->item(0, 2)->text(), QStringLiteral("CASE"));
    const auto shown = w.ui.messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, QStringLiteral("Please enter a Numeric UPC number"));
    EXPECT_EQ(shown[0].title, QStringLiteral("Invalid Entry"));
    EXPECT_EQ(shown[1].title, QStringLiteral("Error 3022"));
    // Two rows: the 555 of item 12 and the new code. Neither refused entry left one behind.
    EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Inventory_UPC_Alias")).toInt(), 2);
}

TEST(PickerWindows, ItemScreenSideRecordEntriesAreWired)
{
    PickerWorld w;
    items::InvMaint screen(*w.session, &w.registry);
    for (const char* name : {"mnuAlpha", "mnuRepeatAlpha", "mnuNumeric", "mnuSubstitutes", "mnuExtMessage"}) {
        const auto* a = screen.findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_TRUE(a) << name;
        // The repeat entry has to exist, but its enabled state is left open, as no lookup has run
        // on this screen yet.
        if (QLatin1String(name) != QLatin1String("mnuRepeatAlpha")) { EXPECT_TRUE(a->isEnabled()) << name; }
    }
    EXPECT_TRUE(screen.cmdAddUpcs->isEnabled());
}

} // namespace
} // namespace kx
