#pragma once

#include "data/catalogue.h"

#include <QString>

namespace kx::filings
{

// The Florida reporting database of the data folder: the filer's identifiers, the Florida product codes
// and the mappings of sales categories and price classes to them, and the work table of the last run.
// Its presence switches the Florida report on, so it is made on request.
inline QString floridaFileName()
{
    return QStringLiteral("reporting_florida.mdb");
}

db::TableDef filerHeaderTable();
db::TableDef productCodesTable();
db::TableDef productCodeDefsTable();
db::TableDef customersWithSalesTable();

// The tables, the product codes 01 to 08 and an empty filer row, and the three lists' definitions.
void registerFloridaData(data::Catalogue& c);

} // namespace kx::filings
