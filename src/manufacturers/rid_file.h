#pragma once

#include "manufacturers/extraction.h"

#include <QDate>
#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace kx::db
{
class Database;
}

// The weekly A.D.A.M.S. (".AC"), U.S. Tobacco (".US") and SMNA (".SM") files: one MID record (the
// distributor), a PID record per item record, per outlet an RID record followed by its ROP records
// (one per SKU bought in the week, sales and returns netted), and a DCR record of counts and totals.
// Fixed-width records, Windows-1252, CR LF, from the work tables an extraction has just filled.
//
// One writer serves every window that makes these files; what differs from window to window and
// program to program is a row of the variant table below.
namespace kx::manufacturers
{

// The windows whose runs make the files.
enum class RidWindow { Tracking, Razezezu, RazezezuTob };

struct RidVariant {
    RidWindow window;
    const char* program; // the MID program ID and the file's extension: "AC", "US", "SM"

    // The folder of the file: the manufacturer output folder when one is set, or always the data folder.
    enum class Folder { OutputElseData, Data } folder;
    // The distributor ID of the MID and DCR records: `PM_ID`, or the ID_Number of the manufacturer
    // program "SM" (the run is refused before the file is opened when there is no such program).
    enum class DistributorId { PmId, SmnaSupplier } distributorId;
    // The PID description: `Item_Desc`, or the item's and the promotion's descriptions cut to 40.
    enum class Description { Item, WithPromotion } description;
    // The PID pack: `Pack`, or `Sticks` unless it says 0000 or 0200.
    enum class Pack { Pack, SticksOrPack } pack;
    // PID 83-92: "OUNCE" when the item has ounces, blanks, or `Size`.
    enum class Unit { Ounce, Blanks, Size } unit;
    // RID 151-155: blanks; a numeric class of trade right-aligned, else "  100"; or the class of
    // trade right-aligned whatever it holds.
    enum class ClassOfTrade { Blanks, NumberElse100, RightAligned } classOfTrade;
    // A blank state is read from a city written "name, ST" (the distributor's for a short city).
    bool stateFromCity;
    // The items' stock is added to the run's inventory total.
    bool addsInventory;
};

// Every row: `Tracking` AC, US, SM; `Tracking_Razezezu` AC, US; `Tracking_Razezezu_TOB` AC, US.
const std::vector<RidVariant>& ridVariants();
std::optional<RidVariant> ridVariant(RidWindow window, const QString& program);

// What the run has when the work tables are filled.
struct RidRequest {
    QDate endDate;
    int itemRecords = 0;  // ttlUIR: PMUirTable's rows, as the extraction counted them
    QString outputFolder; // manufacturerFilePath
    QString dataFolder;
};

struct RidTotals {
    int rid = 0; // ttlROI
    int rop = 0; // ttlPCH
    double quantity = 0;
    double dollars = 0;
    double inventory = 0; // only for the variants that add it
};

struct RidResult {
    RidTotals totals;
    QString fileName;      // full path
    QString shortFileName; // "yyyymmdd.AC"
};

// "yyyymmdd" of the week's end, a point and the program.
QString ridShortName(const QDate& endDate, const QString& program);

// Writes the file whole or not at all; an existing file of the week is replaced. A value longer than
// its field fails (6) naming the file, the record and the field, as does a negative number whose digits
// leave no room for its sign; the retailer's and the chain's names alone are cut to their 32 columns.
// No file is written then. An outlet table or a week's sales without rows give a file without RID and
// ROP records and zero counts.
RidResult writeRidFile(db::Database& main, const RidVariant& variant, const RidRequest& request,
                       const StatusText& status);
// The same for the (window, program) row; 5 when there is none.
RidResult writeRidFile(db::Database& main, RidWindow window, const QString& program,
                       const RidRequest& request, const StatusText& status);

// The summary's lines 0 to 5: the PID, RID and ROP counts, units, dollars and the inventory total.
std::array<QString, 9> ridSummaryLines(int itemRecords, const RidTotals& totals, double inventory);

} // namespace kx::manufacturers
