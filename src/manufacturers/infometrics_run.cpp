/*
 * Drives two weekly runs from a window: one fills the work tables and writes the INFOMETRICS file,
 * the other fills them for a tobacco program and only builds a summary. Both take the same path:
 * derive the week's start from its end date, ask for confirmation, take the lock, extract, and
 * stop with a message if no line is reportable. How a run ended comes back as an enum value. The
 * lock has to be held before the work tables are filled, because the writer later reads what the
 * extraction left in them.
 */
#include "manufacturers/infometrics_run.h"

#include "manufacturers/manufacturer_run.h"
#include "manufacturers/tob_run.h"
#include "platform/error.h"
#include "platform/format.h"
#include "platform/interaction.h"
#include "session/session.h"

namespace kx::manufacturers
{

namespace
{

const QString kInfometrics = QStringLiteral("INFOMETRICS");

// The lines sold in units of items without a pack, which went into the file as sold.
void tellNoPackLines(Interaction& ui, const std::vector<NoPackLine>& lines)
{
    // With no such lines there is no message box at all.
    if (lines.empty()) return;
    QString text = QStringLiteral("These lines were sold in units of items without a pack and are reported "
                                  "as sold:\n\n");
    for (const NoPackLine& l : lines)
        text += QStringLiteral("Item %1 to customer %2: %3 units\n")
                    .arg(l.item)
                    .arg(l.customer)
                    .arg(value::formatNumber(l.quantity, QStringLiteral("0.##")));
    ui.message(text, QStringLiteral("Items Without Pack"), Buttons::Ok, Icon::Exclamation);
}

} // namespace

std::array<QString, 5> infometricsSummary(const InfometricsCounts& c)
{
    return {QStringLiteral("Total PD Records: ") + QString::number(c.pd),
            QStringLiteral("Total IT Records: ") + QString::number(c.it),
            QStringLiteral("Total CD Records: ") + QString::number(c.cd),
            QStringLiteral("Total SD Records: ") + QString::number(c.sd),
            QStringLiteral("Total ST Records: ") + QString::number(c.st)};
}

InfometricsOutcome runInfometrics(Session& session, const InfometricsRequest& request,
                                  const StatusText& status, const StatusText& progress)
{
    const ExtractionChoices choices = ExtractionChoices::infometrics();
    const Settings& settings = session.settings;
    Interaction& ui = session.interaction();
    db::Database& main = session.mainDb();

    InfometricsOutcome outcome;
    outcome.endDate = request.endDate;
    outcome.startDate = weekStart(request.endDate);
    // A refusal returns the outcome with its default end, Cancelled; only the two dates have been
    // filled in.
    if (!confirmWeek(ui, kInfometrics, outcome.startDate, outcome.endDate)) return outcome;
    // Kept as a local although only tested once: its scope keeps the work tables held through
    // extraction and writing, up to whichever return is taken.
    const std::optional<db::RecordLock> running = holdOrTell(ui, main);
    if (!running) {
        outcome.end = InfometricsEnd::Busy;
        return outcome;
    }

    ExtractionRequest extraction;
    extraction.startDate = outcome.startDate;
    extraction.endDate = outcome.endDate;
    // Both the extraction's choices and the site's setting must ask for route stock; either one
    // alone leaves it out.
    extraction.routeStock = choices.routeStock && settings.routeInventoryEnabled;
    if (extraction.routeStock && status) status(QStringLiteral("Loading Salesman Inventory ...."));
    // Outside the try below, so an error thrown while filling the tables goes to the caller and
    // does not become Failed.
    outcome.extraction = fillWorkTables(main, choices, extraction, status);
    if (outcome.extraction.reportableLines == 0) {
        tellNoData(ui, kInfometrics, outcome.startDate, outcome.endDate);
        outcome.end = InfometricsEnd::NoData;
        return outcome;
    }

    InfometricsFileRequest file;
    file.endDate = outcome.endDate;
    // A default-constructed QDate is invalid, so a request that leaves the day unset gets the
    // current date.
    file.fileDate = request.today.isValid() ? request.today : QDate::currentDate();
    file.resubmit = request.resubmit;
    file.testData = request.testData;
    file.folder = settings.infometricsPath.isEmpty() ? settings.dataFolder : settings.infometricsPath;
    try {
        outcome.file = writeInfometrics(main, file, settings.dataFolder, status, progress);
        outcome.end = InfometricsEnd::Written;
    } catch (const Error& e) {
        failedWriter(ui, e, {});
        outcome.end = InfometricsEnd::Failed;
        return outcome;
    }
    tellNoPackLines(ui, outcome.extraction.noPackLines);
    return outcome;
}

TobaccoExtractionEnd
runInfometricsTobacco(Session& session, const QString& code, const QDate& endDate, const StatusText& status,
                      const std::function<void(const common::ManufacturerSummary&)>& showSummary)
{
    const ExtractionChoices choices = ExtractionChoices::infometricsTobacco();
    Interaction& ui = session.interaction();
    db::Database& main = session.mainDb();
    const QDate start = weekStart(endDate);
    if (!confirmWeek(ui, kInfometrics, start, endDate)) return TobaccoExtractionEnd::Cancelled;
    const std::optional<db::RecordLock> running = holdOrTell(ui, main);
    if (!running) return TobaccoExtractionEnd::Busy;
    // Comes after the lock is taken and before the tables are filled, so a cancelled or busy run
    // never reaches it.
    tellNonReported(ui, main);

    ExtractionRequest extraction;
    extraction.startDate = start;
    extraction.endDate = endDate;
    // The item records take the program's items in stock, on the warehouse's stock alone.
    extraction.combined = false;
    extraction.program = code;
    extraction.pmTrackingTables = session.settings.pmTrackingTables;
    extraction.altItemNumbers = session.settings.altItemNumbers;
    const ExtractionResult filled = fillWorkTables(main, choices, extraction, status);
    if (filled.reportableLines == 0) {
        // The window has no program name of its own for this message.
        tellNoData(ui, QString(), start, endDate);
        return TobaccoExtractionEnd::NoData;
    }
    const bool rid = code == QLatin1String("AC") || code == QLatin1String("US");
    common::ManufacturerSummary s =
        tobSummary(kInfometrics, start, endDate, filled.itemRecords, {}, QString());
    if (rid) {
        s.lines[0] = QStringLiteral("Total PID Records: ") + QString::number(filled.itemRecords);
        s.lines[1] = QStringLiteral("Total RID Records: 0");
        s.lines[2] = QStringLiteral("Total ROP Records: 0");
    }
    if (code != QLatin1String("PM")) {
        s.lines[4] = QStringLiteral("Total Dollars: ") + value::formatNumber(0.0, QStringLiteral("$0.00"));
        s.lines[6].clear();
        s.lines[7].clear();
        s.lines[8].clear();
    }
    // Nothing is written: the summary says so rather than name an earlier file.
    s.freeLine = QStringLiteral("File NOT created (extraction only)");
    // The callback is optional, and the result is Extracted either way. It runs while the lock is
    // still held, since the lock ends with this function.
    if (showSummary) showSummary(s);
    return TobaccoExtractionEnd::Extracted;
}

} // namespace kx::manufacturers
