/*
 * Runs the open promotion command of the order entry window from end to end with scripted dialogs.
 * The command asks for a line number, then offers the promotions, and the test reads the result
 * back from the order line in the database.
 */
#include "common/ui/MyInputBox.h"
#include "orders/order_lines.h"
#include "orders/order_repository.h"
#include "orderscreen/ui/frmOrderEntry.h"
#include "orderscreen/ui/order_windows.h"
#include "pricing/ui/open_promotion_windows.h"
#include "support/builders.h"
#include "support/test_world.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace kx::orderscreen
{
namespace
{

// Reads the stored row rather than the window's state. The query names no line, which is enough
// because the order has only one. If the row is missing the list is empty and the comparison
// fails.
QVariantList linePromotion(test::TestWorld& w)
{
    const auto row = w.main().first(
        QStringLiteral("SELECT Promo_Number, Promotion FROM Order_Detail WHERE Order_Number = 1042"));
    return row ? row->values() : QVariantList{};
}

TEST(OpenStockPromotionLine, TheChosenPromotionGoesOnTheNamedLineAndNoneChangesNothing)
{
    test::TestWorld w;
    // The line sells item 10, so the 42 expected on it at the end can only come from this
    // promotion row.
    w.main().insert(QStringLiteral("Inventory_OpenPromo"),
                    {{QStringLiteral("Item_Number"), 42},
                     {QStringLiteral("OpenPromotion"), QStringLiteral("COLA OPEN STOCK")}});
    test::addItem(w.main(), 10, QStringLiteral("COLA"));
    test::addOrder(w.main(), 1042, 7);
    // The line starts with a promotion of its own, so that leaving it alone can be told from
    // clearing it.
    test::addOrderLine(
        w.main(), 1042, 1, 10, 2,
        {{QStringLiteral("Promo_Number"), 5}, {QStringLiteral("Promotion"), QStringLiteral("OLD")}});
    common::WindowRegistry registry;
    // Must come before openRegistered, which finds the window by its name in this registry.
    registerOrderWindows(registry);
    frmOrderEntry window(*w.session, &registry);
    window.context().order.currentOrder = 1042;
    // The result is dereferenced unchecked, so the order has to be stored first.
    window.context().order.header = *orders::OrderRepository(w.main()).load(1042);
    orders::setOrderDetail(window.context(), w.session->settings, orders::LineView::All, true);

    // The handlers are queued before the command runs, in the order the dialogs open. A different
    // dialog makes the reference cast throw.
    const auto promote = [&](int choice) {
        w.ui.onDialog([](QObject& d) {
            auto& box = dynamic_cast<common::MyInputBox&>(d);
            box.Text1->setText(QStringLiteral("1"));
            box.Command1->click();
            return 1;
        });
        w.ui.onDialog([choice](QObject& d) {
            auto& dialog = dynamic_cast<pricing::OpenPromo&>(d);
            dialog.Combo2->setCurrentIndex(choice);
            dialog.Command1->click();
            return 1;
        });
        window.openRegistered(QStringLiteral("mnuOpenPromo"));
    };
    promote(0); // "None"
    EXPECT_EQ(linePromotion(w), (QVariantList{5, QStringLiteral("OLD")}));
    // Index 1 is the first real promotion, after "None".
    promote(1);
    EXPECT_EQ(linePromotion(w), (QVariantList{42, QStringLiteral("COLA OPEN STOCK")}));
    EXPECT_EQ(w.ui.unscripted(), 0);
}

} // namespace
} // namespace kx::orderscreen
