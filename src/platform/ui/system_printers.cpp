#include "platform/ui/system_printers.h"

#include <QPrinterInfo>

namespace kx {

QStringList SystemPrinters::deviceNames() const
{
    QStringList names = QPrinterInfo::availablePrinterNames();
    names.sort(Qt::CaseInsensitive);
    names << pdfPrinterName();
    return names;
}

QString SystemPrinters::defaultDeviceName() const
{
    const QString name = QPrinterInfo::defaultPrinterName();
    return name.isEmpty() ? pdfPrinterName() : name;
}

} // namespace kx
