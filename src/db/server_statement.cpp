// Statements on a server, through libpq: prepared as the one statement read here, run with their
// values apart from the text, and their rows read from the server's result as Qt's driver read them.

#include "db/db.h"

#include "db/connection_p.h"
#include "db/engine_p.h"
#include "db/server_copy_p.h"
#include "db/statements_p.h"
#include "db/stored_text.h"
#include "platform/variant_peek.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>
#include <QVarLengthArray>

#include <atomic>
#include <charconv>
#include <cmath>
#include <cstring>
#include <libpq-fe.h>

namespace kx::db
{

using namespace detail;

namespace
{

// The server's type numbers (pg_type's oid) that are read as something other than text.
enum : Oid {
    kBool = 16,
    kBytea = 17,
    kName = 19,
    kInt8 = 20,
    kInt2 = 21,
    kInt4 = 23,
    kRegproc = 24,
    kText = 25,
    kOid = 26,
    kXid = 28,
    kCid = 29,
    kFloat4 = 700,
    kFloat8 = 701,
    kAbstime = 702,
    kReltime = 703,
    kBpchar = 1042,
    kVarchar = 1043,
    kDate = 1082,
    kTime = 1083,
    kTimestamp = 1114,
    kTimestampTz = 1184,
    kTimeTz = 1266,
    kNumeric = 1700,
};

// The failure as Qt's driver made it, so that it maps to the same numbers and words.
QSqlError serverFailure(PGconn* conn, const PGresult* result, const char* what)
{
    QString text = QString::fromUtf8(PQerrorMessage(conn));
    QString state;
    if (result) {
        state = QString::fromLatin1(PQresultErrorField(result, PG_DIAG_SQLSTATE));
        text += QStringLiteral("(%1)").arg(state);
    }
    return QSqlError(QStringLiteral("QPSQL: ") + QLatin1String(what), text, QSqlError::StatementError, state);
}

Error rolledBackAtCommit()
{
    return Error(
        err::DatabaseGeneric,
        QStringLiteral("The server rolled the work back instead of storing it: a statement of it had "
                       "failed before. Nothing of it was stored; it may be done again."));
}

bool serverSucceeded(const PGresult* r)
{
    const ExecStatusType status = PQresultStatus(r);
    return status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK || status == PGRES_EMPTY_QUERY;
}

QByteArray nextStatementName()
{
    static std::atomic<quint64> serial{0};
    return QByteArrayLiteral("kx_s") + QByteArray::number(++serial, 16);
}

bool wholeType(Oid t)
{
    return t == kInt2 || t == kInt4 || t == kInt8;
}
bool textType(Oid t)
{
    return t == kText || t == kVarchar || t == kBpchar || t == kName;
}

void putWhole(QByteArray& out, qlonglong n)
{
    char digits[24];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, n).ptr - digits);
}

// The parameters' types, as the server took them from the statement.
void knowParamTypes(PreparedQuery& q)
{
    if (q.paramTypesKnown) return;
    q.paramTypesKnown = true;
    PGresult* r = PQdescribePrepared(q.pg, q.name.constData());
    if (PQresultStatus(r) == PGRES_COMMAND_OK) {
        q.paramTypes.resize(size_t(PQnparams(r)));
        for (int i = 0; i < PQnparams(r); ++i)
            q.paramTypes[size_t(i)] = PQparamtype(r, i);
    }
    PQclear(r);
}

// A number with a fraction as the server takes it written in a statement (a decimal constant): a text
// parameter takes it as the server writes that decimal (no exponent), any other the number itself.
// A whole-number parameter would take it rounded, also where it is only compared (C_Number = 2.5
// would find 3): it is given as a decimal number instead (asDecimal), which the server compares as
// the number it is and rounds only where it is written into a whole-number column. The fields the
// statement writes from a mark alone took their whole numbers before (holdValue).
void putFraction(QByteArray& out, PreparedQuery& q, int param, double d, bool& asDecimal)
{
    if (std::isnan(d)) {
        out = QByteArrayLiteral("NaN");
        return;
    }
    if (std::isinf(d)) {
        out = d < 0 ? QByteArrayLiteral("-Infinity") : QByteArrayLiteral("Infinity");
        return;
    }
    knowParamTypes(q);
    const Oid type = size_t(param) < q.paramTypes.size() ? q.paramTypes[size_t(param)] : 0;
    if (textType(type)) {
        out = QString::number(d, 'f', QLocale::FloatingPointShortest).toLatin1();
        return;
    }
    asDecimal = wholeType(type);
    char digits[32];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, d).ptr - digits);
}

// A bound value (as storedValue() made it) as the text of its parameter; false for Null.
bool putParam(QByteArray& out, PreparedQuery& q, int param, const QVariant& v, bool& asDecimal)
{
    out.clear();
    if (isNullValue(v)) return false;
    const void* data = v.constData();
    switch (variant::typeId(v)) {
    case QMetaType::QString: {
        const QString& text = *static_cast<const QString*>(data);
        // Stored as SQLite stores it (storableText): the server would end the text at a U+0000.
        out = unstorableIn(text) ? storableText(text).toUtf8() : text.toUtf8();
        return true;
    }
    case QMetaType::Int:
        putWhole(out, *static_cast<const int*>(data));
        return true;
    case QMetaType::LongLong:
        putWhole(out, *static_cast<const qlonglong*>(data));
        return true;
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        putWhole(out, v.toLongLong());
        return true;
    case QMetaType::ULongLong:
        out = QByteArray::number(v.toULongLong());
        return true;
    case QMetaType::Double: {
        const double d = *static_cast<const double*>(data);
        // A whole number reads alike in every type of parameter.
        if (std::fabs(d) < 1e15 && d == std::trunc(d))
            putWhole(out, qlonglong(d));
        else
            putFraction(out, q, param, d, asDecimal);
        return true;
    }
    case QMetaType::Bool:
        out = *static_cast<const bool*>(data) ? "-1" : "0";
        return true;
    case QMetaType::QByteArray:
        // The server's escaped form, which a bytes parameter reads back as the bytes.
        out = QByteArrayLiteral("\\x") + static_cast<const QByteArray*>(data)->toHex();
        return true;
    case QMetaType::QTime:
        out = QLocale::c().toString(*static_cast<const QTime*>(data), u"hh:mm:ss.zzz").toLatin1();
        return true;
    default:
        out = v.toString().toUtf8();
        return true;
    }
}

// How Qt's driver read a column of each of the server's types.
enum class ServerKind { Text, YesNo, Big, Whole, Real, Day, Time, Stamp, Bytes };

ServerKind serverKind(Oid type)
{
    switch (type) {
    case kBool:
        return ServerKind::YesNo;
    case kInt8:
        return ServerKind::Big;
    case kInt2:
    case kInt4:
    case kOid:
    case kRegproc:
    case kXid:
    case kCid:
        return ServerKind::Whole;
    case kNumeric:
    case kFloat4:
    case kFloat8:
        return ServerKind::Real;
    case kAbstime:
    case kReltime:
    case kDate:
        return ServerKind::Day;
    case kTime:
    case kTimeTz:
        return ServerKind::Time;
    case kTimestamp:
    case kTimestampTz:
        return ServerKind::Stamp;
    case kBytea:
        return ServerKind::Bytes;
    default:
        return ServerKind::Text;
    }
}

// Null as Qt's driver gave it: an empty value of the column's type.
const QVariant& serverNull(Oid type)
{
    static const QVariant text{QMetaType::fromType<QString>()};
    static const QVariant yesNo{QMetaType::fromType<bool>()};
    static const QVariant big{QMetaType::fromType<qlonglong>()};
    static const QVariant whole{QMetaType::fromType<int>()};
    static const QVariant real{QMetaType::fromType<double>()};
    static const QVariant day{QMetaType::fromType<QDate>()};
    static const QVariant time{QMetaType::fromType<QTime>()};
    static const QVariant stamp{QMetaType::fromType<QDateTime>()};
    static const QVariant bytes{QMetaType::fromType<QByteArray>()};
    switch (serverKind(type)) {
    case ServerKind::YesNo:
        return yesNo;
    case ServerKind::Big:
        return big;
    case ServerKind::Whole:
        return whole;
    case ServerKind::Real:
        return real;
    case ServerKind::Day:
        return day;
    case ServerKind::Time:
        return time;
    case ServerKind::Stamp:
        return stamp;
    case ServerKind::Bytes:
        return bytes;
    case ServerKind::Text:
        break;
    }
    return text;
}

template <class Make> auto withServerValue(const PGresult* r, int row, int i, Oid type, Make&& make)
{
    if (PQgetisnull(r, row, i)) return make(serverNull(type));
    const char* val = PQgetvalue(r, row, i);
    const int length = PQgetlength(r, row, i);
    switch (serverKind(type)) {
    case ServerKind::YesNo:
        return make(val[0] == 't');
    case ServerKind::Big: {
        // Qt's driver reads one that is not negative as unsigned.
        if (val[0] == '-') {
            qlonglong n = 0;
            std::from_chars(val, val + length, n);
            return make(n);
        }
        qulonglong n = 0;
        std::from_chars(val, val + length, n);
        return make(n);
    }
    case ServerKind::Whole:
        return make(std::atoi(val));
    case ServerKind::Real: {
        double d = 0;
        if (std::from_chars(val, val + length, d).ec != std::errc()) {
            if (qstricmp(val, "NaN") == 0)
                d = qQNaN();
            else if (qstricmp(val, "Infinity") == 0)
                d = qInf();
            else if (qstricmp(val, "-Infinity") == 0)
                d = -qInf();
            else
                return make(QVariant());
        }
        return make(d);
    }
    case ServerKind::Day:
        return make(QDate::fromString(QString::fromLatin1(val, length), Qt::ISODate));
    case ServerKind::Time:
        return make(QTime::fromString(QString::fromLatin1(val, length), Qt::ISODate));
    case ServerKind::Stamp: {
        // In local time, as Qt's driver read it: a stamp without a zone as the local time it says, one
        // with a zone (the session's) as the local time of that moment.
        const QLatin1StringView stamp(val, length);
        const QLatin1StringView time = stamp.size() > 11 ? stamp.sliced(11) : QLatin1StringView();
        if (time.contains(u'-') || time.contains(u'+') || time.endsWith(u'Z')) {
            // A zone of whole hours comes as "+02", which the ISO reading takes with its minutes.
            const QChar sign = stamp.size() >= 3 ? stamp[stamp.size() - 3] : QChar();
            const QString text = sign == u'+' || sign == u'-' ? stamp + QLatin1String(":00") : QString(stamp);
            return make(QDateTime::fromString(text, Qt::ISODate).toLocalTime());
        }
        return make(QDateTime::fromString(stamp, Qt::ISODate));
    }
    case ServerKind::Bytes: {
        size_t n = 0;
        unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(val), &n);
        QByteArray out(reinterpret_cast<const char*>(bytes), qsizetype(n));
        PQfreemem(bytes);
        return make(std::move(out));
    }
    case ServerKind::Text:
        break;
    }
    // Qt's decoding takes a leading U+FEFF for a byte order mark and drops it: a text whose bytes
    // begin with one is decoded so that it stays.
    if (length >= 3 && val[0] == '\xef' && val[1] == '\xbb' && val[2] == '\xbf')
        return make(storedText(QByteArrayView(val, length)));
    return make(QString::fromUtf8(val, length));
}

bool onServerRow(const PreparedQuery& q)
{
    return q.result && q.row >= 0 && q.row < PQntuples(q.result);
}

} // namespace

namespace detail
{

// The statement's text prepared on the connection's session of now, under a name of its own there. A
// session that is found gone on the way is opened again and the statement prepared there, once.
void ServerEngine::prepareOnSession(Database& db, PreparedQuery& p)
{
    for (int attempt = 0;; ++attempt) {
        PGconn* conn = pgHandle(db.connection());
        p.name = nextStatementName();
        PGresult* r = PQprepare(conn, p.name.constData(), p.serverText.constData(), 0, nullptr);
        if (PQresultStatus(r) == PGRES_COMMAND_OK) {
            PQclear(r);
            p.pg = conn;
            p.sessionOf = db.m_conn->session;
            p.session = *db.m_conn->session;
            p.paramTypesKnown = false;
            p.paramTypes.clear();
            return;
        }
        const QSqlError e = serverFailure(conn, r, "Unable to prepare statement");
        const bool gone = sessionGone(conn, r);
        PQclear(r);
        // Nothing ran: a prepared statement changes nothing.
        if (gone) {
            ServerEngine::sessionLost(db, Lost::NotRun, attempt == 0, e.databaseText());
            continue;
        }
        throw Database::mapError(e, p.sql, db.path());
    }
}

std::unique_ptr<PreparedQuery> ServerEngine::prepare(Database& db, const QString& sql) const
{
    auto p = std::make_unique<PreparedQuery>();
    p->sql = sql;
    // A text is read once: another statement of the same text (its cached one is running) takes
    // what that one read.
    if (const PreparedQuery* known = db.m_cache->any(sql); known && known->pg) {
        p->serverText = known->serverText;
        p->marks = known->marks;
        p->markIndex = known->markIndex;
        p->paramMarks = known->paramMarks;
    } else {
        // The server runs every statement of a text it is given as one query: a second one behind the
        // first (after a comment that hides it from a reader of quotes only) is refused before the
        // server sees any of it, and the server is given exactly the text read here.
        QStringList found;
        const std::optional<QString> text = serverStatement(sql, found);
        if (!text)
            throw Error(err::DatabaseGeneric,
                        QStringLiteral("Unable to execute multiple statements at a time [%1]").arg(sql));
        p->serverText = text->toUtf8();
        // Each "?" is a mark of its own; a name that stands twice is one mark given to both places, each
        // a parameter of its own as Qt's driver made them (the server may take them as different types).
        p->paramMarks.reserve(size_t(found.size()));
        for (const QString& mark : std::as_const(found)) {
            qsizetype at = mark == QLatin1String("?") ? -1 : p->marks.indexOf(mark);
            if (at < 0) {
                at = p->marks.size();
                p->marks << mark;
            }
            p->paramMarks.push_back(int(at));
        }
        if (p->marks.size() > 8)
            for (qsizetype i = 0; i < p->marks.size(); ++i)
                if (p->marks[i] != QLatin1String("?")) p->markIndex.insert(p->marks[i], int(i + 1));
    }
    prepareOnSession(db, *p);
    p->values.resize(size_t(p->marks.size()));
    p->text.resize(p->paramMarks.size());
    return p;
}

// A text the server cannot prepare (definitions, transactions, settings) runs as a statement with no
// values, which the server refuses when the text holds more than one.
int ServerEngine::runOne(Database& db, const QString& sql)
{
    if (db.m_abandoned) throw abandonedWork(db.m_path);
    if (sql.startsWith(QLatin1String("ROLLBACK")))
        settleRunning(db.m_conn->db, true);
    else
        settleCopy(db);
    keepSession(db);
    PGconn* conn = pgHandle(db.m_conn->db);
    PGresult* r = PQexecParams(conn, sql.toUtf8().constData(), 0, nullptr, nullptr, nullptr, nullptr, 0);
    for (int attempt = 0; !serverSucceeded(r); ++attempt) {
        const QSqlError e = serverFailure(conn, r, "Unable to create query");
        const bool gone = sessionGone(conn, r);
        const bool notRun = refusedBeforeRunning(conn, r);
        PQclear(r);
        if (!gone) throw Database::mapError(e, sql, db.m_path);
        // A commit whose answer never came may have been kept; a text of definitions or settings that
        // the server refused before running it is run again on a new session.
        const bool harmless = notRun || sql.startsWith(QLatin1String("BEGIN")) ||
                              sql.startsWith(QLatin1String("SET ")) ||
                              sql.startsWith(QLatin1String("SAVEPOINT"));
        const bool committing = sql.startsWith(QLatin1String("COMMIT"));
        sessionLost(db, (committing && !notRun) || !harmless ? Lost::Unknown : Lost::NotRun,
                    attempt == 0 && harmless, e.databaseText());
        conn = pgHandle(db.m_conn->db);
        r = PQexecParams(conn, sql.toUtf8().constData(), 0, nullptr, nullptr, nullptr, nullptr, 0);
    }
    const int changed = std::atoi(PQcmdTuples(r));
    // A transaction in which a statement failed is rolled back by the server at its COMMIT, which it
    // answers as a success: told as the failure it is, or the caller would take its work as stored.
    const bool rolledBack = std::strcmp(PQcmdStatus(r), "ROLLBACK") == 0 &&
                            sql.trimmed().startsWith(QLatin1String("COMMIT"), Qt::CaseInsensitive);
    PQclear(r);
    if (rolledBack) throw rolledBackAtCommit();
    if (changesDefinitions(sql)) db.forgetStatements();
    return changed;
}

void closeOnServer(PreparedQuery& q)
{
    finishOnServer(q);
    // Nothing may be thrown here: a copy left running is waited for and its refusal kept for the next
    // statement; a statement the server cannot let go of now (its transaction failed) goes with the
    // session.
    // A statement of a session that ended went with it.
    if (!q.onLiveSession()) return;
    if (servercopy::anyRunning()) servercopy::drain(q.pg);
    if (PQstatus(q.pg) != CONNECTION_OK) return;
    PQclear(PQexec(q.pg, (QByteArrayLiteral("DEALLOCATE ") + q.name).constData()));
}

void finishOnServer(PreparedQuery& q)
{
    if (q.result) PQclear(q.result);
    q.result = nullptr;
    q.row = -1;
}

namespace
{
// Whether a statement only reads: run again on a new session, it cannot do anything twice.
bool onlyReads(const QString& sql)
{
    const QStringView t = QStringView(sql).trimmed();
    return t.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive) ||
           t.startsWith(QLatin1String("VALUES"), Qt::CaseInsensitive);
}
} // namespace

void runOnServer(Database& db, PreparedQuery& q)
{
    finishOnServer(q);
    const int n = int(q.paramMarks.size());
    QVarLengthArray<const char*, 64> values(n);
    QVarLengthArray<int, 64> lengths(n);
    for (int attempt = 0;; ++attempt) {
        // Prepared on a session that has ended since (the server was restarted): again on this one.
        if (!q.onLiveSession()) ServerEngine::prepareOnSession(db, q);
        // The parameters given as decimal numbers, when there are any.
        QVarLengthArray<Oid, 64> decimals;
        for (int i = 0; i < n; ++i) {
            QByteArray& text = q.text[size_t(i)];
            bool asDecimal = false;
            if (putParam(text, q, i, q.values[size_t(q.paramMarks[size_t(i)])], asDecimal)) {
                values[i] = text.constData();
                lengths[i] = int(text.size());
            } else {
                values[i] = nullptr;
                lengths[i] = 0;
            }
            if (asDecimal) {
                if (decimals.isEmpty()) decimals.resize(n, 0);
                decimals[i] = kNumeric;
            }
        }
        // The statement as prepared takes those as whole numbers: the text is given again, with them typed.
        PGresult* r = decimals.isEmpty()
                          ? PQexecPrepared(q.pg, q.name.constData(), n, values.constData(), lengths.constData(),
                                           nullptr, 0)
                          : PQexecParams(q.pg, q.serverText.constData(), n, decimals.constData(),
                                         values.constData(), lengths.constData(), nullptr, 0);
        if (serverSucceeded(r)) {
            q.result = r;
            break;
        }
        const QSqlError e = serverFailure(q.pg, r, "Unable to create query");
        const bool gone = sessionGone(q.pg, r);
        const bool notRun = refusedBeforeRunning(q.pg, r) || onlyReads(q.sql);
        PQclear(r);
        if (!gone) throw Database::mapError(e, q.sql, db.path());
        ServerEngine::sessionLost(db, notRun ? Lost::NotRun : Lost::Unknown, attempt == 0, e.databaseText());
    }
    const int columns = PQnfields(q.result);
    q.columnTypes.resize(size_t(columns));
    for (int i = 0; i < columns; ++i)
        q.columnTypes[size_t(i)] = PQftype(q.result, i);
}

bool nextOnServer(PreparedQuery& q)
{
    if (!q.result) return false;
    const int rows = PQntuples(q.result);
    if (q.row < rows) ++q.row;
    return q.row < rows;
}

void knowServerColumns(PreparedQuery& q)
{
    const int n = q.result ? PQnfields(q.result) : 0;
    bool same = q.columns && q.columns->names.size() == n;
    for (int i = 0; same && i < n; ++i)
        same = QAnyStringView::equal(q.columns->names[i], QUtf8StringView(PQfname(q.result, i)));
    if (same) return;
    QStringList names;
    names.reserve(n);
    for (int i = 0; i < n; ++i)
        names << QString::fromUtf8(PQfname(q.result, i));
    q.columns = RowColumns::of(names);
}

QVariant serverColumnValue(const PreparedQuery& q, int i)
{
    if (!onServerRow(q) || i < 0 || i >= PQnfields(q.result)) return QVariant();
    return withServerValue(q.result, q.row, i, q.columnTypes[size_t(i)],
                           [](auto&& v) { return QVariant(v); });
}

void readServerValues(QVariantList& out, const PreparedQuery& q, int n)
{
    out.resize(n);
    if (!onServerRow(q)) return;
    n = std::min(n, PQnfields(q.result));
    QVariant* at = out.data();
    for (int i = 0; i < n; ++i)
        withServerValue(q.result, q.row, i, q.columnTypes[size_t(i)],
                        [&at, i](auto&& v) { at[i] = QVariant(std::forward<decltype(v)>(v)); });
}

QVariant serverResultValue(const PGresult* result, int row, int column)
{
    return withServerValue(result, row, column, PQftype(result, column),
                           [](auto&& v) { return QVariant(v); });
}

int serverRowsAffected(const PreparedQuery& q)
{
    // As Qt's driver: none is known of a statement that has not run or whose rows were let go.
    return q.result ? std::atoi(PQcmdTuples(q.result)) : -1;
}

// The value the session's sequence gave last, as Qt's driver asked for it.
QVariant serverLastInsertId(const PreparedQuery& q)
{
    PGresult* r = PQexec(q.pg, "SELECT lastval()");
    QVariant id;
    if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0)
        id = withServerValue(r, 0, 0, PQftype(r, 0), [](auto&& v) { return QVariant(v); });
    PQclear(r);
    return id;
}

} // namespace detail

} // namespace kx::db
