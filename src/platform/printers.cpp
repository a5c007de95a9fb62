/*
 * Hands out a fixed list of printer names, failing when it is empty.
 */
#include "platform/printers.h"

#include "platform/error.h"

namespace kx {

QStringList FixedPrinterCatalog::deviceNames() const
{
    if (m_names.isEmpty())
        throw Error(err::NoPrinter, QStringLiteral("No printers are installed."));
    return m_names;
}

} // namespace kx
