/*
 * Carries out maintenance on database files, asking the user before most actions and reporting by
 * message. runFileTool lets go of the session's own connection, opens the main file exclusively
 * and holds it through backup and repair, then closes it so that the compaction can take sole use
 * itself. compactFileInto does a similar job for two files the user names. Typed SQL passes from
 * executeQueryAfterQuestion to executeStatement, which refuses several statements, rewrites dates
 * and runs the rest in one transaction. The tools that ask first turn a database Error into a
 * message, while executeStatement and clearReceivableLocks let it through to their caller.
 */
#include "maintenance/db_tools.h"

#include "platform/convert.h"
#include "db/db.h"
#include "platform/files.h"
#include "posting/sole_use.h"
#include "session/session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kx::maintenance
{

namespace
{


// Tells "someone else has the file" from a real failure: after the first open only these numbers
// lead to a second try, and after a compaction they choose the sharing message.
bool soleUseRefused(const Error& e)
{
    return e.number() == err::ExclusiveImpossible || e.number() == err::ExclusiveImpossible2 ||
           e.number() == err::FileInUse;
}

// On a server the engine keeps its own storage: there is no file to copy, repair or compact here.
bool tellServerKeepsIt(Session& session, const QString& title)
{
    // A true result means the user has already been told, so callers just return. They ask before
    // any file is opened.
    if (!db::serverOf(session.settings.dataFolder)) return false;
    session.interaction().message(
        QStringLiteral("The database is kept by its PostgreSQL server, which maintains it itself. Nothing was "
                       "changed."),
        title);
    return true;
}

// The status label and the progress display of a file tool.
class ToolStatus
{
public:
    // Only references are kept, so the session and the status function must outlive this object.
    ToolStatus(Session& session, const Status& status) : m_ui(session.interaction()), m_status(status) {}
    // Being in the destructor, this ends the progress display on every return path, early failures
    // included.
    ~ToolStatus() { m_ui.progressDone(); }
    ToolStatus(const ToolStatus&) = delete;
    ToolStatus& operator=(const ToolStatus&) = delete;
    void operator()(const QString& text)
    {
        // The status function may be empty; the progress display is told either way, with steps
        // counted from 1.
        if (m_status) m_status(text);
        m_ui.progress(text, ++m_step, 0);
    }

private:
    Interaction& m_ui;
    const Status& m_status;
    long long m_step = 0;
};

// Used both when the exclusive open fails for a reason other than sharing and when the repair
// itself fails.
void tellRepairFailed(Interaction& ui, const Error& e)
{
    ui.message(QStringLiteral("Repair unsuccessful!\rError number: %1\r%2").arg(e.number()).arg(e.description()),
               programTitle());
}

} // namespace

std::optional<QString> freeBackupName(const QString& dataFolder)
{
    const QString folder = files::withSlash(dataFolder);
    // The lowest free number wins: with 1, 2 and 4 taken the result is Kestrix3.mdb, so a higher
    // number is not always a newer backup. The file is not created here, so the name is free only
    // as of this look.
    for (int n = 1; n <= 300; ++n) {
        const QString name = QStringLiteral("Kestrix%1.mdb").arg(n);
        if (!files::fileExists(folder, name)) return folder + name;
    }
    return std::nullopt;
}

// A bare file name; the caller puts the folder in front.
QString setAsideName(const QDateTime& when)
{
    return QStringLiteral("db1_") + when.toString(QStringLiteral("yyyyMMddHHmmss")) + QStringLiteral(".mdb");
}

ToolEnd runFileTool(Session& session, FileTool tool, bool backup, const Status& status,
                    const std::function<void()>& beforeSwap)
{
    Interaction& ui = session.interaction();
    const Settings& s = session.settings;
    const bool compact = tool == FileTool::Compact;
    if (ui.message(compact ? QStringLiteral("Compact the Kestrix.mdb database?")
                           : QStringLiteral("Repair the Kestrix.mdb database?"),
                   programTitle(), Buttons::YesNo) != Answer::Yes)
        return ToolEnd::Close;
    if (tellServerKeepsIt(session, compact ? QStringLiteral("Compact Database") : QStringLiteral("Repair Database")))
        return ToolEnd::Close;

    // Sole use from the test to the end of the run: this workstation's own open goes for the while.
    Session::MainDbRelease release(session);
    // Declared after `release`, so it is destroyed first: whichever way the function returns, the
    // exclusive handle is closed before the release ends.
    std::unique_ptr<db::Database> alone;
    try {
        // This open is the test for sole use and also the hold on it; there is no gap between the
        // two in which another workstation could get in.
        alone = db::Database::open(s.mainDbPath, db::OpenMode::Exclusive);
    } catch (const Error& e) {
        if (!soleUseRefused(e)) {
            tellRepairFailed(ui, e);
            return ToolEnd::StayOpen;
        }
        // The lock file is every connection's: it is never deleted, OK asks for sole use once more.
        const QString lockFile = s.mainDbPath + QStringLiteral(".lck");
        if (ui.message(QStringLiteral("Existing file ") + QDir::toNativeSeparators(lockFile) +
                           QStringLiteral(" ... Most likely someone has the software open.\r\n\r\n"
                                          "Cancel and try again after closing out of the software on all machines\r\n"
                                          "or click 'OK' to attempt to delete this file."),
                       QStringLiteral("Repair Database"), Buttons::OkCancel) != Answer::Ok)
            return ToolEnd::StayOpen;
        try {
            // The one further try. Whatever makes it fail, the run ends with the window open, and
            // nothing has been changed yet.
            alone = db::Database::open(s.mainDbPath, db::OpenMode::Exclusive);
        } catch (const Error& again) {
            ui.message(again.description(), QStringLiteral(".LDB Delete"));
            return ToolEnd::StayOpen;
        }
    }
    ToolStatus step(session, status);
    if (backup) {
        const auto name = freeBackupName(s.dataFolder);
        if (!name) {
            // Sole use is given up before the message, so other workstations are not shut out
            // while it waits on the screen. The failure paths below do the same.
            alone.reset();
            ui.message(QStringLiteral("Every backup name from Kestrix1.mdb to Kestrix300.mdb is taken. Move old backup "
                                      "copies out of the data folder and try again. Nothing was changed."),
                       compact ? QStringLiteral("Compact Database") : QStringLiteral("Repair Database"));
            return ToolEnd::Close;
        }
        step(QStringLiteral("Creating backup copy ... please wait"));
        step(QStringLiteral("Source: ") + s.mainDbPath + QStringLiteral("\r\n\r\nDestination: ") + *name +
             QStringLiteral("\r\n\r\nCopying file ... please wait"));
        try {
            // Copied through the exclusive handle and ahead of the repair, so the backup holds the
            // file as it was before this run touched it. If it fails, the repair is not attempted.
            alone->copyInto(*name);
        } catch (const Error& e) {
            alone.reset();
            ui.message(QStringLiteral("The backup copy could not be made; nothing was changed.\r\n\r\n") + e.description(),
                       QStringLiteral("Error: %1").arg(e.number()));
            return ToolEnd::StayOpen;
        }
    }
    // The repair in place is the file's integrity check; a failure ends the run with the file as it is.
    const auto repaired = [&] {
        // Shared by both tools. On false the handle is closed and the user told, so the caller
        // only returns; on true `alone` is still open and the caller must close it.
        try {
            alone->repairHere();
            return true;
        } catch (const Error& e) {
            alone.reset();
            tellRepairFailed(ui, e);
            return false;
        }
    };
    if (!compact) {
        step(QStringLiteral("Attempting  to repair file: ") + s.mainDbPath + QStringLiteral("\r\n\r\n... please wait"));
        if (!repaired()) return ToolEnd::StayOpen;
        // Closed before the closing message, so the file is free again while the message is shown.
        alone.reset();
        step(QStringLiteral("Repair successful."));
        ui.message(QStringLiteral("End of repair procedure!"), programTitle());
        return ToolEnd::Close;
    }

    const QString folder = files::withSlash(s.dataFolder);
    const QString work = folder + QStringLiteral("db1.mdb");
    // A db1.mdb from an earlier run is renamed, not deleted, so its contents are kept.
    if (const auto leftOver = files::resolvePath(work)) {
        const QString aside = folder + setAsideName(QDateTime::currentDateTime());
        // A failed rename is only reported and the run goes on; the 3204 branch below has the
        // message for a db1.mdb that is still there.
        if (!QFile::rename(*leftOver, aside))
            ui.message(QStringLiteral("Cannot rename ") + *leftOver + QStringLiteral(" to ") + aside,
                       QStringLiteral("Rename DB1.MDB"));
    }
    step(QStringLiteral("REPAIRING data file: ") + s.mainDbPath + QStringLiteral("\r\n\r\n... please wait"));
    // Compact repairs first as well, so a file that fails its check is not compacted.
    if (!repaired()) return ToolEnd::StayOpen;
    step(QStringLiteral("COMPACTING data file: ") + s.mainDbPath + QStringLiteral("\r\n\r\n... please wait"));
    bool errors = false;
    try {
        // The compaction takes sole use over from the run and keeps it to the rename.
        alone.reset();
        step(QStringLiteral("Compacting the database ... please wait"));
        db::Database::compactInto(s.mainDbPath, work, [&] {
            // The copy goes in only once it is known to be whole.
            db::Database::openFile(work, db::OpenMode::Exclusive)->repairHere();
            // The handle that checked db1.mdb was a temporary and is closed by now, so this run no
            // longer holds the file when its lock file is removed.
            QFile::remove(work + QStringLiteral(".lck"));
            // The last step of the callback; an Error thrown here, or by the check above, ends in
            // the catch below.
            if (beforeSwap) beforeSwap();
        });
    } catch (const Error& e) {
        errors = true;
        const QString title = QStringLiteral("Compact Database File ERROR: %1").arg(e.number());
        if (e.number() == 3204)
            ui.message(QStringLiteral("Compact process could not proceed. File db1.mdb already exists."), title);
        else if (soleUseRefused(e))
            ui.message(posting::soleUseRefusalText(e), posting::sharingViolationTitle());
        else
            ui.message(QStringLiteral("An error occurred during the compact process."), title);
    }
    // A failed compaction gives two messages, the particular one above and this general one, and
    // the window closes in both cases.
    ui.message(errors ? QStringLiteral("Compact Procedure - Errors Encountered")
                      : QStringLiteral("End of compact procedure!"),
               programTitle());
    return ToolEnd::Close;
}

void compactFileInto(Session& session, const QString& source, const QString& destination)
{
    Interaction& ui = session.interaction();
    const QString title = QStringLiteral("Compact Database");
    if (tellServerKeepsIt(session, title)) return;
    const QString from = source.trimmed();
    const QString to = destination.trimmed();
    // The absolute paths are compared first because a canonical path is empty for a file that does
    // not exist. When the destination exists, the canonical paths also find the same file reached
    // through a symbolic link.
    if (QFileInfo(from).absoluteFilePath() == QFileInfo(to).absoluteFilePath() ||
        (QFileInfo::exists(to) && QFileInfo(from).canonicalFilePath() == QFileInfo(to).canonicalFilePath())) {
        ui.message(QStringLiteral("Source and destination name the same file. Nothing was compacted or deleted."),
                   title);
        return;
    }
    if (ui.message(QStringLiteral("Compact Database\r\n\r\nSource: ") + from + QStringLiteral("\r\nDestination: ") +
                       to + QStringLiteral("\r\n\r\nDo you wish to proceed?"),
                   title, Buttons::YesNo) != Answer::Yes)
        return;
    bool replace = false;
    // The second question has No as its default answer, and replace becomes true only after a Yes.
    if (QFileInfo::exists(to)) {
        if (ui.message(QStringLiteral("Existing destination file: ") + to +
                           QStringLiteral("\r\n\r\nOK to delete this file before proceeding ?"),
                       title, Buttons::YesNo, Icon::None, Answer::No) != Answer::Yes)
            return;
        replace = true; // taken over only by a complete copy
    }
    try {
        // The handle is a temporary, so sole use of the source lasts just as long as the copy. It
        // is the same copyInto call that makes the backup in runFileTool, here with leave to
        // replace.
        db::Database::openFile(from, db::OpenMode::Exclusive)->copyInto(to, replace);
    } catch (const Error& e) {
        ui.message(QStringLiteral("The database was not compacted; the source is as it was.\r\n\r\n") + e.description(),
                   QStringLiteral("Compact Database File ERROR: %1").arg(e.number()));
        return;
    }
    ui.message(QStringLiteral("Compact database complete. Files must now be renamed to complete the process."),
               QStringLiteral("Compact Database File"));
}

QStringList queryFiles(const QString& dataFolder)
{
    return files::regularFiles(dataFolder, {QStringLiteral("*.sql")}, dataFolder);
}

QString readQueryFile(const QString& path, const QString& root)
{
    const QString text = files::readText(path, root);
    // The lines are joined without a blank, so a file must bring its own at a line break: "SELECT
    // *" followed by "FROM X" becomes "SELECT *FROM X".
    return text.split(QStringLiteral("\n")).replaceInStrings(QStringLiteral("\r"), QString()).join(QString());
}

QString isoDateLiterals(const QString& sql)
{
    QString out;
    // Null outside quotes, otherwise the mark that opened the text.
    QChar quote;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (!quote.isNull()) {
            // Only the same mark closes the text. A doubled quote closes and at once reopens it,
            // so a date in 'it''s #01/31/2024#' stays untouched.
            if (c == quote) quote = QChar();
            out += c;
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            out += c;
            continue;
        }
        if (c == QLatin1Char('#')) {
            const qsizetype end = sql.indexOf(QLatin1Char('#'), i + 1);
            // indexOf gives -1 when there is no second "#", which fails this test, and the lone
            // mark is copied as it stands.
            if (end > i) {
                const QString inner = sql.mid(i + 1, end - i - 1).trimmed();
                if (const auto date = value::toDate(inner)) {
                    out += QLatin1Char('\'') + date->toString(Qt::ISODate) + QLatin1Char('\'');
                    // Moves to the closing "#", and the loop's own step goes past it: #01/31/2024#
                    // becomes '2024-01-31' with nothing left over.
                    i = end;
                    continue;
                }
            }
        }
        // When the text between the marks is no date, only the first "#" is copied and reading
        // goes on right after it, so the second can open a pair of its own: #x#01/31/2024# becomes
        // #x'2024-01-31'.
        out += c;
    }
    return out;
}

bool singleStatement(const QString& sql)
{
    // Read as both engines read it: a text that either would run as two is two.
    return db::oneStatement(sql, db::SqlDialect::Sqlite) && db::oneStatement(sql, db::SqlDialect::Server);
}

int executeStatement(Session& session, const QString& sql)
{
    // Checked on the text as given, before dates are rewritten and before the database is touched.
    if (!singleStatement(sql))
        throw Error(err::DatabaseGeneric, QStringLiteral("Only one statement can be run at a time."));
    QString text = isoDateLiterals(sql.trimmed());
    // One semicolon at the very end is dropped; trimming beforehand lets it be found when blanks
    // or line ends follow it.
    if (text.endsWith(QLatin1Char(';'))) text.chop(1);
    db::Database& db = session.mainDb();
    db::Transaction tx(db);
    // If this throws, the commit is skipped and the Error goes to the caller.
    const int changed = db.execute(text);
    tx.commit();
    return changed;
}

void executeQueryAfterQuestion(Session& session, const QString& typed)
{
    Interaction& ui = session.interaction();
    if (ui.message(QStringLiteral("You are about to execute an SQL query that will modify data in the database file: ") +
                       session.settings.mainDbPath + QStringLiteral("\r\n\r\nDo you wish to proceed?"),
                   QStringLiteral("Run SQL Query"), Buttons::YesNo) != Answer::Yes)
        return;
    try {
        // The number of changed rows is not shown; the user learns only that the statement went
        // through.
        executeStatement(session, typed);
    } catch (const Error& e) {
        ui.message(e.description(), QString::number(e.number()));
        return;
    }
    ui.message(QStringLiteral("Processing complete."), QStringLiteral("Execute SQL Query"));
}

void clearReceivableLocks(Session& session)
{
    db::Database& db = session.mainDb();
    {
        // The inner block ends the transaction before the message appears, so it is not held open
        // while the user reads.
        db::Transaction tx(db);
        db.execute(QStringLiteral("DELETE FROM AR_Lock"));
        tx.commit();
    }
    session.interaction().message(QStringLiteral("Processing Complete"), QStringLiteral("Clear Locks"));
}

} // namespace kx::maintenance
