#pragma once

#include "items/ui/InvMaint.h"
#include "pricing/ui/pricing_windows.h"
#include "support/test_world.h"

#include <QAction>
#include <functional>
#include <gtest/gtest.h>

namespace kx::test
{

// Shows the item on the item screen, opens the pricing window of its Options menu entry and runs
// `body` in it.
template <typename Window>
void withItemWindow(TestWorld& w, int item, const char* entry, const std::function<void(Window&)>& body)
{
    common::WindowRegistry registry;
    pricing::registerPricingWindows(registry);
    items::InvMaint screen(*w.session, &registry);
    ASSERT_TRUE(screen.showItem(item));
    screen.activate();
    bool opened = false;
    w.ui.onDialog([&](QObject& d) {
        opened = true;
        body(dynamic_cast<Window&>(d));
        return 0;
    });
    QAction* action = screen.findChild<QAction*>(QString::fromLatin1(entry));
    ASSERT_TRUE(action && action->isEnabled());
    action->trigger();
    EXPECT_TRUE(opened);
}

} // namespace kx::test
