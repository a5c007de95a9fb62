/*
 * Takes one week from the user's question to a written file and its summary. The ending date gives
 * the week, the work tables are filled for it, and the writer's totals become the summary lines.
 * The steps keep this order because the writer is given the item count that the filling returns.
 * An early return leaves in the outcome's end the reason the run stopped; only a written or a
 * failed file reaches the summary.
 */
#include "manufacturers/tob_run.h"

#include "manufacturers/manufacturer_run.h"

#include "db/db.h"
#include "platform/error.h"
#include "platform/format.h"
#include "session/session.h"

#include <QDateTime>

namespace kx::manufacturers
{

common::ManufacturerSummary tobSummary(const QString& programText, const QDate& start, const QDate& end,
                                       int itemRecords, const RazezezuTotals& t, const QString& fileName)
{
    common::ManufacturerSummary s;
    s.title = summaryTitle(programText, start, end);
    s.lines[0] = QStringLiteral("Total BID Records: ") + QString::number(itemRecords);
    s.lines[1] = QStringLiteral("Total SID Records: ") + QString::number(t.sid);
    s.lines[2] = QStringLiteral("Total PUR Records: ") + QString::number(t.pur);
    s.lines[3] = QStringLiteral("Total Units (Sales): ") + amountText(t.quantity);
    s.lines[5] = QStringLiteral("Total Inventory: ") + amountText(t.onHand);
    s.lines[6] = QStringLiteral("Cigarette (003231): ") + amountText(t.quantityPM);
    s.lines[7] = QStringLiteral("Moist Snuff (003211): ") + amountText(t.quantityUS);
    // What is left after the two named categories, so these three lines add up to the total units:
    // 100 units with 60 of cigarettes and 25 of moist snuff leave 15.
    s.lines[8] = QStringLiteral("Other Tobacco: ") + amountText(t.quantity - t.quantityUS - t.quantityPM);
    s.freeLine = QStringLiteral("File Created: ") + fileName;
    return s;
}

TobOutcome runTob(Session& session, const TobRequest& request, TobWindowState& state,
                  const StatusText& status, const std::function<void(const TobOutcome&)>& showSummary)
{
    const auto say = [&](const QString& text) {
        if (status) status(text);
    };
    const ExtractionChoices choices = ExtractionChoices::tob();
    const Settings& settings = session.settings;
    Interaction& ui = session.interaction();
    db::Database& main = session.mainDb();

    TobOutcome outcome;
    outcome.endDate = request.endDate;
    outcome.startDate = weekStart(request.endDate);
    // The outcome starts as Cancelled, so a refused week returns it as it stands.
    if (!confirmWeek(ui, request.programText, outcome.startDate, outcome.endDate)) return outcome;

    // The lock lives as long as this local, so it covers the filling, the writing and showSummary;
    // in a narrower scope it would free the work tables before the summary closes.
    const std::optional<db::RecordLock> running = holdOrTell(ui, main);
    if (!running) {
        outcome.end = TobEnd::Busy;
        return outcome;
    }

    if (choices.listNonReported) tellNonReported(ui, main);

    ExtractionRequest extraction;
    extraction.startDate = outcome.startDate;
    extraction.endDate = outcome.endDate;
    extraction.quarter = request.quarter;
    extraction.routeStock = choices.routeStock && settings.routeInventoryEnabled;
    extraction.pmTrackingTables = settings.pmTrackingTables;
    extraction.altItemNumbers = settings.altItemNumbers;
    if (extraction.routeStock) say(QStringLiteral("Loading Salesman Inventory ...."));
    const ExtractionResult filled = fillWorkTables(main, choices, extraction, status);
    // An empty week ends the run only when the choices say so; otherwise the run goes on to the
    // writer with no reportable lines.
    if (filled.reportableLines == 0 && choices.stopWhenEmpty) {
        tellNoData(ui, shortProgram(request.programText), outcome.startDate, outcome.endDate);
        outcome.end = TobEnd::NoData;
        return outcome;
    }

    RazezezuRequest file;
    file.endDate = outcome.endDate;
    file.header.test = request.testData ? QStringLiteral("T") : QStringLiteral(" ");
    file.overwrite = request.overwrite;
    file.excludeTax = request.excludeTax;
    file.sizeDescSet = !settings.tobFileProgram.isEmpty();
    file.sizeDescCategories = state.sizeDescCategories;
    file.fileMode = settings.manufacturerFileMode;
    file.outputFolder = settings.manufacturerFilePath;
    file.dataFolder = settings.dataFolder;
    file.now = QDateTime::currentDateTime();
    file.itemRecords = filled.itemRecords;
    // Only the writing is guarded: an error from filling the work tables goes on to the caller,
    // and no summary is shown for it.
    try {
        outcome.file = writeRazezezu(main, file, state.credits, status);
        outcome.end = TobEnd::Written;
        outcome.summary = tobSummary(request.programText, outcome.startDate, outcome.endDate,
                                     filled.itemRecords, outcome.file.totals, outcome.file.fileName);
        outcome.files = {
            outcome.file.fileName, outcome.file.shortFileName, {}, shortProgram(request.programText)};
    } catch (const Error& e) {
        // Nothing of the file was written: the summary says so and offers no copy.
        outcome.end = TobEnd::Failed;
        outcome.summary =
            failedWriter(ui, e, summaryTitle(request.programText, outcome.startDate, outcome.endDate));
    }
    if (showSummary) showSummary(outcome);
    return outcome;
}

} // namespace kx::manufacturers
