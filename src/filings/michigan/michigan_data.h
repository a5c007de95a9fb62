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
// The purchase orders turned into receipt rows (whose layout carries no PO number); one recorded from
// the rows of before an upgrade that may be another order's keeps those orders' numbers (Alike_POs).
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
    bool operator==(const MichiganFiler&) const = default;
};
MichiganFiler loadMichiganFiler(db::Database& mi);
void saveMichiganFiler(db::Database& mi, const MichiganFiler& filer);

// A filer box whose value does not fit its field: the message (titled "Invalid Entry") and the box
// that gets the focus.
struct MichiganFilerFault {
    QString message;
    QString focus;
};
// Puts the boxes the user changed (those that differ from `stored`) into the form they are stored in
// and answers the first one that cannot be stored; a box left as it was keeps its stored value as it
// is. The FEIN is kept as its 9 digits (typed with or without the hyphen) and the ZIP code as its 5 or
// 9 digits without the hyphen; the other boxes are trimmed and refused when longer than their field,
// never cut.
std::optional<MichiganFilerFault> checkMichiganFiler(MichiganFiler& typed, const MichiganFiler& stored);
// Whether a FEIN is as the return carries it: 9 digits.
bool isMichiganFein(const QString& fein);

} // namespace kx::filings
