/*
 * Checks the manual override of an item's average cost, from reading the typed amount to the saved
 * item and its log row. The override window only validates, asks and hands back a result; the item
 * screen puts the new cost in its box and writes it, with a row in Inventory_Override, when the
 * item is saved. The tests script the dialogs beforehand: answers and a dialog handler are set up
 * first, then the menu entry is triggered. Because the cost and the log row belong together, the
 * tests look at both after a save, a failed save and a refusal.
 */
#include "common/ui/window_registry.h"
#include "items/avg_cost_override.h"
#include "items/ui/InvMaint.h"
#include "items/ui/frmInventoryOverride.h"
#include "items/ui/item_windows.h"
#include "items_fixture.h"
#include "support/screenshots.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace kx
{
namespace
{

// There are two rounding steps: 1.23456 becomes 1.2346 and then 1.235. Text that is no number, and
// an empty box, give no value rather than zero. The shown text drops the zero before the point and
// puts the minus before the dollar sign, as in -$.500.
TEST(AvgCostOverride, TheTypedAmountIsReadToFourPlacesThenRoundedToMills)
{
    struct Case {
        const char* typed;
        std::optional<double> value;
        const char* shown;
    };
    for (const Case& c :
         {Case{"1.23456", 1.235, "$1.235"}, Case{"2.0004", 2, "$2.000"}, Case{"$3.25", 3.25, "$3.250"},
          Case{" -0.5 ", -0.5, "-$.500"}, Case{"0.5", 0.5, "$.500"}, Case{"12.345", 12.345, "$12.345"},
          Case{"1.00045", 1.0, "$1.000"}, // 1.0004 at four places, a half to even
          Case{"abc", std::nullopt, nullptr}, Case{"", std::nullopt, nullptr}}) {
        const auto v = items::overrideAmount(QString::fromLatin1(c.typed));
        ASSERT_EQ(v.has_value(), c.value.has_value()) << c.typed;
        // The assertion above has already matched this with the expectation, so an absent value is
        // a pass and there is nothing more to compare.
        if (!v) continue;
        EXPECT_DOUBLE_EQ(*v, *c.value) << c.typed;
        EXPECT_EQ(items::millsText(*v), QString::fromLatin1(c.shown)) << c.typed;
    }
}

// A world with one item and a signed-on user whose values the log row must later repeat: pack 24,
// old cost 0.5, user 7.
struct OverrideWorld : test::TestWorld {
    OverrideWorld()
    {
        test::addItem(*this, 123, {{QStringLiteral("Pack"), 24}, {QStringLiteral("AvgCost"), 0.5}});
        session->settings.useAvgCost = true;
        session->settings.signedOnUserNumber = 7;
        // The item screen is given this registry, so the windows must be registered before the
        // menu entry is used.
        items::registerItemWindows(registry);
    }
    int logRows() { return main().scalar(QStringLiteral("SELECT COUNT(*) FROM Inventory_Override")).toInt(); }
    // Types the new value, presses "Update" and answers the question; what the window answered.
    void overrideWith(const QString& typed, std::vector<Answer> answers, bool cancelAfter = false)
    {
        // The answers are queued first because the question comes up inside the click on Command1.
        for (Answer a : answers)
            ui.answer(a);
        // The handler runs later, when the window opens, so it captures its values by copy; the
        // parameters are gone by then.
        ui.onDialog([=](QObject& d) {
            auto& window = dynamic_cast<items::frmInventoryOverride&>(d);
            window.Text2->setText(typed);
            window.Command1->click();
            // After a No the window stays open without a result, so a test that refuses must also
            // leave it through Command2.
            if (cancelAfter && !window.result()) window.Command2->click();
            return window.result() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
    }
    common::WindowRegistry registry;
};

TEST(AvgCostOverride, TheWindowRefusesLettersAndAsksWithBothValues)
{
    OverrideWorld w;
    const items::AvgCostOverrideInput in =
        items::avgCostOverrideInput(QStringLiteral("123"), QStringLiteral("0.5"));
    items::frmInventoryOverride window(*w.session, in);
    EXPECT_EQ(window.Text1->text(), QStringLiteral("$.500"));
    EXPECT_EQ(window.Text2->text(), QStringLiteral("$.500"));
    test::saveShot(window, QStringLiteral("frmInventoryOverride"));
    window.Text2->setText(QStringLiteral("abc"));
    window.Command1->click();
    window.Text2->setText(QStringLiteral("1.23456"));
    // Queued just before the second click: the entry "abc" is turned down with a message and never
    // reaches the question.
    w.ui.answer(Answer::No);
    window.Command1->click();
    EXPECT_FALSE(window.result()) << "No keeps the window open with no answer";
    // Two messages after two clicks: one refusal and one question.
    const auto shown = w.ui.messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, QStringLiteral("Invalid amount"));
    EXPECT_EQ(shown[0].title, QStringLiteral("Inventory Override"));
    EXPECT_EQ(shown[1].text,
              QStringLiteral("Old Value: $.500\r\nNew Value: $1.235\r\n\r\nOK to update item ?"));
    EXPECT_EQ(shown[1].title, QStringLiteral("Confirm Changes"));
    EXPECT_EQ(shown[1].buttons, Buttons::YesNo);
    w.ui.answer(Answer::Yes);
    window.Command1->click();
    ASSERT_TRUE(window.result());
    // The result carries the new cost both as display text and as a number, already rounded to
    // mills.
    EXPECT_EQ(window.result()->newValue, QStringLiteral("$1.235"));
    EXPECT_DOUBLE_EQ(window.result()->valueBefore, 0.5);
    EXPECT_DOUBLE_EQ(window.result()->valueAfter, 1.235);
    EXPECT_EQ(w.logRows(), 0) << "the window itself writes nothing";
}

TEST(AvgCostOverride, TheItemScreenSavesTheCostAndItsLogRowTogether)
{
    OverrideWorld w;
    {
        // The inner block destroys the screen before the database is read, so the checks below see
        // what was stored and not what the screen holds.
        items::InvMaint screen(*w.session, &w.registry);
        ASSERT_TRUE(screen.mnuOverrideAvg->isEnabled());
        w.overrideWith(QStringLiteral("1.23456"), {Answer::Yes});
        screen.mnuOverrideAvg->trigger();
        // The box already shows the new cost here, but it is still an unsaved edit.
        EXPECT_EQ(screen.box(QStringLiteral("AvgCost"))->text(), QStringLiteral("$1.235"));
        EXPECT_EQ(w.logRows(), 0) << "nothing before the item is saved";
        ASSERT_TRUE(screen.saveRecord());
    }
    EXPECT_DOUBLE_EQ(test::itemField(w, 123, "AvgCost").toDouble(), 1.235);
    const auto row = w.main().first(QStringLiteral("SELECT * FROM Inventory_Override"));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->value(QStringLiteral("Item_Number")).toInt(), 123);
    EXPECT_EQ(row->value(QStringLiteral("Code")).toInt(), 0);
    EXPECT_DOUBLE_EQ(row->value(QStringLiteral("Value_Before")).toDouble(), 0.5);
    EXPECT_DOUBLE_EQ(row->value(QStringLiteral("Value_After")).toDouble(), 1.235);
    EXPECT_EQ(row->value(QStringLiteral("User_Number")).toInt(), 7);
    EXPECT_EQ(row->value(QStringLiteral("Pack")).toInt(), 24);
    EXPECT_FALSE(row->value(QStringLiteral("Control_Date")).isNull());
    EXPECT_EQ(w.logRows(), 1);
}

TEST(AvgCostOverride, AnItemSaveThatFailsLeavesNoLogRow)
{
    OverrideWorld w;
    items::InvMaint screen(*w.session, &w.registry);
    w.overrideWith(QStringLiteral("2"), {Answer::Yes});
    screen.mnuOverrideAvg->trigger();
    // Set up only after the override was accepted, so the failure strikes the item's UPDATE during
    // the save. The condition limits it to item 123.
    test::failWrites(w.main(), QStringLiteral("Inventory"), QStringLiteral("UPDATE"),
                     QStringLiteral("OLD.Item_Number = 123"));
    EXPECT_THROW(screen.saveRecord(), Error);
    // Neither half may survive alone: no log row, and the stored cost is still 0.5.
    EXPECT_EQ(w.logRows(), 0);
    EXPECT_DOUBLE_EQ(test::itemField(w, 123, "AvgCost").toDouble(), 0.5);
}

TEST(AvgCostOverride, NoAtTheQuestionChangesNothing)
{
    OverrideWorld w;
    {
        items::InvMaint screen(*w.session, &w.registry);
        const QString before = screen.box(QStringLiteral("AvgCost"))->text();
        w.overrideWith(QStringLiteral("3"), {Answer::No}, true);
        screen.mnuOverrideAvg->trigger();
        EXPECT_EQ(screen.box(QStringLiteral("AvgCost"))->text(), before);
        // The save matters here: it would write the log row if the refused override had left
        // anything pending.
        screen.saveRecord();
    }
    EXPECT_EQ(w.logRows(), 0);
    EXPECT_DOUBLE_EQ(test::itemField(w, 123, "AvgCost").toDouble(), 0.5);
}

} // namespace
} // namespace kx
