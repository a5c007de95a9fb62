#pragma once

#include "db/db.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace kx
{
class Session;
}

// The support tools for what the daily update's validation finds: the rows of the invoice, receivable,
// posted-line and order tables picked by customer, date, invoice and order, with the deletions the
// rules allow (each written to a log first), and the items' stock and average cost set back from their
// history copy.
namespace kx::maintenance
{

enum class FixTable { Invoices, InvoicesUpdated, Receivables, ItemTracking, OrderDeletes, OrderDetail, OrderHeader };

// The table a choice shows, and its caption.
QString fixTableName(FixTable t);
QString fixTableCaption(FixTable t);

// The criteria as typed: customer, date (mm/dd/yyyy), invoice and order numbers.
struct FixCriteria {
    QString customer;
    QString date;
    QString invoice;
    QString order;
};

struct FixQuery {
    QString table;
    QString sql; // empty: the grid shows no rows
    db::Params params;
};

// The query of a choice: nothing when the table needs a criterion and none is typed (the user is to be
// told "Enter Criteria and click 'REFRESH'"). Each typed criterion becomes a bound number or date;
// one that is neither throws kx::Error 13.
std::optional<FixQuery> fixQuery(db::Database& main, FixTable table, const FixCriteria& criteria);

// The rows of the main database that break what its definitions hold on either engine (a Null key,
// a text in a number field, a number outside its field's range, a text longer than its field), as
// a data folder from before its columns held them may keep: one line per row and field, table by
// table (db::rowsBreakingDefinitions), at most `limit` lines.
QStringList rowsBreakingDefinitions(db::Database& main, int limit = 1000);

// The window's log, "vfix<yyyymmddhhmmss>.txt" in the data folder: its first line when it opens, one
// line per deletion before the deletion runs. A second opening in the same second adds to the file.
class FixLog
{
public:
    FixLog(const QString& dataFolder, const QDateTime& opened);
    const QString& path() const { return m_path; }
    // Throws kx::Error when the file cannot be written.
    void start(const QDateTime& now);
    void write(const QString& line);

private:
    QString m_folder;
    QString m_path;
};

// The logs there are ("vfix*.txt"), by name.
QStringList fixLogs(const QString& dataFolder);

// Delete on the grid's current row (none when no row is selected), under the rules: asked, refused or
// done through the session's Interaction; the log line written before the row goes. True when rows were
// deleted (the grid is to be reloaded).
bool deleteFixRow(Session& session, FixTable table, const std::optional<db::Row>& current, FixLog& log);

// The items' stock and average cost beside their history copy, by description and item number:
// "Item", "Description", "On Hand", "On Hand - IH", "Broken", "Broken - IH", "Avg Cost", "Avg Cost - IH".
// `discrepancies`: only the items where a value differs from its copy (an empty value never differs).
QStringList historyCaptions();
QString historyRowsSql(bool discrepancies);

// A purchase order's receipt rows of an item, by the time they were written.
QString receiptRowsSql();

// Sets the listed items' on hand, broken units and average cost to their history copy, in one
// transaction; an empty copy leaves its value. `status` hears each item ("4711 Corn Flakes"). Gives the
// number of items.
int setValuesFromHistory(db::Database& main, const std::function<void(const QString&)>& status);

} // namespace kx::maintenance
