#pragma once

#include "maintenance/period_clearing.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace kx
{
class Session;
}

// The support tools that keep the main database file sound and run single statements: repair and
// compaction with a numbered backup, compaction of any file into another, one statement from a query
// file or typed, and the clearing of receivable lock rows left behind.
namespace kx::maintenance
{

// ---- Repair and compaction of the main database

enum class FileTool { Compact, Repair };
// How a run ended: its window closes, or stays open for another try.
enum class ToolEnd { Close, StayOpen };

// The backup copy "Kestrix<n>.mdb" of the data folder with the first free n from 1 to 300; nothing
// when all 300 are taken.
std::optional<QString> freeBackupName(const QString& dataFolder);
// The name a left-over compaction target is set aside under: "db1_" and the moment as yyyymmddhhmmss.
QString setAsideName(const QDateTime& when);

// The run of "Compact" or "Repair": the question, then sole use of the main database, held while
// the backup copy (when asked for) is made and the file repaired; then, for Compact, a left-over
// db1.mdb set aside and the compaction into db1.mdb, which is checked and renamed over the main file
// in one step. Others connected: the question naming the lock file, and OK tries sole use once more
// (failing: ".LDB Delete"). All 300 backup names taken: a message and no change. On a server: says
// that the server maintains the database and changes nothing. `beforeSwap` is a seam for tests.
ToolEnd runFileTool(Session& session, FileTool tool, bool backup, const Status& status,
                    const std::function<void()>& beforeSwap = {});

// ---- Database utilities

// Compacts the source file into the destination, after the question, and the question whether an
// existing destination may be replaced. The same file as source and destination is refused. The
// source is never changed; an existing destination is replaced only by a complete copy.
void compactFileInto(Session& session, const QString& source, const QString& destination);

// The ".sql" files of the data folder, in name order.
QStringList queryFiles(const QString& dataFolder);
// A query file's lines joined with nothing between them; 53 when it is gone.
QString readQueryFile(const QString& path, const QString& root);
// Dates of the sites' query files written "#mm/dd/yyyy#" become ISO text literals ('yyyy-mm-dd');
// text between quotes is left alone, and so is "#...#" that holds no date.
QString isoDateLiterals(const QString& sql);
// Whether the text is one statement as either engine reads it (a ";" at its end allowed, and comments
// after it; a ";" inside quotes, quoted names or comments is no end).
bool singleStatement(const QString& sql);
// Runs one statement against the main database in one transaction, its dates made ISO first; 3000
// for a text of several statements. Returns the rows it changed.
int executeStatement(Session& session, const QString& sql);
// "Execute Query": the question naming the main database, the statement, and "Processing complete.";
// a failure is shown as its description titled with its number.
void executeQueryAfterQuestion(Session& session, const QString& typed);

// ---- Receivable locks

// Deletes every AR_Lock row, left behind or not, in one transaction, and says "Processing Complete"
// titled "Clear Locks". The record locks of live holders are not touched: a customer held by a
// workstation that is still running stays refused to a second editor.
void clearReceivableLocks(Session& session);

} // namespace kx::maintenance
