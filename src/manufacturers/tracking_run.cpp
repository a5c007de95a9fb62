/*
 * Turns the program text of the manufacturer window into a finished run. The text gives a code and
 * a kind: snack-food programs are passed whole to runSnackFood, while the others look up a writer
 * by code in the hooks, fill the shared work tables and let that writer make the file. The writers
 * are wrapped to one common signature, so runTracking needs no knowledge of the separate file
 * formats. The lookup comes before any question to the user, and the lock before the tables are
 * filled.
 */
#include "manufacturers/tracking_run.h"

#include "manufacturers/manufacturer_run.h"
#include "manufacturers/pm_file.h"
#include "manufacturers/rid_file.h"
#include "platform/convert.h"
#include "db/db.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/format.h"
#include "db/row_values.h"
#include "session/session.h"

#include <QDir>

namespace kx::manufacturers
{

// The table is built once, on the first call, and matched exactly after trimming: " Kellogg "
// gives KG as snack food, "kellogg" gives nothing. Texts may share a code, as both PM Stars
// entries do, so a code cannot be turned back into its text.
std::optional<TrackingProgram> trackingProgram(const QString& text)
{
    static const QHash<QString, TrackingProgram> programs{
        {QStringLiteral("PM Stars"), {QStringLiteral("PM"), TrackingKind::Extraction}},
        {QStringLiteral("Other: PM Stars"), {QStringLiteral("PM"), TrackingKind::Extraction}},
        {QStringLiteral("A.D.A.M.S."), {QStringLiteral("AC"), TrackingKind::Extraction}},
        {QStringLiteral("U.S. Tobacco"), {QStringLiteral("US"), TrackingKind::Extraction}},
        {QStringLiteral("SMNA"), {QStringLiteral("SM"), TrackingKind::Extraction}},
        {QStringLiteral("Frito Lay"), {QStringLiteral("FL"), TrackingKind::SnackFood}},
        {QStringLiteral("Frito Lay New"), {QStringLiteral("FL"), TrackingKind::SnackFood}},
        {QStringLiteral("Kellogg"), {QStringLiteral("KG"), TrackingKind::SnackFood}},
        {QStringLiteral("M&M Mars"), {QStringLiteral("MM"), TrackingKind::SnackFood}}};
    const auto it = programs.constFind(text.trimmed());
    if (it == programs.constEnd()) return std::nullopt;
    return *it;
}

// The identifier is trimmed and upper-cased in the query, so an item set to " pm " counts as PM
// and is not listed.
std::vector<std::pair<qint64, QString>> cigarettesNotOnPM(db::Database& main)
{
    std::vector<std::pair<qint64, QString>> out;
    for (const db::Row& r :
         main.rows(QStringLiteral("SELECT Item_Number, Description FROM Inventory WHERE Sales_Category = 1 "
                                  "AND UPPER(TRIM(Project_Identifier)) <> 'PM' ORDER BY Item_Number")))
        out.emplace_back(rowValue::whole(r, QStringLiteral("Item_Number")),
                         value::toText(r.value(QStringLiteral("Description"))));
    return out;
}

// A warning only: nothing is returned, so the run goes on whatever the user answers. The marker
// file is looked for first, which spares the query when the warning is turned off.
void validatePM(Session& session)
{
    if (files::fileExists(session.settings.dataFolder, QStringLiteral("pm_nowarning.inf"))) return;
    const auto items = cigarettesNotOnPM(session.mainDb());
    if (items.empty()) return;
    Interaction& ui = session.interaction();
    if (ui.message(
            QStringLiteral("WARNING: Some cigarette items (Sales Category 1) were found that are not set to "
                           "'PM' and will not be reported in this file.  View warnings ?"),
            QStringLiteral("Cigarette Warning"), Buttons::YesNo) != Answer::Yes)
        return;
    // One message for each item, in the query's item number order; the next comes only after the
    // last is answered.
    for (const auto& [number, description] : items)
        ui.message(QStringLiteral("Item:  ") + QString::number(number) + QStringLiteral("  ") + description,
                   QStringLiteral("Item Not Set To 'PM'"), Buttons::Ok);
}

// Entries 4, 6, 7 and 8 stay empty. The indexes are fixed positions in the summary, so a line
// keeps its place even with a gap before it.
std::array<QString, 9> pmSummaryLines(int itemRecords, int roi, int pch, double quantity, double inventory)
{
    std::array<QString, 9> lines;
    lines[0] = QStringLiteral("Total UIR Records: ") + QString::number(itemRecords);
    lines[1] = QStringLiteral("Total ROI Records: ") + QString::number(roi);
    lines[2] = QStringLiteral("Total PCH Records: ") + QString::number(pch);
    lines[3] = QStringLiteral("Total Units (Sales): ") + amountText(quantity);
    lines[5] = QStringLiteral("Total Inventory: ") + amountText(inventory);
    return lines;
}

// An extraction program becomes available to runTracking by having an entry here under the code
// that trackingProgram gives it. The entry translates WriterInput into its writer's own arguments
// and the result back into a WrittenFile.
TrackingHooks TrackingHooks::built()
{
    TrackingHooks hooks;
    hooks.writers.insert(
        QStringLiteral("PM"), [](db::Database& main, const WriterInput& in, const StatusText& status) {
            PmRequest r;
            r.endDate = in.endDate;
            r.overwrite = in.overwrite;
            r.outputFolder = in.outputFolder;
            r.dataFolder = in.dataFolder;
            r.now = in.now;
            r.itemRecords = in.itemRecords;
            const PmResult file = writePM(main, r, status);
            const PmTotals& t = file.totals;
            return WrittenFile{{file.fileName, file.shortFileName, {}, {}},
                               pmSummaryLines(in.itemRecords, t.roi, t.pch, t.quantity, t.inventory)};
        });
    // The code is captured by value: the writers are called after the loop and its list are gone,
    // when a reference would dangle.
    for (const QString& code : {QStringLiteral("AC"), QStringLiteral("US"), QStringLiteral("SM")})
        hooks.writers.insert(code, [code](db::Database& main, const WriterInput& in, const StatusText& status) {
            const RidResult file = writeRidFile(main, RidWindow::Tracking, code,
                                                {in.endDate, in.itemRecords, in.outputFolder, in.dataFolder},
                                                status);
            return WrittenFile{{file.fileName, file.shortFileName, {}, {}},
                               ridSummaryLines(in.itemRecords, file.totals, file.totals.inventory)};
        });
    return hooks;
}

TrackingOutcome runTracking(Session& session, const TrackingRequest& request, const TrackingHooks& hooks,
                            const StatusText& status,
                            const std::function<void(const TrackingOutcome&)>& showSummary)
{
    TrackingOutcome outcome;
    const auto program = trackingProgram(request.programText);
    if (!program) return outcome;
    Interaction& ui = session.interaction();
    const Settings& settings = session.settings;
    const auto notMade = [&] {
        ui.message(QStringLiteral("The ") + request.programText +
                       QStringLiteral(" file is not made by this version of the program."),
                   QStringLiteral("Manufacturer File"), Buttons::Ok, Icon::Exclamation);
        outcome.end = TrackingEnd::NotBuilt;
        return outcome;
    };
    // Handled before the writer lookup, since the built hooks have no entry for these codes. The
    // lock on the shared work tables is not taken on this path: the snack-food run keeps its lines
    // apart by a run key.
    if (program->kind == TrackingKind::SnackFood) {
        SnackFoodRequest snack;
        snack.layout = request.snackFoodLayout;
        snack.code = program->code;
        snack.programText = request.programText;
        snack.startDate = request.startDate;
        snack.endDate = request.endDate;
        snack.creationDate = request.creationDate;
        // The callback fires inside runSnackFood, so the summary and files are copied over first
        // for the window to show. The end is mapped only after that run returns, so a showSummary
        // called from here can rely on those two members alone.
        outcome.snackFood = runSnackFood(session, snack, status, [&](const SnackFoodOutcome& run) {
            outcome.summary = run.summary;
            outcome.files = run.files;
            if (showSummary) showSummary(outcome);
        });
        switch (outcome.snackFood.end) {
        case SnackFoodEnd::NoProgram: outcome.end = TrackingEnd::Nothing; break;
        case SnackFoodEnd::Cancelled: outcome.end = TrackingEnd::Cancelled; break;
        case SnackFoodEnd::NoData: outcome.end = TrackingEnd::NoData; break;
        case SnackFoodEnd::Written: outcome.end = TrackingEnd::Written; break;
        case SnackFoodEnd::Failed: outcome.end = TrackingEnd::Failed; break;
        }
        return outcome;
    }
    // For a missing code QHash::value gives an empty function, which tests false; testing it here
    // stops the run before the user is asked anything.
    const TrackingWriter writer = hooks.writers.value(program->code);
    if (!writer) return notMade();

    if (program->code == QLatin1String("PM")) validatePM(session);
    if (!confirmWeek(ui, request.programText, request.startDate, request.endDate)) {
        outcome.end = TrackingEnd::Cancelled;
        return outcome;
    }
    const std::optional<db::RecordLock> running = holdOrTell(ui, session.mainDb());
    if (!running) {
        outcome.end = TrackingEnd::Busy;
        return outcome;
    }

    db::Database& main = session.mainDb();
    ExtractionRequest extraction;
    extraction.startDate = request.startDate;
    extraction.endDate = request.endDate;
    extraction.quarter = request.quarter;
    extraction.pmTrackingTables = settings.pmTrackingTables;
    extraction.altItemNumbers = settings.altItemNumbers;
    extraction.ignoreAltDesc = settings.ignoreAltDesc;
    // An item record that fails is named to the user and ends the run without a summary. Other
    // errors are not caught here and reach the caller.
    try {
        outcome.filled = fillWorkTables(main, ExtractionChoices::tracking(program->code), extraction, status);
    } catch (const ItemRecordError& e) {
        ui.message(QStringLiteral("Item: ") + e.item() + QStringLiteral("  ") + e.description(),
                   QString::number(e.number()), Buttons::Ok);
        outcome.end = TrackingEnd::ItemFailed;
        return outcome;
    }
    if (outcome.filled.reportableLines == 0) {
        tellNoData(ui, request.programText, request.startDate, request.endDate);
        outcome.end = TrackingEnd::NoData;
        return outcome;
    }

    const QString title = summaryTitle(request.programText, request.startDate, request.endDate);
    WriterInput in;
    in.code = program->code;
    in.startDate = request.startDate;
    in.endDate = request.endDate;
    in.overwrite = request.overwrite;
    in.itemRecords = outcome.filled.itemRecords;
    in.outputFolder = settings.manufacturerFilePath;
    in.dataFolder = settings.dataFolder;
    in.now = QDateTime::currentDateTime();
    // The files are set only after the writer has returned, so after a failure outcome.files is
    // still empty and the summary comes from failedWriter.
    try {
        const WrittenFile written = writer(main, in, status);
        outcome.end = TrackingEnd::Written;
        outcome.files = written.files;
        // The built writers leave the program name blank; it is filled in here, where the window's
        // text is known.
        outcome.files.program = request.programText;
        outcome.summary.title = title;
        outcome.summary.lines = written.lines;
        outcome.summary.freeLine = QStringLiteral("File Created: ") + written.files.fileName;
    } catch (const Error& e) {
        outcome.end = TrackingEnd::Failed;
        outcome.summary = failedWriter(ui, e, title);
    }
    if (showSummary) showSummary(outcome);
    return outcome;
}

QStringList filesOfPattern(const QString& folder, const QString& pattern, const QString& root)
{
    return files::regularFiles(folder, {pattern}, root);
}

} // namespace kx::manufacturers
