#include "db/db.h"

#include "db/engine_p.h"
#include "db/server_copy_p.h"
#include "db/statements_p.h"
#include "db/stored_text.h"
#include "platform/variant_peek.h"

#include <QDate>
#include <QDateTime>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlResult>
#include <QTime>

#include <algorithm>
#include <libpq-fe.h>
#include <optional>

namespace kx::db {

using namespace detail;

namespace {

// A date as its ISO text (and the time after it), written out digit by digit: Qt's formatting costs
// more than the rest of a row's binding, and a job binds a date or two a row. Years beyond four digits
// go through Qt.
std::optional<QString> isoText(const QDate& d, const QTime* t)
{
    int year = 0, month = 0, day = 0;
    if (!d.isValid()) return std::nullopt;
    d.getDate(&year, &month, &day);
    if (year < 0 || year > 9999) return std::nullopt;
    QString out(t ? 19 : 10, Qt::Uninitialized);
    QChar* c = out.data();
    const auto put = [&c](int n, int digits) {
        for (int i = digits - 1; i >= 0; --i, n /= 10)
            c[i] = QChar(u'0' + n % 10);
        c += digits;
    };
    put(year, 4);
    *c++ = u'-';
    put(month, 2);
    *c++ = u'-';
    put(day, 2);
    if (t) {
        *c++ = u' ';
        put(t->hour(), 2);
        *c++ = u':';
        put(t->minute(), 2);
        *c++ = u':';
        put(t->second(), 2);
    }
    return out;
}

} // namespace

namespace detail {

std::unique_ptr<PreparedQuery> prepare(Database& db, const QString& sql)
{
    return Engine::of(db).prepare(db, sql);
}

// Statements that change definitions are run once; what was prepared before them is prepared again.
bool changesDefinitions(const QString& sql)
{
    const QStringView head = QStringView(sql).trimmed().left(6);
    return head.compare(QLatin1String("CREATE"), Qt::CaseInsensitive) == 0 ||
           head.compare(QLatin1String("ALTER "), Qt::CaseInsensitive) == 0 ||
           head.compare(QLatin1String("DROP T"), Qt::CaseInsensitive) == 0 ||
           head.compare(QLatin1String("DROP I"), Qt::CaseInsensitive) == 0;
}

QVariant storedValue(const QVariant& value)
{
    // Dates are kept as ISO text; Yes/No as -1 and 0.
    switch (variant::typeId(value)) {
    case QMetaType::QDate: {
        const QDate d = value.toDate();
        if (const auto text = isoText(d, nullptr)) return *text;
        return d.toString(Qt::ISODate);
    }
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        if (dt.isValid()) {
            const QTime time = dt.time();
            if (const auto text = isoText(dt.date(), &time)) return *text;
        }
        return dt.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    }
    case QMetaType::Bool: return value.toBool() ? -1 : 0;
    default: return value;
    }
}

// Empty as Qt's drivers take it: no value, or a null text, date or time.
bool isNullValue(const QVariant& v)
{
    if (variant::isNull(v)) return true;
    switch (variant::typeId(v)) {
    case QMetaType::QString: return static_cast<const QString*>(v.constData())->isNull();
    case QMetaType::QByteArray: return static_cast<const QByteArray*>(v.constData())->isNull();
    case QMetaType::QDateTime: return !static_cast<const QDateTime*>(v.constData())->isValid();
    case QMetaType::QDate: return static_cast<const QDate*>(v.constData())->isNull();
    case QMetaType::QTime: return !static_cast<const QTime*>(v.constData())->isValid();
    default: return false;
    }
}

// Names of the row helpers' marks, made once: binding by name is a lookup, by position Qt writes
// the name anew at every call.
const QString& markName(int i)
{
    static const QStringList names = [] {
        QStringList n;
        for (int k = 0; k < 512; ++k) n << QStringLiteral(":m%1").arg(k);
        return n;
    }();
    if (i >= names.size())
        throw Error(err::InvalidArgument, QStringLiteral("Too many fields in one statement."));
    return names[i];
}

Error abandonedWork(const QString& path)
{
    return Error(err::DatabaseGeneric,
                 QStringLiteral("The work on '%1' was undone because a window was shown while it was being "
                                "saved; nothing of it was kept.")
                     .arg(path));
}

[[noreturn]] void stepFailed(detail::PreparedQuery& q, int rc, const QString& path)
{
    const QSqlError e =
        engineError(q.conn, QStringLiteral("Unable to fetch row"), rc, QSqlError::ConnectionError);
    sqlite3_reset(q.stmt);
    q.step = detail::PreparedQuery::Step::Idle;
    q.active = false;
    throw Database::mapError(e, q.sql, path);
}

// The result's names, read again only when the engine has prepared the statement anew (after a change
// of definitions, perhaps by another connection) or its number of columns has changed.
void knowColumns(detail::PreparedQuery& q)
{
    const int n = sqlite3_column_count(q.stmt);
    const int reprepared = sqlite3_stmt_status(q.stmt, SQLITE_STMTSTATUS_REPREPARE, 0);
    if (q.columns && q.columns->names.size() == n && reprepared == q.reprepared) return;
    q.reprepared = reprepared;
    QStringList names;
    names.reserve(n);
    for (int i = 0; i < n; ++i) {
        QString name = QString::fromUtf8(sqlite3_column_name(q.stmt, i));
        name.remove(QLatin1Char('"'));
        names << name;
    }
    if (!q.columns || q.columns->names != names) q.columns = detail::RowColumns::of(names);
}

PreparedQuery* cachedOrOwn(Database& db, const QString& sql, std::unique_ptr<PreparedQuery>& own)
{
    StatementCache& cache = Engine::cacheOf(db);
    if (PreparedQuery* q = cache.idle(sql)) return q;
    auto fresh = prepare(db, sql);
    if (cache.contains(sql) || changesDefinitions(sql)) {
        own = std::move(fresh);
        return own.get();
    }
    return cache.add(std::move(fresh));
}

} // namespace detail

Statement::Statement(Database& db, const QString& sql) : m_db(db)
{
    m_q = cachedOrOwn(db, sql, m_own);
    borrow();
}

Statement::Statement(Database& db, detail::PreparedQuery* shaped) : m_db(db), m_q(shaped)
{
    if (m_q->busy) {
        m_own = prepare(db, shaped->sql);
        m_q = m_own.get();
    }
    borrow();
}

Statement::Statement(Database& db, std::unique_ptr<detail::PreparedQuery> own)
    : m_db(db), m_own(std::move(own))
{
    m_q = m_own.get();
    borrow();
}

void Statement::borrow()
{
    m_q->busy = true;
    // This user starts as with a freshly prepared statement: what the last user bound is gone.
    if (m_q->stmt) sqlite3_clear_bindings(m_q->stmt);
    for (QVariant& v : m_q->values)
        if (variant::typeId(v) != QMetaType::UnknownType) v = QVariant();
    m_q->step = detail::PreparedQuery::Step::Idle;
    m_q->active = false;
}

Statement::~Statement()
{
    if (m_own) {
        detail::StatementCache::finish(*m_own);
        if (changesDefinitions(m_own->sql)) m_db.forgetStatements();
        return;
    }
    m_db.m_cache->release(m_q);
}

namespace {

// The value is kept with the statement, as Qt keeps its own: it stays bound until bound again. A
// server's values are written for it when the statement runs.
void bindAtMark(detail::PreparedQuery& q, int index, const QVariant& value)
{
    QVariant& kept = q.values[static_cast<std::size_t>(index - 1)];
    kept = storedValue(value);
    if (q.stmt) bindValue(q.stmt, index, kept, q.text[static_cast<std::size_t>(index - 1)]);
}

} // namespace

Statement& Statement::bind(const QString& name, const QVariant& value)
{
    if (const int index = m_q->markOf(name)) bindAtMark(*m_q, index, value);
    return *this;
}

Statement& Statement::bind(const Params& params)
{
    for (const auto& [n, v] : params)
        if (const int index = m_q->markOf(n)) bindAtMark(*m_q, index, v);
    return *this;
}

Statement& Statement::bindAt(int position, const QVariant& value)
{
    if (position >= 0 && position < static_cast<int>(m_q->values.size()))
        bindAtMark(*m_q, position + 1, value);
    return *this;
}

void Statement::bindMark(int position, const QVariant& value)
{
    if (m_q->stmt) {
        bindAtMark(*m_q, position + 1, value);
        return;
    }
    // The row helpers' marks are named: on a server, where a name may stand twice, found by name.
    if (const int index = m_q->markOf(markName(position))) bindAtMark(*m_q, index, value);
}

void Statement::exec()
{
    if (m_db.m_abandoned) throw abandonedWork(m_db.path());
    detail::PreparedQuery& q = *m_q;
    knowLimits(m_db, *m_db.m_cache, q);
    if (q.stmt) {
        if (q.step == detail::PreparedQuery::Step::Pending || q.step == detail::PreparedQuery::Step::OnRow)
            sqlite3_reset(q.stmt);
        q.step = detail::PreparedQuery::Step::Idle;
        q.active = false;
    }
    // Both engines refuse a value that its field does not take alike, naming the field (a server's
    // own refusal does not name it, and SQLite would store a text longer than its field). A fraction
    // for a whole-number field goes rounded, as the server rounds a number written in a statement.
    for (const auto& [index, l] : q.limitMarks) {
        const detail::TextLimit& t = q.limits->limits[static_cast<std::size_t>(l)];
        QVariant& value = q.values[static_cast<std::size_t>(index - 1)];
        if (heldByColumn(q.limits->table, t.limit, value)) continue;
        QVariant rounded;
        if (holdValue(q.limits->table, t.limit, value, rounded)) {
            value = rounded;
            if (q.stmt) bindValue(q.stmt, index, value, q.text[static_cast<std::size_t>(index - 1)]);
        }
    }
    if (q.stmt) {
        const int rc = sqlite3_step(q.stmt);
        if (rc == SQLITE_ROW) {
            q.step = detail::PreparedQuery::Step::Pending;
        } else if (rc == SQLITE_DONE) {
            q.step = detail::PreparedQuery::Step::Done;
        } else {
            stepFailed(q, rc, m_db.path());
        }
        q.active = true;
        knowColumns(q);
        if (q.step == detail::PreparedQuery::Step::Done) sqlite3_reset(q.stmt);
        return;
    }
    settleRunning(m_db.connection());
    runOnServer(m_db, q);
    // The names once per run: a statement prepared again after a change of definitions may bring
    // other columns.
    knowServerColumns(q);
}

bool Statement::next()
{
    detail::PreparedQuery& q = *m_q;
    if (q.stmt) {
        using Step = detail::PreparedQuery::Step;
        switch (q.step) {
        case Step::Pending:
            q.step = Step::OnRow;
            return true;
        case Step::OnRow: {
            const int rc = sqlite3_step(q.stmt);
            if (rc == SQLITE_ROW) return true;
            if (rc != SQLITE_DONE) stepFailed(q, rc, m_db.path());
            q.step = Step::Done;
            sqlite3_reset(q.stmt);
            return false;
        }
        default:
            return false;
        }
    }
    return nextOnServer(q);
}

Row Statement::row() const
{
    const detail::PreparedQuery& q = *m_q;
    const int n = q.columns ? static_cast<int>(q.columns->names.size()) : 0;
    QVariantList values;
    if (q.stmt) {
        // Each value made in its place: a row of seventy fields is read at every item found, and a
        // value made and then moved there costs two more values freed.
        if (q.step == detail::PreparedQuery::Step::OnRow) {
            readColumnValues(values, q.stmt, n);
        } else {
            values.resize(n);
        }
    } else {
        readServerValues(values, q, n);
    }
    return Row(q.columns, std::move(values));
}

QVariant Statement::value(const QString& name) const
{
    const detail::PreparedQuery& q = *m_q;
    int i = q.columns ? q.columns->find(QStringView(name), detail::RowColumns::hashOf(name)) : -1;
    // "Table.Field" finds the field, as the record of a result does.
    if (i < 0 && q.columns)
        if (const qsizetype dot = name.lastIndexOf(QLatin1Char('.')); dot >= 0) {
            const QStringView field = QStringView(name).mid(dot + 1);
            i = q.columns->find(field, detail::RowColumns::hashOf(field));
        }
    if (i < 0) throw Error(err::ItemNotFound, QStringLiteral("Item not found in this collection: %1").arg(name));
    if (q.stmt) return q.step == detail::PreparedQuery::Step::OnRow ? columnValue(q.stmt, i) : QVariant();
    return serverColumnValue(q, i);
}

int Statement::rowsAffected() const
{
    return m_q->stmt ? sqlite3_changes(m_q->conn) : serverRowsAffected(*m_q);
}

QVariant Statement::lastInsertId() const
{
    if (!m_q->stmt) return serverLastInsertId(*m_q);
    const qint64 id = m_q->active ? sqlite3_last_insert_rowid(m_q->conn) : 0;
    return id ? QVariant(static_cast<qlonglong>(id)) : QVariant();
}

void Statement::finish() { detail::StatementCache::finish(*m_q); }

} // namespace kx::db
