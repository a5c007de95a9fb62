#pragma once

#include "filings/pact/pact_common.h"

#include <utility>

// The Nevada cigarette reports: CT-04, the cigarette sales to customers of the listed tax codes, and
// CT-05, the cigarette receipts on posted purchase orders.
namespace kx::filings::pact
{

constexpr int kNevadaFamily = 10;

// The Nevada set-up, kept while the window is open; each "GO" reads it anew (a value without a row
// stays as it was).
struct NevadaState {
    QString distTid, distLoc, distFEIN, taxCodeList;
    std::vector<int> taxCodesToReport;
};

enum class NevadaReport { CT04 = 0, CT05 = 1 };

// The report types in list order.
QStringList nevadaReportTypes();

// Reads the set-up rows and the codes of the list. False, after "No tax code selection options have
// been set." titled "Load Selections", when the list yields no code; a list with a code that is no
// whole number is told and also gives false.
bool loadSelectionsNV(Session& session, NevadaState& state);

// The two flags ("YES"/"NO") of a tax code from the last two letters of its description.
std::pair<QString, QString> nevadaFlags(TaxRateCache& taxRates, int taxCode);

RunOutcome processCT04(db::Database& main, const Period& period, const NevadaState& state,
                       const QString& folder, const StatusText& status = {});
RunOutcome processCT05(db::Database& main, const Period& period, const NevadaState& state,
                       const QString& folder, const StatusText& status = {});

// "GO" after the dates were checked. `codesMissing` is set when the set-up has no tax codes (the
// window then takes no further runs); the CT-04 run then stops, the CT-05 run, which needs no codes,
// goes on.
RunOutcome goNevada(Session& session, NevadaState& state, NevadaReport report, const Period& period,
                    bool& codesMissing, const StatusText& status = {});

} // namespace kx::filings::pact
