#pragma once

#include "common/summaries.h"
#include "manufacturers/extraction.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace kx
{
class Session;
namespace db
{
class Database;
}
} // namespace kx

// The weekly snack-food sales files (Frito Lay "FL", Kellogg "KG", M&M Mars "MM"): a customer file and
// a sales file of 170 columns, or one file of a line per sale and a trailer. A run takes the week's
// posted lines of the program's items into FLItemTracking under a run key of its own, so two
// workstations can run at once; writes its files whole or not at all; and ends in the summary.
namespace kx::manufacturers
{

enum class SnackFoodLayout {
    // The manufacturer file window's: customer records "CD"/"CT", sales records "SA"/"AT".
    TwoFile,
    // The RAZEZEZU windows' older two-file layout: sales records "SD"/"ST", quantities in cases.
    TwoFileOlder,
    // The oldest two-file layout: as the older one, with the item's vendor in the sales records.
    TwoFileOldest,
    // The RAZEZEZU window's single file (the week that ends on the ending date).
    SingleFile,
    // The manufacturer file window's single file: the week as typed, the item code of the item table.
    SingleFileTyped,
};

struct SnackFoodRequest {
    SnackFoodLayout layout = SnackFoodLayout::TwoFile;
    QString code;        // "FL", "KG", "MM"
    QString programText; // as the messages and the summary name the program
    QDate startDate;     // as typed; the single file takes the six days before the ending date
    QDate endDate;
    QDate creationDate; // the day the window was opened
};

// The program's supplier ID: the ID_Number of its first manufacturer program row; nothing without one.
std::optional<QString> snackFoodSupplier(db::Database& main, const QString& code);

// The week a layout reports.
QDate snackFoodWeekStart(const SnackFoodRequest& request);

// Fills the work table with the week's lines for the run (one transaction) and gives their number. Rows
// other runs left more than half a day ago are cleared on the way.
int fillSnackFoodLines(db::Database& main, const SnackFoodRequest& request, const QString& runId);

struct SnackFoodFile {
    common::ManufacturerFiles files;
    std::array<QString, 9> lines; // the summary's lines (Label2)
    QStringList cut;              // texts cut to their columns, for the summary
    std::vector<long> missingItems;
};

// Writes the run's files into the data folder, each whole or none of them: a number that does not fit
// its columns fails (kx::Error 6) and leaves no file.
SnackFoodFile writeSnackFood(db::Database& main, const SnackFoodRequest& request, const QString& runId,
                             const QString& supplierId, bool unitsOnly, const QString& dataFolder,
                             const StatusText& status);

enum class SnackFoodEnd { NoProgram, Cancelled, NoData, Written, Failed };

struct SnackFoodOutcome {
    SnackFoodEnd end = SnackFoodEnd::Cancelled;
    QDate startDate;
    QDate endDate;
    bool unitsOnly = false; // mmunitsonly.txt was there
    int lines = 0;
    common::ManufacturerSummary summary; // when Written or Failed
    common::ManufacturerFiles files;     // empty when no file was written
};

// The whole run; every message goes through the session's Interaction, none while the work table is
// being written. `showSummary` shows the summary dialog (the window's part).
SnackFoodOutcome runSnackFood(Session& session, const SnackFoodRequest& request, const StatusText& status,
                              const std::function<void(const SnackFoodOutcome&)>& showSummary);

} // namespace kx::manufacturers
