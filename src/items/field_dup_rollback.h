#pragma once

#include "data/catalogue.h"
#include "items/field_dup.h"
#include "db/db.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// The roll-back database of the mass updates: each confirmed run first keeps the values it is about to
// overwrite as one set under the run's stamp, and the restore writes a chosen set back. A site switches
// the feature on by installing the file (kestrix-init --field-rollback).
namespace kx::items
{

QString fieldDupRollbackFileName(); // "fieldDupRollback.mdb"
// The side database with its three tables, each indexed on its stamp.
data::SideDatabase fieldDupRollbackDatabase();
void registerFieldDupRollbackData(data::Catalogue& c);

// Whether the roll-back database is in the data folder (its file, or its schema on the folder's
// server). A folder that cannot be looked at counts as without it.
bool rollbackInstalled(const QString& dataFolder);
inline QString rollbackMissingText()
{
    return QStringLiteral("NOTE: 'Roll Back' feature has not been installed.");
}
inline QString rollbackMissingTitle()
{
    return QStringLiteral("Rollback Option");
}

// The three kinds of set, each in a table of its own. The markup screen's sets lie with the price
// screen's, marked by their origin.
enum class RollbackKind { Price, Misc, Customer };
// The restore's fromWhere: "C" customers, "M" miscellaneous item fields, anything else prices.
RollbackKind rollbackKindOf(const QString& fromWhere);

// Origins of a price set; a row without one counts as the price screen's.
inline QString priceOrigin()
{
    return QStringLiteral("P");
}
inline QString markupOrigin()
{
    return QStringLiteral("MU");
}

struct RollbackTable {
    QString table;        // in the roll-back database
    QString target;       // Inventory or Customer
    QString key;          // Item_Number or C_Number
    QString name;         // the name shown in messages
    QStringList copied;   // after the control fields, in order: key, name, then restored
    QStringList restored; // written back, in order
    QString logText;      // "Price Data restored from: "
    QString notFound;     // "Item not found: "
};
const RollbackTable& rollbackTable(RollbackKind kind);

// The stamp of a run: "yyyymmddhhmmss". Shown as "mm/dd/yyyy hh:mm:ss", and turned back from that.
QString rollbackStamp(const QDateTime& at);
// The stamp of a new set of the kind made at `at`: a second later for every set that already carries
// it, so two runs within one second keep two sets.
QString freeRollbackStamp(const QString& rollbackPath, RollbackKind kind, const QDateTime& at);
QString shownStamp(const QString& stamp);
QString stampOfShown(const QString& shown);

// Tells the progress line its text and the running count.
using ProgressLine = std::function<void(const QString& text, long long count)>;

// What one screen's writer copies: its kind, its fields (the kind's list, less what the screen does not
// keep) and the rows, read by the selection's query at the moment of the run.
struct RollbackCopy {
    RollbackKind kind = RollbackKind::Price;
    QString origin;     // price sets: priceOrigin() or markupOrigin()
    QStringList fields; // copied fields after the control fields
    QString sourceSql;
    db::Params params;
    QString progressText = QStringLiteral("Creating 'Roll Back' records ... please wait");
};
// The copy of the price screen (every price field) or of the markup screen (without Invoice_Cost) of
// the items the selection's display shows.
RollbackCopy priceRollbackCopy(db::Database& main, const ItemSelection& selection, DupScreen screen);

// Writes the set inside the caller's transaction on the main database: on a server straight into the
// roll-back schema, on SQLite through the main database's outbox, so the set and the change commit
// together and a stop halfway loses neither. Returns the rows written.
int writeRollbackSet(db::Database& main, const QString& rollbackPath, const RollbackCopy& copy,
                     const QString& stamp, int user, const ProgressLine& progress = {});

// The restore. Stamps of the kind's table in their shown form, newest first.
QStringList rollbackStamps(db::Database& rollback, RollbackKind kind);
// The rows of one set, every field of the table.
std::vector<db::Row> rollbackSet(db::Database& rollback, RollbackKind kind, const QString& stamp);

struct RestoreOutcome {
    int restored = 0;
    QStringList notFound; // "Item not found: 123 COLA", one per row whose item is gone
};
// Writes the set shown as `shown` back into the main database in one transaction (a set of the
// markup screen leaves Invoice_Cost alone), then appends the restore's line to dupLog.txt in the data
// folder. A failure changes nothing and logs nothing.
RestoreOutcome restoreRollbackSet(db::Database& main, const QString& rollbackPath, const QString& dataFolder,
                                  RollbackKind kind, const QString& shown, const QDateTime& now,
                                  const ProgressLine& progress = {});
// The log line: "03-05-2004|14:07:09 | Price Data restored from: 03/05/2004 13:55:02".
QString restoreLogLine(RollbackKind kind, const QString& shown, const QDateTime& now);
inline QString restoreLogFileName()
{
    return QStringLiteral("dupLog.txt");
}

} // namespace kx::items
