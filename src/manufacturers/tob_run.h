#pragma once

#include "common/summaries.h"
#include "manufacturers/extraction.h"
#include "manufacturers/razezezu_file.h"

#include <QDate>
#include <QString>
#include <functional>

namespace kx
{
class Session;
}

// One run of the RAZEZEZU TOB window: the week's question, the customers left out, the work tables, the
// file and its summary. The run holds the work tables for the whole installation from the question's
// answer until the summary closes, so another workstation cannot empty them in between.
namespace kx::manufacturers
{

// What the window holds between runs.
struct TobWindowState {
    QStringList sizeDescCategories; // option 3, cut when the window opens
    UsstbCreditSkus credits;
};

// What the window's controls say at OK.
struct TobRequest {
    QDate endDate;
    QString programText = QStringLiteral("RAZEZEZU: COMBINED 'TOB'"); // strProgramM
    bool quarter = false;
    bool testData = false;
    bool overwrite = false;
    bool excludeTax = false;
};

enum class TobEnd { Cancelled, Busy, NoData, Written, Failed };

struct TobOutcome {
    TobEnd end = TobEnd::Cancelled;
    QDate startDate;
    QDate endDate;
    RazezezuResult file;                 // when Written
    common::ManufacturerSummary summary; // when Written or Failed
    common::ManufacturerFiles files;     // empty when no file was written
};

// The question, the week's messages and the summary go through the session's Interaction, none while
// the work tables are being written; `showSummary` shows the summary dialog (the window's part).
TobOutcome runTob(Session& session, const TobRequest& request, TobWindowState& state,
                  const StatusText& status, const std::function<void(const TobOutcome&)>& showSummary);

// The summary labels of a run (the cigarette program's): counts, units and categories.
common::ManufacturerSummary tobSummary(const QString& programText, const QDate& start, const QDate& end,
                                       int itemRecords, const RazezezuTotals& totals,
                                       const QString& fileName);

} // namespace kx::manufacturers
