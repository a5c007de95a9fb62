#pragma once

#include "data/catalogue.h"
#include "db/db.h"

#include <QString>
#include <memory>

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
// work table (MI_Taxout) and the purchase receipts the return declares (MI_Receipts_Manual).
db::TableDef michiganSettingsTable();
db::TableDef michiganTaxoutTable();
db::TableDef michiganReceiptsTable();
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

} // namespace kx::filings
