#pragma once

#include "platform/printers.h"

namespace kx {

// The system's printers (CUPS), sorted by name so indexes stay put, then the built-in PDF printer.
class SystemPrinters : public PrinterCatalog {
public:
    QStringList deviceNames() const override;
    QString defaultDeviceName() const override;
};

} // namespace kx
