/*
 * Checks the general ledger accounts of an item from the stored row up to the item screen. The
 * first tests cover the mapping between special codes and list positions and the functions that
 * read and write the row. The window tests then click through InvGL, with a stub in the window
 * registry in place of the account picker, and the last one opens it from the item screen's menu.
 * The accounts go to the database, while the chosen code comes back through the window's result
 * and is left to the caller to store.
 */
#include "common/ui/window_registry.h"
#include "items/item_side_records.h"
#include "items/ui/InvGL.h"
#include "items/ui/InvMaint.h"
#include "items/ui/item_windows.h"
#include "items_fixture.h"

#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace kx
{
namespace
{

TEST(ItemGl, SpecialCodesMapToListPositionsAndBack)
{
    struct Case {
        const char* code;
        int position;
    };
    // Codes are matched by value and not by spelling: " 99" gives 3 and "70.0" gives 1. Unknown,
    // empty or non-numeric codes all fall to position 0.
    for (const Case& c : {Case{"70", 1}, Case{"71", 2}, Case{" 99", 3}, Case{"72", 0}, Case{"", 0},
                          Case{"abc", 0}, Case{"70.0", 1}})
        EXPECT_EQ(items::specialCodePosition(QString::fromLatin1(c.code)), c.position) << c.code;
    // Position 0 stands for no selection and has no code, so an unknown code such as "72" does not
    // survive the way there and back.
    EXPECT_FALSE(items::specialCodeOfPosition(0));
    EXPECT_EQ(items::specialCodeOfPosition(2), QStringLiteral("71"));
    EXPECT_EQ(items::specialCodeEntries().at(1), QStringLiteral("70 - % Charge On Total"));
}

TEST(ItemGl, AddKeepsAnExistingRowAndTheIndexAllowsOneRowPerItem)
{
    test::TestWorld w;
    // The name is stored trimmed, as "Sales", and the second add leaves that row alone; only
    // saveItemGlAccounts overwrites.
    items::addItemGlAccounts(w.main(), 5, {QStringLiteral(" Sales "), {}, {}, {}});
    items::addItemGlAccounts(w.main(), 5, {QStringLiteral("Other"), {}, {}, {}});
    EXPECT_EQ(items::itemGlAccounts(w.main(), 5),
              (items::ItemGlAccounts{QStringLiteral("Sales"), {}, {}, {}}));
    EXPECT_THROW(w.main().insert(QStringLiteral("Inventory_GL"), {{QStringLiteral("Item_Number"), 5}}),
                 Error);
    items::saveItemGlAccounts(w.main(), 5, {{}, {}, {}, QStringLiteral("Purchases:Freight")});
    EXPECT_EQ(items::itemGlAccounts(w.main(), 5)->purchases, QStringLiteral("Purchases:Freight"));
    items::deleteItemGlAccounts(w.main(), 5);
    // No row reads as an empty optional, which is different from a row whose four accounts are
    // blank.
    EXPECT_FALSE(items::itemGlAccounts(w.main(), 5));
}

TEST(ItemGlWindow, OpensOnTheItemsCodeAndNoSelectionKeepsIt)
{
    test::TestWorld w;
    items::InvGL window(
        *w.session, {5, QStringLiteral("SURCHARGE"), QStringLiteral("EA"), QStringLiteral("70")}, nullptr);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Special GL Account(s) for: 5 SURCHARGE EA"));
    EXPECT_EQ(window.cboSpecial->currentText(), QStringLiteral("70 - % Charge On Total"));
    EXPECT_FALSE(window.Frame1->isEnabled());
    EXPECT_FALSE(window.cmdDelete->isEnabled());
    window.cmdAdd->click();
    EXPECT_TRUE(window.Frame1->isEnabled());
    EXPECT_FALSE(window.cmdAdd->isEnabled());
    // Add stores a blank row at once, before any account is typed; the typed account is saved on
    // Exit.
    EXPECT_EQ(items::itemGlAccounts(w.main(), 5), items::ItemGlAccounts{});
    window.txtAccount[0]->setText(QStringLiteral("Sales:Fees"));
    window.cboSpecial->setCurrentIndex(0);
    window.cmdExit->click();
    EXPECT_FALSE(window.result().specialCode) << "no special selection leaves the code as it is";
    EXPECT_EQ(items::itemGlAccounts(w.main(), 5)->sales, QStringLiteral("Sales:Fees")) << "saved on closing";
}

TEST(ItemGlWindow, DeleteAsksAndSetNeedsTheAccountList)
{
    test::TestWorld w;
    items::addItemGlAccounts(w.main(), 5, {QStringLiteral("Sales:Fees"), {}, {}, {}});
    common::WindowRegistry registry;
    // The stub returns the text it was given, which shows which account box asked: the second Set
    // button passes "INV".
    registry.addDialog<items::GlSelectInput, QString>(
        QStringLiteral("GL_Select"), [](QWidget*, Session&, const items::GlSelectInput& in) {
            return std::optional<QString>(QStringLiteral("Picked ") + in.fromWhere);
        });
    items::InvGL window(*w.session, {5, {}, {}, {}}, &registry);
    window.cmdSet[1]->click();
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text,
              QStringLiteral("Please load (or reload) GL Account List From Quick Books"));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Account Assign"));
    EXPECT_EQ(window.txtAccount[1]->text(), QString());
    // An empty file is enough to get past the message, so it is the presence of the list that
    // counts here and not its content.
    QFile list(w.dataFolder() + QStringLiteral("gl_list.txt"));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.close();
    window.cmdSet[1]->click();
    EXPECT_EQ(window.txtAccount[1]->text(), QStringLiteral("Picked INV"));
    // Each answer is queued before its click, because the question is asked while the click is
    // being handled. No must leave the row in place.
    w.ui.answer(Answer::No);
    window.cmdDelete->click();
    EXPECT_TRUE(items::itemGlAccounts(w.main(), 5));
    w.ui.answer(Answer::Yes);
    window.cmdDelete->click();
    EXPECT_FALSE(items::itemGlAccounts(w.main(), 5));
    EXPECT_TRUE(window.cmdAdd->isEnabled());
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Confirm Delete"));
}

TEST(ItemGlWindow, TheItemScreenEntryWritesTheChosenCodeBack)
{
    test::TestWorld w;
    test::addItem(w, 5, {{QStringLiteral("Description"), QStringLiteral("SURCHARGE")}});
    common::WindowRegistry registry;
    items::registerItemWindows(registry);
    items::InvMaint screen(*w.session, &registry);
    auto* entry = screen.findChild<QAction*>(QStringLiteral("mnuSpecialGL"));
    ASSERT_TRUE(entry && entry->isEnabled());
    // Has to be set before the trigger, which opens the dialog and returns only once it is done.
    w.ui.onDialog([](QObject& d) {
        auto& gl = dynamic_cast<items::InvGL&>(d);
        // Position 3 is code 99, the value expected in the Vendor_ItemNumber box, where the screen
        // keeps the special code.
        gl.cboSpecial->setCurrentIndex(3);
        gl.cmdExit->click();
        return gl.result().specialCode ? 1 : 0;
    });
    entry->trigger();
    EXPECT_EQ(screen.box(QStringLiteral("Vendor_ItemNumber"))->text(), QStringLiteral("99"));
}

} // namespace
} // namespace kx
