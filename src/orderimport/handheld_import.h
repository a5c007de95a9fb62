#pragma once

#include "common/handheld/handheld_files.h"
#include "common/import_checks.h"
#include "orderimport/imported_order.h"
#include "db/db.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace kx
{
class Interaction;
struct Settings;
} // namespace kx

namespace kx::orderimport
{

using common::isHandheldNumber;
// The whole number a text is (blanks around it allowed); nothing for a fraction or no number.
std::optional<std::int64_t> wholeHandheldNumber(const QString& text);

// The check of the whole handheld order file against the customers and items, before anything is
// made: the log shown in the verification window, its status line and whether orders may be made.
struct HandheldVerification {
    QString log;
    QString status;
    bool canProcess = true;
    std::int32_t orders = 0;
};
HandheldVerification verifyHandheldOrders(db::Database& db, const Settings& s,
                                          const std::vector<common::HandheldOrder>& orders);

// The handheld order file as read, with what refuses it whole, each naming the file and the line: a
// NUL, no "End of Data" line, an item line without its quantity line, a quantity no line can carry,
// no order at all.
struct HandheldOrderFile {
    QString path;
    files::FileRead read; // the file read, for its deletion once its orders are in
    std::vector<common::HandheldOrder> orders;
    QStringList refusals;
};
// A file that is a link leading out of the data folder (and out of its own folder) is refused.
HandheldOrderFile readHandheldOrderFile(const QString& path, const QByteArray& bytes, const QString& dataFolder);
// The same of a file opened as an import: its refusal, or what its bytes read.
HandheldOrderFile readHandheldOrderFile(const common::OpenedImport& source);
// The check of the file as read: a refused file cannot be processed and its log starts with the
// refusals; a quantity that becomes more than a line takes once cases are counted is one of them.
HandheldVerification verifyHandheldOrders(db::Database& db, const Settings& s, const HandheldOrderFile& file);

// The order line a handheld item and quantity make: the quantity rounded to cents, "U" for a quantity
// with a trailing point or a pack code, a case code multiplied by the case count.
struct HandheldLine {
    double quantity = 0;
    QString dChar;
};
HandheldLine handheldLine(const QString& quantityText, bool isPack, bool isCase, std::int32_t caseQty);

// The lines of one handheld order, prepared before it is saved: a found item with its quantity line
// makes a line; a credit's "Return to stock ?" is asked here.
std::vector<ImportedLine> handheldOrderLines(db::Database& db, Interaction& ui, const Settings& s,
                                             const common::HandheldOrder& order);

// Makes one order per order of the file through the target; an order with a quantity no line can
// carry stops the run before it, told, as a missing customer does. One order per order of the file, each
// saved whole (header, lines and the file's mark of it) or not at all; the orders marked in by an earlier run
// over the same file are skipped and told. The marks decide, so the file stays as it came while the run goes:
// a run stopped by a missing customer (the fatal customer error), a counter that gave no number or a failure
// writes it anew with only the orders still to make; a complete run shows the total and deletes the
// file `read` (only while its name still leads to it). The file is known by its orders as the program
// writes them. Returns the number of orders made. The file is written anew through the folder held from
// `root`, the shared folder it lies in (the program folder the workstations share).
std::int32_t createHandheldOrders(db::Database& db, Interaction& ui, const Settings& s,
                                  const QString& pricingOption, ImportTarget& target, const QString& path,
                                  const QString& root, const files::FileRead& read,
                                  std::vector<common::HandheldOrder> orders);

} // namespace kx::orderimport
