#pragma once

#include <QDateTime>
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

// The rebuild of the main database into a fresh, patched copy (vezED.mdb): the table lists of either
// database, the copy of every listed table's rows into the copy, and the copy taking the main
// database's place, the old one kept under a dated name. Each table is copied in one transaction and
// its rows counted on both sides; the copy takes the main database's place only when every table came
// over whole.
namespace kx::maintenance
{

QString rebuildFileName(); // "vezED.mdb"
QString tableListName();   // "dbFix.txt"
QString verifyListName();  // "dbFix_Verify.txt"

// "7" as "007": the count's text with zeros in front up to the length, never cut.
QString zeroPad(const QVariant& number, int length);

// The tables a list leaves out (upper-cased): the engine's own and the work tables.
bool leftOutOfRebuild(const QString& upperName);

struct TableListing {
    QStringList names;       // upper-cased, in the database's order
    QStringList report;      // "001 | CUSTOMER | 42 | LastField"
    QStringList debugLines;  // "042 | CUSTOMER | 1"
    int tableCount = 0;
    int fieldTotal = 0;
};
// The listed tables of a database.
TableListing listTables(db::Database& db);
// The same, written one name per line into the file (an existing one is replaced).
TableListing writeTableList(db::Database& db, const QString& file, const QString& root);

// What the window says when it opens: nothing is to be done without the copy; the list must be
// today's to be copied from.
struct RebuildCheck {
    bool copyThere = false;
    bool listThere = false;
    bool listOfToday = false;
    QString message; // the box's text ("" when none)
    QString title;
};
RebuildCheck checkRebuildFiles(const QString& dataFolder, const QDate& today);

// The mismatch box after the verify list, when the counts of the two lists differ (and the main
// database's was made).
std::optional<QString> mismatchText(int mainTables, int newTables, int mainFields, int newFields);

// One listed table's copy.
struct TableCopy {
    QString name;
    long long mainRows = 0;
    long long copiedRows = 0;
    QString error; // empty when the table came over whole
};
struct RebuildCopy {
    std::vector<TableCopy> tables;
    bool complete() const;
    // The tables that did not come over whole, with both counts and the failure.
    QStringList failures() const;
};
// Empties every table of the list in the copy and (unless `clearOnly`) copies the main database's
// rows into it, a table per transaction. `status` hears "Processing table: NAME".
RebuildCopy copyIntoRebuild(db::Database& main, const QString& copyPath, const QStringList& names, bool clearOnly,
                            const std::function<void(const QString&)>& status);

// The names a table list file holds (trimmed, blank lines skipped).
QStringList readTableList(const QString& file, const QString& root);

// "Kestrix20240131093015.mdb" in the data folder.
QString keptDatabasePath(const QString& dataFolder, const QDateTime& at);

} // namespace kx::maintenance
