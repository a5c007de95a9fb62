/*
 * Carries the "US" program of the RAZEZEZU window from the week's question to the summary. The
 * work tables are locked, filled by the extraction and read by writeRidFile, whose result is
 * carried over into a RazezezuOutcome. A run that is cancelled, finds the tables busy or has no
 * data returns early, without a summary.
 */
#include "manufacturers/rid_run.h"

#include "manufacturers/manufacturer_run.h"
#include "manufacturers/rid_file.h"
#include "platform/error.h"
#include "session/session.h"

namespace kx::manufacturers
{

RazezezuOutcome runRazezezuSmokeless(Session& session, const RazezezuRunRequest& request,
                                     const StatusText& status,
                                     const std::function<void(const RazezezuOutcome&)>& showSummary)
{
    const Settings& settings = session.settings;
    Interaction& ui = session.interaction();
    db::Database& main = session.mainDb();

    RazezezuOutcome outcome;
    outcome.endDate = request.endDate;
    outcome.startDate = weekStart(request.endDate);
    // The outcome starts as Cancelled, so a refusal can return it unchanged.
    if (!confirmWeek(ui, request.programText, outcome.startDate, outcome.endDate)) return outcome;
    // Held until the function returns, and so past the summary: no other run can refill the tables
    // while this one uses them.
    const std::optional<db::RecordLock> running = holdOrTell(ui, main);
    if (!running) {
        outcome.end = RazezezuEnd::Busy;
        return outcome;
    }

    const ExtractionChoices choices = ExtractionChoices::razezezu(false);
    ExtractionRequest extraction;
    extraction.startDate = outcome.startDate;
    extraction.endDate = outcome.endDate;
    extraction.pmTrackingTables = settings.pmTrackingTables;
    extraction.altItemNumbers = settings.altItemNumbers;
    extraction.combined = request.combined;
    extraction.program = request.code; // "US"
    outcome.extraction = fillWorkTables(main, choices, extraction, status);
    // Ends before the writer is reached, so an existing file of that week stays.
    if (outcome.extraction.reportableLines == 0) {
        tellNoData(ui, shortProgram(request.programText), outcome.startDate, outcome.endDate);
        outcome.end = RazezezuEnd::NoData;
        return outcome;
    }

    // Covers the writing only; an error from the extraction goes on to the caller.
    try {
        const RidResult file = writeRidFile(main, RidWindow::Razezezu, QStringLiteral("US"),
                                            {outcome.endDate, outcome.extraction.itemRecords,
                                             settings.manufacturerFilePath, settings.dataFolder},
                                            status);
        outcome.end = RazezezuEnd::Written;
        outcome.file.fileName = file.fileName;
        outcome.file.shortFileName = file.shortFileName;
        RazezezuTotals& t = outcome.file.totals;
        // The PID, RID and ROP counts take the places of bid, sid and pur, which razezezuSummary()
        // reads.
        t.bid = outcome.extraction.itemRecords;
        t.sid = file.totals.rid;
        t.pur = file.totals.rop;
        t.quantity = file.totals.quantity;
        t.dollars = file.totals.dollars;
        // The file leaves the run's stock total as the extraction left it: 0.
        outcome.summary = razezezuSummary(request, outcome.startDate, outcome.endDate,
                                          outcome.extraction.itemRecords, t, outcome.extraction.noPackLines);
        outcome.files = {file.fileName, file.shortFileName, {}, shortProgram(request.programText)};
    } catch (const Error& e) {
        // Nothing of the file was written: the summary says so and offers no copy.
        outcome.end = RazezezuEnd::Failed;
        // outcome.files is assigned last in the try block, so it is still empty here.
        outcome.summary =
            failedWriter(ui, e, summaryTitle(request.programText, outcome.startDate, outcome.endDate));
    }
    // Reached after success and failure alike, and the callback may be empty.
    if (showSummary) showSummary(outcome);
    return outcome;
}

} // namespace kx::manufacturers
