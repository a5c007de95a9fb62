/*
 * Recalls a purchase order on the entry screen, clicks Command4 and checks the figures in the
 * totals dialog that opens. The order is written to the test database before the recall, and a
 * window registry, filled before the screen is built, connects the screen to a dialog of the
 * invoicing side. A scripted handler copies the figures while the dialog is up, so the comparison
 * runs on plain texts after the click returns.
 */
#include "app/po_screen_fixture.h"
#include "app/ui/po_order_totals.h"
#include "invoicing/ui/oSubtotal.h"
#include "purchasing/po_repository.h"
#include "purchasing/ui/PORecall.h"
#include "purchasing/ui/frmPOEntry.h"
#include "support/builders.h"
#include "support/test_world.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace kx
{
namespace
{

using invoicing::TotalsFigure;

TEST(POOrderTotals, TheSubtotalsButtonShowsThePOsPiecesCartonsAndMerchandise)
{
    test::TestWorld w;
    test::addVendor(w.main(), 12, QStringLiteral("ACME SUPPLY"));
    test::addItem(w.main(), 100, QStringLiteral("SMOKES"), {{QStringLiteral("Sales_Category"), 1}});
    test::addItem(w.main(), 101, QStringLiteral("COLA"), {{QStringLiteral("Sales_Category"), 4}});
    purchasing::POHeader h;
    h.PO_Number = 1240;
    h.Primary_Vendor = 12;
    purchasing::addPOHeader(w.main(), h);
    const std::pair<int, double> lines[] = {{100, 3}, {101, 2}};
    int line = 0;
    for (const auto& [item, ordered] : lines)
        w.main().insert(QStringLiteral("PO_Detail"), {{QStringLiteral("PO_Number"), 1240},
                                                      {QStringLiteral("Line_Number"), ++line},
                                                      {QStringLiteral("Item_Number"), item},
                                                      {QStringLiteral("Quantity_Ordered"), ordered},
                                                      {QStringLiteral("Pack"), 10},
                                                      {QStringLiteral("Cost"), 1.25}});
    common::WindowRegistry registry;
    app::registerPOOrderTotals(registry);
    purchasing::frmPOEntry screen(*w.session, &registry);
    test::recallFirstPO(w.ui, screen);
    // A click on a disabled button does nothing in Qt, so the test stops here rather than at an
    // empty list of figures further down.
    ASSERT_TRUE(screen.Command4->isEnabled());
    std::vector<QString> shown;
    w.ui.onDialog([&](QObject& d) {
        auto& s = static_cast<invoicing::oSubtotal&>(d);
        for (TotalsFigure f : {TotalsFigure::Pieces, TotalsFigure::Cartons, TotalsFigure::Subtotal,
                               TotalsFigure::SalesTax, TotalsFigure::InvoiceTotal})
            shown.push_back(s.displays[std::size_t(f)]->text());
        EXPECT_TRUE(s.displays[std::size_t(TotalsFigure::Deposit)]->isHidden());
        return 1;
    });
    screen.Command4->click();
    // Pieces are 3 + 2 = 5. The 3 cartons match the line of item 100, the one in Sales_Category 1.
    // Merchandise is 5 x Pack 10 x Cost 1.25 = 62.50, and with no tax the total equals it.
    EXPECT_EQ(shown, (std::vector<QString>{QStringLiteral("5"), QStringLiteral("3"), QStringLiteral("62.50"),
                                           QStringLiteral("0.00"), QStringLiteral("$ 62.50")}));
}

} // namespace
} // namespace kx
