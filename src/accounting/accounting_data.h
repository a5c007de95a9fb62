#pragma once

#include "data/catalogue.h"

namespace kx::accounting
{

// The general-ledger summary table with its permanent rows (one block per sales category of the
// catalogue's Sales_Categories seed, so register after the items area), and the default definitions
// of the payment journal, its history and the summary report.
void registerAccountingData(data::Catalogue& c);

// The permanent GL_Summary rows of a plan over these category descriptions (category 1 first).
std::vector<db::Row> permanentSummaryRows(const QStringList& categoryDescriptions);

} // namespace kx::accounting
