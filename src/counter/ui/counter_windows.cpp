#include "counter/ui/counter_windows.h"

#include "counter/ui/POS_CashOut.h"

namespace kx::counter
{

void registerCounterWindows(common::WindowRegistry& registry)
{
    registry.add(QStringLiteral("mnuPOS"), common::showModal<POS_CashOut>);
}

} // namespace kx::counter
