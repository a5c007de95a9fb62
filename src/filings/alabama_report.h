#pragma once

#include "common/tax_code_lists.h"
#include "filings/pact/pact_common.h"

// The Alabama filings: the sales file of resident sales for resale, the cigarette receipts file (with
// its detail file in Detail Mode) and the Schedule D files of participating and non-participating
// manufacturers' brands.
namespace kx::filings::pact
{

constexpr int kAlabamaFamily = 11;

enum class AlabamaReport { Sales = 0, Receipts = 1, ScheduleD = 2 };
QStringList alabamaReportTypes();

// "05: STATE" per TaxRates row in code order, the code as the entry's; rows described "TAX RATE..."
// are not offered.
common::CodeList alabamaTaxCodes(db::Database& main);
// The roll-your-own selection of Schedule D: element 01 of the Alabama family ("" without a row).
QString loadSelectionsAL(db::Database& main);

// What "Process File" takes from the window.
struct AlabamaRequest {
    Period period;
    std::vector<int> taxCodes; // the selected state tax codes
    QString ryoSelection;
    bool detailMode = false;
};

RunOutcome processSalesAL(db::Database& main, const AlabamaRequest& request, const QString& folder,
                          const StatusText& status = {});
RunOutcome processReceiptsAL(db::Database& main, const AlabamaRequest& request, const QString& folder,
                             const StatusText& status = {});
RunOutcome processScheduleD(db::Database& main, const AlabamaRequest& request, const QString& folder,
                            const StatusText& status = {});

// Name and code of a Schedule D brand key ("123:BRAND" gives BRAND and 000123).
std::pair<QString, QString> scheduleDBrand(const QString& key);
// The state tax of a sales line as written: three decimals, nothing before the point below 1 (.250).
QString alabamaTaxText(double tax);

// "Process File" after the dates were checked: false when no tax code is selected (told); otherwise the
// question, the run and its messages.
RunOutcome goAlabama(Session& session, AlabamaReport report, const AlabamaRequest& request,
                     const StatusText& status = {});

} // namespace kx::filings::pact
