#pragma once

#include <QString>
#include <QStringList>

namespace kx {

// The workstation's printers as the windows index them: the system's printers in a stable order,
// then the built-in PDF printer, so a workstation without printers still prints.
class PrinterCatalog {
public:
    static QString pdfPrinterName() { return QStringLiteral("Kestrix PDF"); }

    virtual ~PrinterCatalog() = default;
    // Device names from index 0. Fails with 484 when not even the PDF printer can be had.
    virtual QStringList deviceNames() const = 0;
    virtual QString defaultDeviceName() const = 0;
};

// A fixed list; the system one lives with the windows, which own the print support.
class FixedPrinterCatalog : public PrinterCatalog {
public:
    FixedPrinterCatalog(QStringList names, QString defaultName)
        : m_names(std::move(names)), m_default(std::move(defaultName))
    {
    }
    QStringList deviceNames() const override;
    QString defaultDeviceName() const override { return m_default; }

private:
    QStringList m_names;
    QString m_default;
};

} // namespace kx
