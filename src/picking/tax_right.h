#pragma once

#include "db/db.h"

#include <QString>
#include <QStringList>
#include <cstdint>

// The order file of the cigarette tax-stamping system: "<folder><order>.IMP", a header record of 520
// characters and a detail record of 78 characters for each cigarette line (sales category 1 with a
// quantity shipped), Windows-1252 with CR LF. Every field is cut to its width, so the records keep
// their length; what was cut is told back.
namespace kx::picking
{

constexpr int taxRightHeaderLength = 520;
constexpr int taxRightDetailLength = 78;

struct TaxRightFile {
    QString path;     // empty when nothing was shipped of the order's cigarettes: no file written
    QStringList cuts; // "C_Name", "Description of line 3", ...: the fields that did not fit
};

// The records of the order's file, header first; none when no cigarette was shipped.
QStringList taxRightRecords(db::Database& db, std::int32_t order, QStringList* cuts = nullptr);

// Writes the order's file into the folder, replacing one of the same name; leaves an existing file
// alone when nothing was shipped. Fails with the file layer's numbers when it cannot be written.
TaxRightFile createTaxRight(db::Database& db, const QString& folder, std::int32_t order);

// The box that tells the cut fields of an order's file, titled "Tax Stamping File".
QString taxRightCutText(const TaxRightFile& file);

} // namespace kx::picking
