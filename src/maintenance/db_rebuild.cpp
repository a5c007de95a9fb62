/*
 * Fills a second database file with the rows of the main one and makes the table lists that steer
 * it. listTables walks a database and totals its tables and fields, writeTableList saves the
 * names, and readTableList reads such a file back into the names copyIntoRebuild works through.
 * The data layer's own tables are kept out of the lists, so copyIntoRebuild carries them itself
 * after the listed ones. An Error in one table is recorded in its TableCopy and the run goes on,
 * so complete() has to be asked before the copy is relied on.
 */
#include "maintenance/db_rebuild.h"

#include "platform/convert.h"
#include "db/db.h"
#include "db/schema_ops.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/format.h"

#include <QFileInfo>
#include <algorithm>

namespace kx::maintenance
{

namespace
{
// Compared letter for letter with an upper-cased name, so a new entry must be written in upper
// case or it will not match.
const char* const kLeftOut[] = {"CPLIST",       "FLITEMTRACKING", "IMPORT_TEMP",    "INVOICE_REPRINT",
                                "LABELS",       "LASTAPPLIED_TEMP", "PMEXTRACTTABLE", "PMITEMTRACKING",
                                "PMPROMOTOTAL", "PMROITABLE",     "PMUIRTABLE",     "SALESMAN_TEMP_TOTALS"};

// The table of that name in the list, without regard to case.
std::optional<QString> tableNamed(const QStringList& tables, const QString& name)
{
    // The list's own spelling is returned, not the one asked for, and the callers build their SQL
    // from it.
    for (const QString& t : tables)
        if (t.compare(name, Qt::CaseInsensitive) == 0) return t;
    return std::nullopt;
}
// One of the data layer's own tables of the main database, rows and all, in place of the copy's.
TableCopy carryDataLayerTable(db::Database& main, db::Database& copy, const QString& alias, const QString& table,
                              const db::TableDef& def)
{
    TableCopy t;
    t.name = table.toUpper();
    // A failure skips the commit and ends up in t.error, so one bad table does not stop the tables
    // after it.
    try {
        db::Transaction tx(copy);
        const auto into = tableNamed(copy.tables(), table);
        // A table already there keeps its definition and loses only its rows; a missing one is
        // made from def.
        if (into)
            copy.execute(QStringLiteral("DELETE FROM ") + *into);
        else
            copy.createTable(def);
        QStringList fields;
        for (const db::FieldDef& f : main.fields(table)) fields << f.name;
        // The alias is the main database attached to the copy's connection, so the caller must
        // attach it before this and detach it only afterwards.
        t.mainRows = copy.scalar(QStringLiteral("SELECT COUNT(*) FROM %1.%2").arg(alias, table)).toLongLong();
        // `into` was looked up before the table could be created, so it is still empty for a new
        // table and def.name stands in.
        copy.copyRowsFrom(alias, into.value_or(def.name), fields);
        t.copiedRows = copy.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + into.value_or(def.name)).toLongLong();
        // Counted before the commit: 120 rows against 119 throws here, and the short table is not
        // committed.
        if (t.copiedRows != t.mainRows) throw Error(err::DatabaseGeneric, QStringLiteral("the row counts differ"));
        tx.commit();
    } catch (const Error& e) {
        t.error = QStringLiteral("%1 %2").arg(e.number()).arg(e.description());
    }
    return t;
}
} // namespace

QString rebuildFileName()
{
    return QStringLiteral("vezED.mdb");
}
QString tableListName()
{
    return QStringLiteral("dbFix.txt");
}
QString verifyListName()
{
    return QStringLiteral("dbFix_Verify.txt");
}

// With length 3, 7 becomes "007", an empty text becomes "000" and 1234 stays "1234".
QString zeroPad(const QVariant& number, int length)
{
    QString t = value::toText(number).trimmed();
    if (t.isEmpty()) t = QStringLiteral("0");
    return t.size() < length ? QString(length - t.size(), QLatin1Char('0')) + t : t;
}

// The name must come in upper case, because the prefix and the list are compared with regard to
// case; listTables converts it first.
bool leftOutOfRebuild(const QString& upperName)
{
    if (upperName.startsWith(QLatin1String("MSYS"))) return true;
    // The data layer's own tables are the program's: the copy carries them itself.
    if (db::dataLayerTable(upperName)) return true;
    for (const char* name : kLeftOut)
        if (upperName == QLatin1String(name)) return true;
    return false;
}

TableListing listTables(db::Database& db)
{
    TableListing out;
    for (const QString& table : db.tables()) {
        const QString name = table.toUpper();
        if (leftOutOfRebuild(name)) continue;
        const std::vector<db::FieldDef> fields = db.fields(table);
        const int count = static_cast<int>(fields.size());
        out.fieldTotal += count;
        ++out.tableCount;
        out.names << name;
        // tableCount is raised before both lines are built, so numbering starts at 1. The third
        // table with 42 fields gives "003 | NAME | 42 | LASTFIELD" here and "042 | NAME | 3" in
        // debugLines. A table without fields gets an empty last part, since back() on an empty
        // vector is undefined.
        out.report << zeroPad(out.tableCount, 3) + QStringLiteral(" | ") + name + QStringLiteral(" | ") +
                          QString::number(count) + QStringLiteral(" | ") + (fields.empty() ? QString() : fields.back().name);
        out.debugLines << zeroPad(count, 3) + QStringLiteral(" | ") + name + QStringLiteral(" | ") +
                              QString::number(out.tableCount);
    }
    return out;
}

TableListing writeTableList(db::Database& db, const QString& file, const QString& root)
{
    TableListing out = listTables(db);
    // Only the names reach the file; the counts and report lines go back to the caller in the
    // returned listing.
    files::writeLines(file, out.names, files::Access::Default, root);
    return out;
}

RebuildCheck checkRebuildFiles(const QString& dataFolder, const QDate& today)
{
    RebuildCheck c;
    const QString folder = files::withSlash(dataFolder);
    c.copyThere = db::Database::exists(folder + rebuildFileName());
    // The checks stop at the first missing file, so listThere is also false when the list was not
    // looked for.
    if (!c.copyThere) {
        c.message = QStringLiteral("VEZED.MDB file not found.");
        c.title = QStringLiteral("File Verify");
        return c;
    }
    const auto list = files::findFile(folder, QStringLiteral("dbfix.txt"));
    if (!list) {
        c.message = QStringLiteral("DBFIX.TXT file not found.");
        c.title = QStringLiteral("File Verify");
        return c;
    }
    c.listThere = true;
    const QDateTime written = QFileInfo(*list).lastModified();
    const QString shown = value::formatDate(written, QStringLiteral("General Date"));
    // Calendar days are compared, not hours: a list written at 23:50 is no longer today's at
    // 00:10.
    c.listOfToday = written.date() == today;
    c.title = QStringLiteral("File Verify ") + value::formatDate(written.date(), QStringLiteral("mm/dd/yyyy"));
    c.message = QStringLiteral("DBFIX.TXT file date = ") + shown;
    if (!c.listOfToday) c.message += QStringLiteral("\r\n\r\nYou must create new dbfix.txt before processing");
    return c;
}

std::optional<QString> mismatchText(int mainTables, int newTables, int mainFields, int newFields)
{
    // Zero main tables means there is nothing to compare with, so no warning is given. Otherwise
    // one differing total is enough: 120 / 120 tables with 2400 / 2398 fields still warns.
    if (mainTables == 0 || (mainTables == newTables && mainFields == newFields)) return std::nullopt;
    return QStringLiteral("WARNING: Database Mismatch\r\n\r\nTable Count: %1 / %2\r\nField Count: %3 / %4")
        .arg(mainTables)
        .arg(newTables)
        .arg(mainFields)
        .arg(newFields);
}

// True says only that no error was recorded: it also holds for an empty list and for a clear-only
// run that copied no rows.
bool RebuildCopy::complete() const
{
    for (const TableCopy& t : tables)
        if (!t.error.isEmpty()) return false;
    return true;
}

QStringList RebuildCopy::failures() const
{
    QStringList out;
    for (const TableCopy& t : tables)
        if (!t.error.isEmpty())
            out << QStringLiteral("%1: %2 rows, %3 copied (%4)").arg(t.name).arg(t.mainRows).arg(t.copiedRows).arg(t.error);
    return out;
}

QStringList readTableList(const QString& file, const QString& root)
{
    QStringList out;
    // Trimming also removes the carriage return that Windows line ends leave after the split.
    // Case, order and repeated names are kept.
    for (const QString& line : files::readText(file, root).split(QLatin1Char('\n'))) {
        const QString name = line.trimmed();
        if (!name.isEmpty()) out << name;
    }
    return out;
}

RebuildCopy copyIntoRebuild(db::Database& main, const QString& copyPath, const QStringList& names, bool clearOnly,
                            const std::function<void(const QString&)>& status)
{
    RebuildCopy out;
    // Side writes that can go into their files now go before the copy; what still waits is carried.
    if (!clearOnly) try {
            main.applyOutbox();
        } catch (const Error&) {
            // What could not go stays in the outbox, which the copy carries.
        }
    // Errors from opening, attaching or reading the table names leave the function as exceptions;
    // only those inside the table loop are collected.
    const std::unique_ptr<db::Database> copy = db::Database::open(copyPath);
    const QString alias = copy->attach(main.path());
    const QStringList mainTables = main.tables();
    const QStringList copyTables = copy->tables();
    for (const QString& listed : names) {
        if (status) status(QStringLiteral("Processing table: ") + listed);
        TableCopy t;
        t.name = listed;
        // Only a table both databases have is named in SQL, and by the name they give it.
        const auto into = tableNamed(copyTables, listed);
        const auto from = tableNamed(mainTables, listed);
        try {
            // Clearing needs the table in the copy alone, copying needs it in both. The throw is
            // inside the try, so a missing table becomes an entry in the result.
            if (!into || (!clearOnly && !from))
                throw Error(err::TableMissing, QStringLiteral("Input table not found."));
            db::Transaction tx(*copy);
            // Emptying first means a second run, or a name listed twice, does not double the rows.
            copy->execute(QStringLiteral("DELETE FROM ") + *into);
            if (!clearOnly) {
                QStringList fields;
                // The field names come from the main database, so a field that only the copy has
                // is not in the list.
                for (const db::FieldDef& f : main.fields(*from))
                    fields << f.name;
                t.mainRows = copy->scalar(QStringLiteral("SELECT COUNT(*) FROM %1.%2").arg(alias, *from)).toLongLong();
                copy->copyRowsFrom(alias, *into, fields);
                t.copiedRows = copy->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + *into).toLongLong();
                // Both counts are already stored when this throws, so failures() can report 500
                // rows with 498 copied although the table was not committed.
                if (t.copiedRows != t.mainRows)
                    throw Error(err::DatabaseGeneric, QStringLiteral("the row counts differ"));
            }
            tx.commit();
        } catch (const Error& e) {
            t.error = QStringLiteral("%1 %2").arg(e.number()).arg(e.description());
            // A row the copy's definitions refuse: the rows to mend first, by their keys.
            const int refused[] = {3058, 3314, 3464, 3349, 3163};
            // The search reads the main database's table, so it needs `from`, which can be empty
            // in a clear-only run.
            if (from && std::find(std::begin(refused), std::end(refused), e.number()) != std::end(refused)) {
                try {
                    const QStringList rows = db::rowsBreakingDefinitions(main, *from, 20);
                    if (!rows.isEmpty()) t.error += QStringLiteral(": ") + rows.join(QStringLiteral("; "));
                } catch (const Error&) {
                    // The failure itself is what counts.
                }
            }
        }
        out.tables.push_back(t);
    }
    if (!clearOnly)
        for (const QString& own : mainTables)
            if (const auto def = db::dataLayerTable(own)) out.tables.push_back(carryDataLayerTable(main, *copy, alias, own, *def));
    // Reached after failed tables too, because their errors were caught above.
    copy->detach(alias);
    return out;
}

// Only the path is built, without a look at the disk; two moments within the same second give the
// same name.
QString keptDatabasePath(const QString& dataFolder, const QDateTime& at)
{
    return files::withSlash(dataFolder) + QStringLiteral("Kestrix") + at.toString(QStringLiteral("yyyyMMddHHmmss")) +
           QStringLiteral(".mdb");
}

} // namespace kx::maintenance
