#pragma once

#include "filings/pact/pact_common.h"

#include <array>

// The Oklahoma tobacco report: one "~" line for each posted line of cigarettes (in sticks) and of
// the other tobacco the distributor's Oklahoma elements name (in ounces).
namespace kx::filings::pact
{

// The texts of elements 01 to 07 of the Oklahoma family (index 1 to 7): the two permit choices, then
// the item selections of tobacco categories 2 to 6. Kept while the window is open.
struct OklahomaState {
    std::array<QString, 8> elements;
};
constexpr int kOklahomaFamily = 9;

// Reads the elements anew; an element without a row keeps the text it had.
void loadSelectionsOKL(db::Database& main, OklahomaState& state);

struct OklahomaBrand {
    QString code = QStringLiteral("N/A");
    QString name;
};
// "ID=" and four characters give the code (when numeric), the rest the name.
OklahomaBrand oklahomaBrand(const QString& brandFamily, const QString& description);

// Writes the file for the period into `folder` ("" for a period without lines: NoData).
RunOutcome writeOklahoma(db::Database& main, const Period& period, const OklahomaState& state,
                         const QString& folder, const StatusText& status = {});

// "GO" after the dates were checked: the question, the elements, the file and the closing messages.
RunOutcome goOklahoma(Session& session, OklahomaState& state, const Period& period,
                      const StatusText& status = {});

} // namespace kx::filings::pact
