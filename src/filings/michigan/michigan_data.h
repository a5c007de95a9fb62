#pragma once

#include "data/catalogue.h"
#include "db/db.h"

#include <QString>
#include <memory>
#include <optional>

namespace kx
{
class Session;
}

namespace kx::filings
{

inline QString michiganDbFileName()
{
    return QStringLiteral("mi_tax.mdb");
}

// The Michigan reporting database of the data folder: the filer's row (MI_Settings), the last run's
// work table (MI_Taxout), the purchase receipts the return declares (MI_Receipts_Manual) and the
// purchase orders already turned into receipts (MI_Receipts_PO).
db::TableDef michiganSettingsTable();
db::TableDef michiganTaxoutTable();
db::TableDef michiganReceiptsTable();
// The purchase orders turned into receipt rows (whose layout carries no PO number).
db::TableDef michiganConvertedPoTable();
void registerMichiganData(data::Catalogue& c);

// Opens mi_tax.mdb, making it (and the one MI_Settings row) when a data folder has none yet.
std::unique_ptr<db::Database> openMichiganDatabase(Session& session);

// The filer's identification and address, the one row of MI_Settings.
struct MichiganFiler {
    QString fein;
    QString license;
    QString branch;
    QString address;
    QString city;
    QString state;
    QString zip;
};
MichiganFiler loadMichiganFiler(db::Database& mi);
void saveMichiganFiler(db::Database& mi, const MichiganFiler& filer);

// A filer box whose value does not fit its field: the message (titled "Invalid Entry") and the box
// that gets the focus.
struct MichiganFilerFault {
    QString message;
    QString focus;
};
// Puts the typed filer values into the form they are stored in (trimmed; the FEIN and the ZIP code
// without their hyphens) and answers the first one that is longer than its field, which is never cut.
std::optional<MichiganFilerFault> checkMichiganFiler(MichiganFiler& filer);

} // namespace kx::filings
