#pragma once

#include "platform/currency.h"
#include "db/db.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

// The frozen-food supplier's monthly freezer-sales file: a header (01), the customers (10), the freezers
// (20) at the customers and in the warehouse, the period's sales per customer and item (30) and a trailer
// (99), fixed-width, from the posted sales lines, the customers and the equipment table.
namespace kx::manufacturers
{

// One field of a record: "A" right-aligned text, "AL" left-aligned text (both cut to the width), "N" (any
// other type) a number with every "." and blank removed, zeros in front, written whole when longer.
QString addEdiField(const QVariant& value, int width, const QString& type);
// Money as the file writes it before its N field: 13.98 gives "0000013.98+", -2.5 " 0000002.50-".
QString ediMoney(double value);
// A quantity: rounded to a whole number, nine digits and its sign ("000000012+").
QString ediQuantity(double value);

struct QuellfrostRequest {
    QDate start;
    QDate end;
    int category = 0;          // 0 all sales categories
    int priceClass = 0;        // 0 all price classes
    long vendor = 0;           // 0 all vendors
    bool allCustomers = false; // else the customers with equipment
    QString senderId;
    QString folder;     // ends with "/"
    QDateTime xmtDatTm; // header and trailer; the window's opening
    int xmtNo = 1001;   // the supplier reads it so
};

struct QuellfrostResult {
    bool written = false; // false: no sales lines in the period
    QString fileName;
    Currency totalSales;     // every line of the selection
    Currency equipmentSales; // the lines of the sales records written
    int customerRecords = 0;
    int assetRecords = 0;
    int salesRecords = 0;
};

// The phase ("CUSTOMERS - Processing customer: ") and the counter with the customer ("0001  000123").
using QuellfrostProgress = std::function<void(const QString& phase, const QString& counter)>;

// Writes the file under a temporary name, renamed when complete. The customers written are kept by the
// run itself; no shared table is changed. The folder is reached from `dataFolder`, where it lies unless
// the code names one elsewhere (that one is opened as named).
QuellfrostResult writeQuellfrostFile(db::Database& main, const QuellfrostRequest& request,
                                     const QString& dataFolder, const QuellfrostProgress& progress = {});

// "Process Complete. File Created: ..." with the two totals as "$###,###.00".
QString quellfrostMessage(const QuellfrostResult& result);

// Where the file goes and whom it comes from, read from the special-reporting code ("QK 12345:/srv/qk"):
// the sender id from the fourth character up to the first ":", the folder after it; the data folder
// when none is given.
struct QuellfrostTarget {
    QString outputPath;
    QString senderId;
};
QuellfrostTarget quellfrostTarget(const QString& workingCode, const QString& dataFolder);

// The equipment table's faults that stop a file, checked in this order: warehouse, returned or lost
// freezers still at a customer, then placed freezers at no customer. The message and its title.
struct EquipmentFault {
    QString text;
    QString title;
};
std::optional<EquipmentFault> equipmentFault(db::Database& main);

} // namespace kx::manufacturers

// The older quarterly sales file: a header line, then per customer of the range its detail lines (when
// asked) and a summary line of 17 "~"-separated fields with the chosen quarter's months and the year's
// quarters up to it.
namespace kx::manufacturers
{

struct QuellfrostQuarterRequest {
    QDate start;
    QDate end;
    int category = 0;
    int priceClass = 0;
    long vendor = 0;
    int quarter = 1;           // 1 to 4
    bool allCustomers = false; // else customers without equipment get no summary line
    bool detail = false;       // a detail line per sales row; the name ends "_detail.txt"
    bool skipFirstQuarter = false;
    QString folder;
    QDate today; // the placement date of a customer without equipment; today when not set
};

struct QuellfrostQuarterResult {
    bool written = false; // false: no sales rows in the range
    QString fileName;
    int summaryLines = 0;
};

// ".00", ".50", "1234.50", "-3.00".
QString dotTwo(double value);

// The folder is reached from `dataFolder`, as writeQuellfrostFile reaches its own.
QuellfrostQuarterResult writeQuellfrostQuarter(db::Database& main, const QuellfrostQuarterRequest& request,
                                               const QString& dataFolder,
                                               const std::function<void(const QString&)>& status = {});

} // namespace kx::manufacturers

// The frozen-food sales report of both windows.
namespace kx::manufacturers
{

// Rebuilds this workstation's rows of `Equip_CustomerSummary`: one per customer number with equipment
// (the warehouse's 0 too), its trimmed serial numbers in serial order joined by ", ". The rows' count.
int rebuildEquipmentSummary(db::Database& main, int workstation);

enum class ReportCustomers { WithEquipment, All, SalesWithoutEquipment };

struct QuellfrostReport {
    QString selection;
    QStringList formulas; // 0 to 3
};

// The report's selection formula and formulas for the period and the filters.
QuellfrostReport quellfrostReport(const QDate& start, const QDate& end, int category, int priceClass,
                                  long vendor, ReportCustomers customers, int workstation);

} // namespace kx::manufacturers

namespace kx
{
class Session;
}

namespace kx::manufacturers
{

// "Print" of both windows: this workstation's equipment summary rebuilt first (also when a date is
// wrong), then the dates checked ("Invalid Starting Date." titled "Invalid Date"), then the report
// `QK_SalesReport.rpt` of the data folder run. False when nothing was printed.
bool printQuellfrostReport(Session& session, const QString& startText, const QString& endText, int category,
                           int priceClass, long vendor, ReportCustomers customers);

} // namespace kx::manufacturers
