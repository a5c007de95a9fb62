#include "common/ui/table_hold_while_open.h"

#include "common/table_hold.h"
#include "platform/ui/trap_errors.h"

#include <QDialog>
#include <memory>

namespace kx::common
{

bool holdTableWhileOpen(QDialog& window, Session& session, const QString& table)
{
    auto hold = std::make_shared<db::RecordLock>();
    if (!trapErrors(session.interaction(), [&] { *hold = holdTableShared(session.mainDb(), table); }))
        return false;
    // Let go when the window closes, whether or not it is deleted then; at the latest the connection
    // goes with the window.
    QObject::connect(&window, &QDialog::finished, &window, [hold] { hold->release(); });
    return true;
}

} // namespace kx::common
