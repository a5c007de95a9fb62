/*
 * Runs the order screen against a scripted world: the answers are queued first, then looking up an
 * unknown UPC opens the quick addition, which writes an item that a second lookup of the same text
 * finds.
 */
#include "common/ui/window_registry.h"
#include "items/ui/addItem2.h"
#include "items/ui/item_windows.h"
#include "orderscreen/ui/frmOrderEntry.h"
#include "support/test_world.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kx
{
namespace
{

using orderscreen::frmOrderEntry;

// An unknown UPC at the counter: the screen asks, the quick addition writes the item, and the same
// entry confirmed again finds it.
TEST(CounterQuickAddOnTheOrderScreen, AnUnknownUpcBecomesAnItemFoundOnTheNextEntry)
{
    test::TestWorld w;
    // With the range ending at 500, the new item is expected under 501 at the end of the test.
    w.setOnlyRow(QStringLiteral("Settings"), {{QStringLiteral("Pricing_Option"), QStringLiteral("POS")},
                                              {QStringLiteral("CustAdd_RangeEnd"), 500}});
    w.session->settings.offerAddUnknownItem = true;
    w.session->settings.askBeforeAddingUnknownItem = true;
    common::WindowRegistry registry;
    items::registerQuickAddWindows(registry);
    frmOrderEntry window(*w.session, &registry, nullptr, {}, w.root());
    window.show();

    // This Yes and the dialog handler must both be queued before lookUpItem(), which asks and
    // opens the dialog within the call.
    w.ui.answer(Answer::Yes);
    QString presetUpc;
    w.ui.onDialog([&](QObject& o) {
        auto& add = dynamic_cast<items::addItem2&>(o);
        presetUpc = add.Text1->text();
        add.Text2->setText(QStringLiteral("NEW MINTS"));
        add.Command2->click();
        return add.result();
    });
    window.controls().OInput->setText(QStringLiteral("0041234"));
    window.lookUpItem();
    ASSERT_FALSE(w.ui.messages().empty());
    EXPECT_EQ(w.ui.messages().front().text, QStringLiteral("This item number was not found. Add it now ?"));
    EXPECT_EQ(presetUpc, QStringLiteral("0041234"));
    // The entry stays as typed, leading zeros included; only the second lookup replaces it with
    // the item number.
    EXPECT_EQ(window.controls().OInput->text(), QStringLiteral("0041234"));

    window.lookUpItem();
    EXPECT_EQ(window.controls().lblDescription->text(), QStringLiteral("NEW MINTS"));
    EXPECT_EQ(window.controls().OInput->text(), QStringLiteral("501"));
}

} // namespace
} // namespace kx
