/*
 * Checks the expanded prices of an item: how a price box rounds its text, and how the window
 * opened from the item screen adds, edits and deletes the item's single row. The window test runs
 * inside a dialog handler and compares the boxes and buttons with the database after each step.
 */
#include "items/ui/InvMaint.h"
#include "pricing/expanded_prices.h"
#include "pricing/ui/InvExpand.h"
#include "pricing/ui/pricing_windows.h"
#include "support/builders.h"
#include "support/test_world.h"

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace kx::pricing
{
namespace
{

// Counts rows in the table itself, so a second row for the same item would show up as 2.
int rowsOf(test::TestWorld& w, int item)
{
    return w.main()
        .scalar(QStringLiteral("SELECT COUNT(*) FROM Inventory_ExpandPrice WHERE Item_Number = :i"),
                {{QStringLiteral(":i"), item}})
        .toInt();
}

TEST(ExpandedPrices, APriceBoxShowsItsNumberRoundedToTheCent)
{
    // Text that is empty or not a number becomes 0, and trailing zeros are dropped, so 1.50 shows
    // as 1.5.
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {{"12.345", "12.35"}, {"1.50", "1.5"}, {"", "0"}, {"abc", "0"}, {"7", "7"}};
    for (const auto& c : cases)
        EXPECT_EQ(priceBoxText(QString::fromLatin1(c.typed)), QString::fromLatin1(c.shown)) << c.typed;
}

TEST(ExpandedPrices, TheItemScreenOpensTheTwoStatesForItsItem)
{
    test::TestWorld w;
    test::addItem(w.main(), 100, QStringLiteral("COLA 12OZ"));
    common::WindowRegistry registry;
    registerPricingWindows(registry);
    items::InvMaint screen(*w.session, &registry);
    ASSERT_TRUE(screen.showItem(100));
    w.ui.onDialog([&](QObject& d) {
        // A cast to a reference throws if another window opens, so nothing below runs on the wrong
        // type.
        auto& window = dynamic_cast<InvExpand&>(d);
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Expanded Pricing for: "));
        EXPECT_EQ(window.Label2->text(), QStringLiteral("COLA 12OZ"));
        // No row: only Add and Return.
        EXPECT_FALSE(window.Frame1->isEnabled());
        EXPECT_FALSE(window.cmdDelete->isEnabled());
        window.cmdAddNew->click();
        EXPECT_EQ(rowsOf(w, 100), 1);
        addExpandedPrices(w.main(), 100); // a second add keeps the one row
        EXPECT_EQ(rowsOf(w, 100), 1);
        EXPECT_TRUE(window.Frame1->isEnabled());
        EXPECT_FALSE(window.cmdAddNew->isEnabled());
        EXPECT_EQ(window.Text1[0]->text(), QStringLiteral("0"));

        // Price 10 typed with a letter and three decimals, then left.
        window.show();
        window.Text1[0]->setFocus();
        window.Text1[0]->clear();
        // The box discards the letter as it is typed but keeps the third decimal; rounding waits
        // until the box loses focus.
        QTest::keyClicks(window.Text1[0], QStringLiteral("12.3x45"));
        EXPECT_EQ(window.Text1[0]->text(), QStringLiteral("12.345"));
        // Sent directly to the box, so leaving it does not depend on the platform really moving
        // the focus.
        QFocusEvent left(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(window.Text1[0], &left);
        EXPECT_EQ(window.Text1[0]->text(), QStringLiteral("12.35"));
        // The rounded 12.35 is what gets stored, not the 12.345 that was typed.
        EXPECT_DOUBLE_EQ(
            w.main()
                .scalar(QStringLiteral("SELECT Price10 FROM Inventory_ExpandPrice WHERE Item_Number = 100"))
                .toDouble(),
            12.35);

        w.ui.answer(Answer::Yes);
        window.cmdDelete->click();
        EXPECT_EQ(w.ui.messages().back().text,
                  QStringLiteral("Are you sure that you want to delete expanded pricing for this item?"));
        EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Confirm Delete"));
        EXPECT_EQ(rowsOf(w, 100), 0);
        EXPECT_FALSE(window.Frame1->isEnabled());
        EXPECT_TRUE(window.cmdAddNew->isEnabled());
        return 0;
    });
    QAction* entry = screen.findChild<QAction*>(QStringLiteral("mnuExpanded"));
    ASSERT_TRUE(entry && entry->isEnabled());
    entry->trigger();
    // Shows that the window did open, without which the checks in the handler would have been
    // skipped unnoticed.
    EXPECT_EQ(w.ui.transcript().front().text, QStringLiteral("InvExpand"));
}

} // namespace
} // namespace kx::pricing
