/*
 * Names the Customer table to the shared window-hold helper and passes its answer back.
 */
#include "customers/ui/customer_file_hold.h"

#include "common/ui/table_hold_while_open.h"

namespace kx::customers
{

bool holdCustomerFileWhileOpen(QDialog& window, Session& session)
{
    return common::holdTableWhileOpen(window, session, QStringLiteral("Customer"));
}

} // namespace kx::customers
