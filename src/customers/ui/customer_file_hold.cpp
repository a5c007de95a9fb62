#include "customers/ui/customer_file_hold.h"

#include "customers/customer_record.h"
#include "platform/ui/trap_errors.h"

#include <QDialog>
#include <memory>

namespace kx::customers
{

bool holdCustomerFileWhileOpen(QDialog& window, Session& session)
{
    auto hold = std::make_shared<db::RecordLock>();
    if (!trapErrors(session.interaction(), [&] { *hold = holdCustomerFile(session.mainDb()); })) return false;
    // Let go when the window closes, whether or not it is deleted then; at the latest the connection
    // goes with the window.
    QObject::connect(&window, &QDialog::finished, &window, [hold] { hold->release(); });
    return true;
}

} // namespace kx::customers
