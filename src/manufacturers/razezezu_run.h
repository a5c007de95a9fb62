#pragma once

#include "common/summaries.h"
#include "manufacturers/extraction.h"
#include "manufacturers/razezezu_file.h"

#include <QDate>
#include <QString>
#include <functional>
#include <vector>

namespace kx
{
class Session;
namespace db
{
class Database;
}
} // namespace kx

// One run of the RAZEZEZU window: the program chosen turned into the file's header codes and program
// code, the week's question, the work tables, the file and listing, and the summary. Like the TOB run it
// holds the work tables for the whole installation from the question's answer until the summary closes.
namespace kx::manufacturers
{

// What OK does for the program chosen.
struct RazezezuProgram {
    enum class Action { File, Smokeless, SnackFood, Nothing } action = Action::Nothing;
    QString code;          // "PM", "AC", "PI" (File), "US" (Smokeless), "MM" (SnackFood)
    RazezezuHeader header; // File: the header codes
};
// By the program text, trimmed, compared exactly.
RazezezuProgram razezezuProgram(const QString& programText);

// The window's title for the program: " [ COMBINED ]" after it for the combined file.
inline bool isCombinedFile(const QString& programText)
{
    return programText == QLatin1String("RAZEZEZU: COMBINED FILE");
}
QString razezezuCaption(const QString& programText);

// The vendor list: "All Vendors" (0) first, then each vendor by description as "name : 00012".
struct VendorEntry {
    QString text;
    long number = 0;
};
std::vector<VendorEntry> razezezuVendors(db::Database& main);

// What the window says at OK.
struct RazezezuRunRequest {
    QDate endDate;
    QString programText; // strProgramM
    QString code = QStringLiteral("PM");
    RazezezuHeader header;
    bool combined = false;
    bool overwrite = false;
    bool inventoryOnly = false;
    long vendor = 0;    // vendorSelect
    QString vendorText; // the vendor entry, as the inventory-only listing names it
};

enum class RazezezuEnd { Cancelled, Busy, NoData, Written, Failed };

struct RazezezuOutcome {
    RazezezuEnd end = RazezezuEnd::Cancelled;
    QDate startDate;
    QDate endDate;
    ExtractionResult extraction;
    RazezezuResult file;                 // when Written
    common::ManufacturerSummary summary; // when Written or Failed
    common::ManufacturerFiles files;     // empty when no file was written
};

// The question, the messages and the summary go through the session's Interaction, none while the work
// tables are being written; `showSummary` shows the summary dialog (the window's part).
RazezezuOutcome runRazezezu(Session& session, const RazezezuRunRequest& request, const StatusText& status,
                            const std::function<void(const RazezezuOutcome&)>& showSummary);

// The summary labels of a run: counts named by the program's records, dollars for "AC" and "PI", and
// the unit lines reported as 0 for want of a pack.
common::ManufacturerSummary razezezuSummary(const RazezezuRunRequest& request, const QDate& start,
                                            const QDate& end, int itemRecords, const RazezezuTotals& totals,
                                            const std::vector<NoPackLine>& noPackLines);

} // namespace kx::manufacturers
