#include "counter/ui/counter_windows.h"

#include "counter/device_service.h"
#include "counter/ui/POS_CashOut.h"
#include "items/shelf_label.h"
#include "platform/devices.h"

namespace kx::counter
{

void registerCounterWindows(common::WindowRegistry& registry)
{
    registry.add(QStringLiteral("mnuPOS"), common::showModal<POS_CashOut>);
    // The item screen's shelf labels go to the label printer on the workstation's parallel port.
    registry.addDialog<items::RawLabelJob, bool>(
        items::rawLabelTarget, [](QWidget*, Session&, const items::RawLabelJob& job) -> std::optional<bool> {
            writeRawLabel(*devices::systemDeviceFile(), devices::parallelDevice(job.port), job.bytes);
            return true;
        });
}

} // namespace kx::counter
