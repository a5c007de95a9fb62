#include "db/db.h"

#include "db/connection_p.h"
#include "db/engine_files_p.h"
#include "db/engine_p.h"
#include "db/statements_p.h"

#include <QSqlError>

namespace kx::db {

using namespace detail;

namespace {

// A field's validation rule is a check named "kxv:" and its validation text (db/schema_ops): its
// refusal tells that text, as the engine did.
std::optional<Error> ruleRefusal(const QString& text)
{
    const qsizetype at = text.indexOf(QLatin1String("kxv:"));
    if (at < 0) return std::nullopt;
    // The server quotes the name and adds the failing row on lines of their own.
    QString said = text.mid(at + 4).section(QLatin1Char('\n'), 0, 0).trimmed();
    if (said.endsWith(QLatin1Char('"'))) said.chop(1);
    return Error(3317, said.trimmed());
}

// A refusal of the checks the data layer gives every column ("kxn:", "kxt:", "kxd:", "kxr:", "kxs:" and the table and
// field, see columnChecks), as the engine's numbers.
std::optional<Error> checkRefusal(const QString& text)
{
    for (qsizetype at = text.indexOf(QLatin1String("kx")); at >= 0; at = text.indexOf(QLatin1String("kx"), at + 2)) {
        if (at + 4 > text.size() || text[at + 3] != QLatin1Char(':')) continue;
        const QChar kind = text[at + 2];
        if (kind != QLatin1Char('n') && kind != QLatin1Char('t') && kind != QLatin1Char('d') &&
            kind != QLatin1Char('r') && kind != QLatin1Char('s'))
            continue;
        qsizetype end = at + 4;
        while (end < text.size() && text[end] != QLatin1Char('"') && text[end] != QLatin1Char('\n') &&
               !text[end].isSpace())
            ++end;
        const QString field = text.mid(at + 4, end - at - 4);
        if (kind == QLatin1Char('n')) return keyIsNull(field);
        // A date that is no day of the calendar is a value of another type, as the helpers say it.
        if (kind == QLatin1Char('t') || kind == QLatin1Char('d')) return typeMismatch(field);
        if (kind == QLatin1Char('s'))
            return Error(3163, QStringLiteral("The field is too small to accept the amount of data you "
                                              "attempted to add. (%1)")
                                   .arg(field));
        return overflow(field);
    }
    return std::nullopt;
}

} // namespace

namespace detail {

QString statementStoppedText()
{
    return QStringLiteral("The server stopped the statement: it was cancelled, or ran longer than the server "
                          "allows. Nothing of it was stored; it may be done again.");
}

// A server's failures by their SQLSTATE, to the engine's numbers.
std::optional<Error> serverError(const QString& state, const QString& text, const QString& context)
{
    const QString cls = state.left(2);
    if (state == QLatin1String("23514")) {
        if (auto e = checkRefusal(text)) return e;
        if (auto e = ruleRefusal(text)) return e;
    }
    if (state == QLatin1String("23502")) {
        // null value in column "f" of relation "t" violates not-null constraint
        const QStringList quoted = text.section(QLatin1Char('\n'), 0, 0).split(QLatin1Char('"'));
        return requiredIsNull(quoted.size() >= 4 ? fieldOf(quoted[3], quoted[1]) : text);
    }
    // What no check of a field could name: an expression of the statement gave it.
    if (state == QLatin1String("22P02") || state == QLatin1String("42804")) return typeMismatch(text);
    if (state == QLatin1String("22003")) return overflow(text);
    if (state == QLatin1String("23505"))
        return Error(err::DuplicateKey,
                     QStringLiteral("The changes you requested were not successful because they would create "
                                    "duplicate values in the index, primary key, or relationship. (%1)")
                         .arg(text));
    if (state == QLatin1String("42P01"))
        return Error(
            err::TableMissing,
            QStringLiteral("The database engine cannot find the input table or query. (%1)").arg(text));
    if (state == QLatin1String("42703"))
        return Error(err::ItemNotFound, QStringLiteral("Item not found in this collection. (%1)").arg(text));
    if (state == QLatin1String("42701"))
        return Error(err::FieldExists, QStringLiteral("Cannot define field more than once. (%1)").arg(text));
    if (state == QLatin1String("55P03") || state == QLatin1String("40P01") || state == QLatin1String("40001"))
        return Error(err::RecordLocked,
                     QStringLiteral("Could not update; currently locked by another user."));
    // Cancelled (by an administrator, or a program that asked the server to) or stopped by the
    // server's limit on a statement's time: no lock was met, and nothing of the statement was kept.
    if (state == QLatin1String("57014")) return Error(err::DatabaseGeneric, statementStoppedText());
    // The session is gone or cannot be had: said as such, without the program's SQL.
    if (cls == QLatin1String("08") || state.startsWith(QLatin1String("57P")) ||
        state == QLatin1String("3D000"))
        return Error(err::DbFileNotFound,
                     QStringLiteral("Could not reach the database server: %1").arg(text.simplified()));
    if (state == QLatin1String("22001"))
        return Error(3163,
                     QStringLiteral("The field is too small to accept the amount of data you attempted to "
                                    "add. (%1)")
                         .arg(text));
    if (state == QLatin1String("53100"))
        return Error(err::DiskFull, QStringLiteral("Disk full. (%1)").arg(text));
    return std::nullopt;
}

} // namespace detail

Error Database::mapError(const QSqlError& error, const QString& context, const QString& dbPath)
{
    return (ServerEngine::gave(error) ? serverEngine() : sqliteEngine()).mapError(error, context, dbPath);
}

namespace detail {

namespace {
QString textOf(const QSqlError& error)
{
    return error.databaseText().isEmpty() ? error.text() : error.databaseText();
}
} // namespace

bool ServerEngine::gave(const QSqlError& error)
{
    // Qt's driver and the statements here start their own words with the driver's name, with or
    // without a state (a session that ended gives none).
    return isSqlState(error.nativeErrorCode()) || error.driverText().startsWith(QLatin1String("QPSQL")) ||
           (error.type() == QSqlError::ConnectionError && error.driverText().contains(QLatin1String("PSQL")));
}

Error ServerEngine::mapError(const QSqlError& error, const QString& context, const QString&) const
{
    const QString text = textOf(error);
    if (isSqlState(error.nativeErrorCode())) {
        if (auto e = serverError(error.nativeErrorCode(), text.trimmed(), context)) return *e;
        return Error(err::DatabaseGeneric, context.isEmpty()
                                               ? text.trimmed()
                                               : QStringLiteral("%1 [%2]").arg(text.trimmed(), context));
    }
    return Error(err::DbFileNotFound,
                 QStringLiteral("Could not reach the database server: %1").arg(text.simplified()));
}

// SQLite's failures by their primary code and text, to the engine's numbers.
Error SqliteEngine::mapError(const QSqlError& error, const QString& context, const QString& dbPath) const
{
    const QString text = textOf(error);
    const int code = error.nativeErrorCode().toInt();
    const int primary = code & 0xff;
    QString description = text;
    if (text.contains(QLatin1String("UNIQUE constraint failed"), Qt::CaseInsensitive) ||
        code == 2067 || code == 1555)
        return Error(err::DuplicateKey,
                     QStringLiteral("The changes you requested were not successful because they would create "
                                    "duplicate values in the index, primary key, or relationship. (%1)")
                         .arg(text));
    if (text.contains(QLatin1String("CHECK constraint failed"), Qt::CaseInsensitive)) {
        if (auto e = checkRefusal(text)) return *e;
        if (auto e = ruleRefusal(text)) return *e;
    }
    if (const qsizetype at = text.indexOf(QLatin1String("NOT NULL constraint failed: ")); at >= 0)
        return requiredIsNull(text.mid(at + 28).section(QLatin1Char(' '), 0, 0).trimmed());
    // A counter (the row's own number) given a text.
    if (primary == 20 || text.contains(QLatin1String("datatype mismatch"), Qt::CaseInsensitive))
        return typeMismatch(context.isEmpty() ? text : QStringLiteral("%1 [%2]").arg(text, context));
    if (text.contains(QLatin1String("no such table"), Qt::CaseInsensitive))
        return Error(err::TableMissing,
                     QStringLiteral("The database engine cannot find the input table or query. (%1)").arg(text));
    if (text.contains(QLatin1String("no such column"), Qt::CaseInsensitive))
        return Error(err::ItemNotFound, QStringLiteral("Item not found in this collection. (%1)").arg(text));
    if (text.contains(QLatin1String("duplicate column name"), Qt::CaseInsensitive))
        return Error(err::FieldExists, QStringLiteral("Cannot define field more than once. (%1)").arg(text));
    // 26: not a database at all; 11: a damaged one (a truncated file reads as malformed).
    if (primary == 26 || primary == 11 || text.contains(QLatin1String("not a database"), Qt::CaseInsensitive) ||
        text.contains(QLatin1String("malformed"), Qt::CaseInsensitive))
        return Error(err::NotADatabase,
                     QStringLiteral("Unrecognized database format '%1'.").arg(dbPath.isEmpty() ? context : dbPath));
    if (primary == 5 || primary == 6 || text.contains(QLatin1String("database is locked"), Qt::CaseInsensitive))
        return Error(err::RecordLocked, QStringLiteral("Could not update; currently locked by another user."));
    // The file layer would not open a file of the database that is there but is no regular file.
    if (const auto refused = takeRefusedOpen();
        refused && (primary == 14 || primary == 10 || primary == 8 || primary == 5))
        return *refused;
    if (primary == 14)
        return Error(err::DbFileNotFound, QStringLiteral("Could not find file '%1'.").arg(context));
    if (primary == 13) return Error(err::DiskFull, QStringLiteral("Disk full. (%1)").arg(text));
    if (primary == 8)
        return Error(err::DatabaseGeneric,
                     QStringLiteral("The database cannot be written here: it is open for reading only (a "
                                    "side database joined to another is written through that database's "
                                    "outbox). (%1)")
                         .arg(text));
    if (!context.isEmpty()) description += QStringLiteral(" [%1]").arg(context);
    return Error(err::DatabaseGeneric, description);
}

} // namespace detail

} // namespace kx::db
