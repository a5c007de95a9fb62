#pragma once

#include "common/summaries.h"
#include "manufacturers/extraction.h"
#include "manufacturers/snack_food.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace kx
{
class Session;
}

// One run of the manufacturer file window ("Manufacturer Diskette Programs"): the program's code, the
// PM Stars warning, the week's question, the work tables, the program's file and its summary. Like every
// manufacturer run it holds the work tables for the whole installation until the summary closes.
namespace kx::manufacturers
{

enum class TrackingKind { Extraction, SnackFood };
struct TrackingProgram {
    QString code; // "PM", "AC", "US", "SM"; "FL", "KG", "MM"
    TrackingKind kind = TrackingKind::Extraction;
};
// The program of the window's text (trimmed, exact letter case); nothing for a text that is none.
std::optional<TrackingProgram> trackingProgram(const QString& text);

// Cigarette items (sales category 1) set to another program than "PM", by item number.
std::vector<std::pair<qint64, QString>> cigarettesNotOnPM(db::Database& main);
// The PM Stars warning of those items, item by item on request; nothing with `pm_nowarning.inf`.
void validatePM(Session& session);

// What the window's controls say at OK.
struct TrackingRequest {
    QString programText; // strProgram
    QDate startDate;
    QDate endDate;
    bool quarter = false;   // "Include Last Quarter Ending Inventory"
    bool overwrite = false; // "Overwrite Previously Submitted Inventory"
    QDate creationDate;     // the day the window was opened
    // The snack-food programs' layout; the older ones only from the window's Options menu.
    SnackFoodLayout snackFoodLayout = SnackFoodLayout::TwoFile;
};

// What a program's writer is given and what it leaves.
struct WriterInput {
    QString code;
    QDate startDate;
    QDate endDate;
    bool overwrite = false;
    int itemRecords = 0; // ttlUIR
    QString outputFolder;
    QString dataFolder;
    QDateTime now;
};
struct WrittenFile {
    common::ManufacturerFiles files;
    std::array<QString, 9> lines; // the summary's lines (Label2), "" for one not shown
};
using TrackingWriter = std::function<WrittenFile(db::Database&, const WriterInput&, const StatusText&)>;

// The writers by program code; a program without one is not made yet.
struct TrackingHooks {
    QHash<QString, TrackingWriter> writers;
    // What this version makes: the PM, A.D.A.M.S., U.S. Tobacco and SMNA files.
    static TrackingHooks built();
};

// The PM writer's summary lines.
std::array<QString, 9> pmSummaryLines(int itemRecords, int roi, int pch, double quantity, double inventory);

enum class TrackingEnd { Nothing, NotBuilt, Cancelled, Busy, NoData, ItemFailed, Written, Failed };

struct TrackingOutcome {
    TrackingEnd end = TrackingEnd::Nothing;
    ExtractionResult filled;
    common::ManufacturerSummary summary; // when Written or Failed
    common::ManufacturerFiles files;     // empty when no file was written
    SnackFoodOutcome snackFood;          // a snack-food program's run
};

// Every message goes through the session's Interaction, none while the work tables are being written;
// `showSummary` shows the summary dialog (the window's part).
TrackingOutcome runTracking(Session& session, const TrackingRequest& request, const TrackingHooks& hooks,
                            const StatusText& status,
                            const std::function<void(const TrackingOutcome&)>& showSummary);

// The files of a folder whose names match the pattern ("*", "?"), without regard to letter case, by name;
// the folder is reached from `root`, the shared folder it lies in (the data folder).
QStringList filesOfPattern(const QString& folder, const QString& pattern, const QString& root);

} // namespace kx::manufacturers
