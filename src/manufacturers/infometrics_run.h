#pragma once

#include "common/summaries.h"
#include "manufacturers/extraction.h"
#include "manufacturers/infometrics_file.h"

#include <QDate>
#include <QString>
#include <array>
#include <functional>

namespace kx
{
class Session;
}

// One run of the INFOMETRICS window: the week's question, the work tables filled with the week's sales
// of active NACS items, the file, and the counts the window shows. The run holds the work tables for the
// whole installation from the question's answer until the file is written.
namespace kx::manufacturers
{

struct InfometricsRequest {
    QDate endDate;
    bool resubmit = false; // "Resubmit": the header says "R"
    bool testData = false; // "Test Data Only": the file is named "TEST_" + its name
    QDate today;           // the run's date (D_FileDate); today when not set
};

enum class InfometricsEnd { Cancelled, Busy, NoData, Written, Failed };

struct InfometricsOutcome {
    InfometricsEnd end = InfometricsEnd::Cancelled;
    QDate startDate;
    QDate endDate;
    ExtractionResult extraction;
    InfometricsFile file; // when Written
};

// The window's five summary lines ("Total PD Records: 3", ...) of a written file.
std::array<QString, 5> infometricsSummary(const InfometricsCounts& counts);

// The question, the messages and the failure boxes go through the session's Interaction, none while
// the work tables are written. `progress` gets the writer's record counter.
InfometricsOutcome runInfometrics(Session& session, const InfometricsRequest& request,
                                  const StatusText& status, const StatusText& progress);

// The window's tobacco extraction for a program code ("AC", "PM", "PI" or "US"): the TOB window's
// extraction on this window's week, which writes no file; its summary goes to `showSummary`.
enum class TobaccoExtractionEnd { Cancelled, Busy, NoData, Extracted };
TobaccoExtractionEnd
runInfometricsTobacco(Session& session, const QString& code, const QDate& endDate, const StatusText& status,
                      const std::function<void(const common::ManufacturerSummary&)>& showSummary);

} // namespace kx::manufacturers
