#include "platform/db.h"

#include "platform/files.h"

#include <QAtomicInteger>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlError>
#include <QSqlRecord>

#include <algorithm>
#include <list>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace kx::db {

namespace {

QAtomicInteger<quint64> g_connectionSerial;

QString lockFilePath(const QString& dbPath) { return dbPath + QStringLiteral(".lck"); }

// Open-file-description locks: owned by the descriptor, so a second descriptor of the same file
// (SQLite's own, another Database in this process) neither releases nor shares them.
bool ofdLock(int fd, short type, long long offset)
{
    struct flock fl;
    std::memset(&fl, 0, sizeof fl);
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = offset;
    fl.l_len = 1;
    return ::fcntl(fd, F_OFD_SETLK, &fl) == 0;
}

long long recordOffset(const QString& table, const QString& key)
{
    // FNV-1a over the lower-cased names; keys compare without regard to case like the text columns.
    const QByteArray bytes = (table.toLower() + QChar(0x1f) + key.toLower()).toUtf8();
    quint64 h = 1469598103934665603ULL;
    for (char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ULL;
    }
    return 1 + static_cast<long long>(h % (1ULL << 40));
}

QString typeName(FieldType t)
{
    switch (t) {
    case FieldType::Text: return QStringLiteral("VARCHAR");
    case FieldType::Memo: return QStringLiteral("TEXT");
    case FieldType::Byte: return QStringLiteral("TINYINT");
    case FieldType::Integer: return QStringLiteral("SMALLINT");
    case FieldType::Long: return QStringLiteral("INTEGER");
    case FieldType::Single: return QStringLiteral("REAL");
    case FieldType::Double: return QStringLiteral("DOUBLE");
    case FieldType::Currency: return QStringLiteral("CURRENCY");
    case FieldType::Date: return QStringLiteral("DATETIME");
    case FieldType::YesNo: return QStringLiteral("BIT");
    case FieldType::Counter: return QStringLiteral("INTEGER");
    }
    return QStringLiteral("TEXT");
}

FieldType typeFromDeclared(const QString& declared, bool pk)
{
    const QString d = declared.toUpper();
    if (d.startsWith(QLatin1String("VARCHAR"))) return FieldType::Text;
    if (d == QLatin1String("TEXT")) return FieldType::Memo;
    if (d == QLatin1String("TINYINT")) return FieldType::Byte;
    if (d == QLatin1String("SMALLINT")) return FieldType::Integer;
    if (d == QLatin1String("INTEGER")) return pk ? FieldType::Counter : FieldType::Long;
    if (d == QLatin1String("REAL")) return FieldType::Single;
    if (d == QLatin1String("DOUBLE")) return FieldType::Double;
    if (d == QLatin1String("CURRENCY")) return FieldType::Currency;
    if (d == QLatin1String("DATETIME")) return FieldType::Date;
    if (d == QLatin1String("BIT")) return FieldType::YesNo;
    return FieldType::Memo;
}

QString sqlLiteral(const QVariant& v)
{
    if (v.isNull()) return QStringLiteral("NULL");
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double: return v.toString();
    default: {
        QString s = v.toString();
        s.replace(QLatin1Char('\''), QLatin1String("''"));
        return QLatin1Char('\'') + s + QLatin1Char('\'');
    }
    }
}

// Physical index names are global in the file; the table name in front keeps them apart.
QString physicalIndexName(const QString& table, const QString& index) { return table + QLatin1Char(':') + index; }

} // namespace

// ---------------------------------------------------------------- Row

Row::Row(std::initializer_list<std::pair<QString, QVariant>> values)
{
    m_names.reserve(static_cast<qsizetype>(values.size()));
    m_values.reserve(static_cast<qsizetype>(values.size()));
    for (const auto& [n, v] : values) set(n, v);
}

Row::Row(const QStringList& names, QVariantList&& values) : m_names(names), m_values(std::move(values)) {}

int Row::indexOf(const QString& name) const
{
    // Simple case folding keeps the length, so most names are told apart by it alone.
    for (int i = 0; i < m_names.size(); ++i)
        if (m_names[i].size() == name.size() && m_names[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QVariant Row::value(const QString& name) const
{
    const int i = indexOf(name);
    if (i < 0) throw Error(err::ItemNotFound, QStringLiteral("Item not found in this collection: %1").arg(name));
    return m_values[i];
}

void Row::set(const QString& name, const QVariant& value)
{
    const int i = indexOf(name);
    if (i >= 0) {
        m_values[i] = value;
        return;
    }
    m_names << name;
    m_values << value;
}

// ---------------------------------------------------------------- statement cache

namespace detail {

// Prepared statements by their text, most recently used first. A statement is lent to one user at a
// time; a second user of the same text while it runs (a helper called while a loop over it is still
// stepping) gets one of its own.
class StatementCache {
public:
    explicit StatementCache(int capacity) : m_capacity(capacity) {}

    // The idle cached statement of this text, or nullptr when it is running or not there yet.
    PreparedQuery* idle(const QString& sql)
    {
        const auto it = m_index.find(sql);
        if (it == m_index.end()) return nullptr;
        PreparedQuery* q = it.value()->get();
        if (q->busy) return nullptr;
        m_order.splice(m_order.begin(), m_order, it.value());
        return q;
    }
    bool contains(const QString& sql) const { return m_index.contains(sql); }

    PreparedQuery* add(std::unique_ptr<PreparedQuery> q)
    {
        m_order.push_front(std::move(q));
        m_index.insert(m_order.front()->sql, m_order.begin());
        // The oldest idle ones go; a running one stays until it is idle and old again.
        for (auto it = std::prev(m_order.end()); m_index.size() > m_capacity && it != m_order.begin();) {
            auto victim = it--;
            if ((*victim)->busy) continue;
            m_index.remove((*victim)->sql);
            m_order.erase(victim);
        }
        return m_order.front().get();
    }
    void clear()
    {
        // Running statements are left alone: their users hold them and they are dropped with them.
        for (auto it = m_order.begin(); it != m_order.end();) {
            if ((*it)->busy) {
                m_orphans.push_back(std::move(*it));
            }
            it = m_order.erase(it);
        }
        m_index.clear();
    }
    void release(PreparedQuery* q)
    {
        q->query.finish();
        q->busy = false;
        for (auto it = m_orphans.begin(); it != m_orphans.end(); ++it)
            if (it->get() == q) {
                m_orphans.erase(it);
                return;
            }
    }
    int size() const { return static_cast<int>(m_index.size()); }

private:
    qsizetype m_capacity;
    std::list<std::unique_ptr<PreparedQuery>> m_order;
    QHash<QString, std::list<std::unique_ptr<PreparedQuery>>::iterator> m_index;
    std::vector<std::unique_ptr<PreparedQuery>> m_orphans;
};

} // namespace detail

namespace {

std::unique_ptr<detail::PreparedQuery> prepare(Database& db, const QString& sql)
{
    QSqlQuery q(db.connection());
    q.setForwardOnly(true);
    if (!q.prepare(sql)) throw Database::mapError(q.lastError(), sql, db.path());
    return std::make_unique<detail::PreparedQuery>(sql, std::move(q));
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
    switch (value.typeId()) {
    case QMetaType::QDate: return value.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime: return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    case QMetaType::Bool: return value.toBool() ? -1 : 0;
    default: return value;
    }
}

} // namespace

// ---------------------------------------------------------------- Statement

Statement::Statement(Database& db, const QString& sql) : m_db(db)
{
    m_q = db.m_cache->idle(sql);
    if (!m_q) {
        auto fresh = prepare(db, sql);
        if (db.m_cache->contains(sql) || changesDefinitions(sql)) {
            m_own = std::move(fresh);
            m_q = m_own.get();
        } else {
            m_q = db.m_cache->add(std::move(fresh));
        }
    }
    m_q->busy = true;
    // What the last user bound is cleared at the first run unless bound again; this user starts as with
    // a freshly prepared statement.
    m_prior = std::move(m_q->bound);
    m_q->bound.clear();
}

Statement::~Statement()
{
    if (m_own) {
        m_own->query.finish();
        if (changesDefinitions(m_own->sql)) m_db.forgetStatements();
        return;
    }
    m_db.m_cache->release(m_q);
}

Statement& Statement::bind(const QString& name, const QVariant& value)
{
    m_q->query.bindValue(name, storedValue(value));
    if (!m_q->bound.contains(name)) m_q->bound << name;
    return *this;
}

Statement& Statement::bind(const Params& params)
{
    // The one-call helpers bind the same names at every call: then nothing needs clearing.
    bool same = m_q->bound.isEmpty() && m_prior.size() == static_cast<qsizetype>(params.size());
    for (size_t i = 0; same && i < params.size(); ++i) same = m_prior[i] == params[i].first;
    if (!same) {
        for (const auto& [n, v] : params) bind(n, v);
        return *this;
    }
    for (const auto& [n, v] : params) m_q->query.bindValue(n, storedValue(v));
    m_q->bound = std::move(m_prior);
    m_prior.clear();
    return *this;
}

void Statement::exec()
{
    if (!m_prior.isEmpty()) {
        for (const QString& name : std::as_const(m_prior))
            if (!m_q->bound.contains(name)) m_q->query.bindValue(name, QVariant());
        m_prior.clear();
    }
    if (!m_q->query.exec()) throw Database::mapError(m_q->query.lastError(), m_q->sql, m_db.path());
    // The names once per run, read before the first row so that the record carries no values; a
    // statement prepared again after a change of definitions may bring other columns.
    const QSqlRecord rec = m_q->query.record();
    if (rec.count() != m_q->columns.size()) m_q->columns.clear();
    for (int i = 0; i < rec.count(); ++i) {
        const QString name = rec.fieldName(i);
        if (i == m_q->columns.size()) m_q->columns << name;
        else if (m_q->columns[i] != name) m_q->columns[i] = name;
    }
}

void Statement::bindMark(const QString& name, const QVariant& value)
{
    m_q->query.bindValue(name, storedValue(value));
}

bool Statement::next()
{
    if (m_q->query.next()) return true;
    if (m_q->query.lastError().isValid())
        throw Database::mapError(m_q->query.lastError(), m_q->sql, m_db.path());
    return false;
}

Row Statement::row() const
{
    QVariantList values;
    values.reserve(m_q->columns.size());
    for (int i = 0; i < m_q->columns.size(); ++i) values << m_q->query.value(i);
    return Row(m_q->columns, std::move(values));
}

QVariant Statement::value(const QString& name) const
{
    const int i = m_q->query.record().indexOf(name);
    if (i < 0) throw Error(err::ItemNotFound, QStringLiteral("Item not found in this collection: %1").arg(name));
    return m_q->query.value(i);
}

// ---------------------------------------------------------------- Database

Database::Database(const QString& path, OpenMode mode)
    : m_path(path), m_mode(mode), m_cache(std::make_unique<detail::StatementCache>(statementCacheSize))
{
    m_connectionName = QStringLiteral("kx-db-%1").arg(++g_connectionSerial);
}

Database::~Database()
{
    m_cache.reset(); // its statements belong to the connection, which goes next
    if (m_db.isValid()) {
        if (m_depth > 0) {
            QSqlQuery q(m_db);
            q.exec(QStringLiteral("ROLLBACK"));
        }
        m_db.close();
    }
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}

namespace {
std::shared_ptr<LockFile> openLockFile(const QString& dbPath)
{
    const int fd = ::open(QFile::encodeName(lockFilePath(dbPath)).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        throw Error(err::PermissionDenied, QStringLiteral("Cannot open the lock file of '%1': %2")
                                               .arg(dbPath, QString::fromLocal8Bit(std::strerror(errno))));
    return std::make_shared<LockFile>(fd);
}
} // namespace

std::unique_ptr<Database> Database::open(const QString& requested, OpenMode mode)
{
    const QString path = requested.trimmed();
    const QFileInfo info(path);
    if (path.isEmpty() || !info.dir().exists())
        throw Error(err::InvalidPath,
                    QStringLiteral("'%1' is not a valid path. Make sure that the path name is spelled "
                                   "correctly and that you are connected to the server on which the file "
                                   "resides.")
                        .arg(requested));
    const auto actual = files::resolvePath(path);
    if (!actual) throw Error(err::DbFileNotFound, QStringLiteral("Could not find file '%1'.").arg(requested));

    QFile f(*actual);
    if (!f.open(QIODevice::ReadOnly))
        throw Error(err::PermissionDenied, QStringLiteral("Permission denied: '%1'.").arg(*actual));
    const QByteArray header = f.read(16);
    f.close();
    if (header != QByteArray("SQLite format 3\0", 16))
        throw Error(err::NotADatabase, QStringLiteral("Unrecognized database format '%1'.").arg(*actual));

    std::unique_ptr<Database> db(new Database(*actual, mode));
    db->m_lockFile = openLockFile(*actual);
    if (mode == OpenMode::Exclusive) {
        if (!ofdLock(db->m_lockFile->fd(), F_WRLCK, 0))
            throw Error(err::ExclusiveImpossible,
                        QStringLiteral("Could not lock file '%1'; it is in use by another user. This process "
                                       "requires exclusive use of the database.")
                            .arg(*actual));
    } else if (!ofdLock(db->m_lockFile->fd(), F_RDLCK, 0)) {
        throw Error(err::FileInUse,
                    QStringLiteral("Could not use '%1'; file already in use.").arg(*actual));
    }
    db->openConnection();
    return db;
}

void Database::withSoleUse(const QString& path, const std::function<void()>& step)
{
    auto sole = open(path, OpenMode::Exclusive);
    step();
}

std::unique_ptr<Database> Database::create(const QString& path)
{
    const QFileInfo info(path);
    if (!info.dir().exists())
        throw Error(err::InvalidPath, QStringLiteral("'%1' is not a valid path.").arg(path));
    if (files::resolvePath(path))
        throw Error(3204, QStringLiteral("Database '%1' already exists.").arg(path));
    {
        QFile f(path);
        if (!f.open(QIODevice::NewOnly | QIODevice::WriteOnly))
            throw Error(3204, QStringLiteral("Database '%1' already exists or cannot be written.").arg(path));
    }
    std::unique_ptr<Database> db(new Database(path, OpenMode::Exclusive));
    db->m_lockFile = openLockFile(path);
    if (!ofdLock(db->m_lockFile->fd(), F_WRLCK, 0))
        throw Error(err::ExclusiveImpossible, QStringLiteral("Cannot lock the new database '%1'.").arg(path));
    db->openConnection();
    db->execute(QStringLiteral("PRAGMA journal_mode=WAL"));
    return db;
}

void Database::openConnection()
{
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    m_db.setDatabaseName(m_path);
    m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=15000"));
    if (!m_db.open()) throw mapError(m_db.lastError(), m_path, m_path);
    // Reading the schema is the first thing that fails on a damaged file.
    QSqlQuery q(m_db);
    if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) throw mapError(q.lastError(), m_path, m_path);
    q.finish();
    if (q.exec(QStringLiteral("PRAGMA journal_mode")) && q.next() &&
        q.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0) {
        q.finish();
        q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    }
    q.finish();
    q.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
}

void Database::forgetStatements() { m_cache->clear(); }

int Database::cachedStatements() const { return m_cache->size(); }

void Database::setBusyTimeout(int milliseconds)
{
    QSqlQuery q(m_db);
    if (!q.exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(std::max(0, milliseconds))))
        throw mapError(q.lastError(), QStringLiteral("busy_timeout"), m_path);
}

Error Database::mapError(const QSqlError& error, const QString& context, const QString& dbPath)
{
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    const int code = error.nativeErrorCode().toInt();
    const int primary = code & 0xff;
    QString description = text;
    if (text.contains(QLatin1String("UNIQUE constraint failed"), Qt::CaseInsensitive) ||
        code == 2067 || code == 1555)
        return Error(err::DuplicateKey,
                     QStringLiteral("The changes you requested were not successful because they would create "
                                    "duplicate values in the index, primary key, or relationship. (%1)")
                         .arg(text));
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
    if (primary == 14)
        return Error(err::DbFileNotFound, QStringLiteral("Could not find file '%1'.").arg(context));
    if (primary == 13) return Error(err::DiskFull, QStringLiteral("Disk full. (%1)").arg(text));
    if (!context.isEmpty()) description += QStringLiteral(" [%1]").arg(context);
    return Error(err::DatabaseGeneric, description);
}

QString Database::quoteName(const QString& name)
{
    if (!name.contains(QLatin1Char('"'))) return QLatin1Char('"') + name + QLatin1Char('"');
    QString n = name;
    n.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

QString Database::declaredType(const FieldDef& f)
{
    QString t = typeName(f.type);
    if (f.type == FieldType::Text) t += QStringLiteral("(%1)").arg(f.size > 0 ? f.size : 255);
    if (f.type == FieldType::Counter) return t + QStringLiteral(" PRIMARY KEY AUTOINCREMENT");
    if (f.type == FieldType::Text || f.type == FieldType::Memo) t += QStringLiteral(" COLLATE NOCASE");
    if (f.required) t += QStringLiteral(" NOT NULL");
    if (!f.defaultValue.isNull()) t += QStringLiteral(" DEFAULT ") + sqlLiteral(f.defaultValue);
    return t;
}

int Database::execute(const QString& sql, const Params& params)
{
    Statement s(*this, sql);
    s.bind(params);
    s.exec();
    return s.rowsAffected();
}

std::vector<Row> Database::rows(const QString& sql, const Params& params)
{
    Statement s(*this, sql);
    s.bind(params);
    s.exec();
    std::vector<Row> out;
    while (s.next()) out.push_back(s.row());
    return out;
}

std::optional<Row> Database::first(const QString& sql, const Params& params)
{
    Statement s(*this, sql);
    s.bind(params);
    s.exec();
    if (s.next()) return s.row();
    return std::nullopt;
}

QVariant Database::scalar(const QString& sql, const Params& params)
{
    Statement s(*this, sql);
    s.bind(params);
    s.exec();
    if (!s.next()) return {};
    return s.row().values().value(0);
}

namespace {

void appendName(QString& sql, const QString& name)
{
    if (name.contains(QLatin1Char('"'))) {
        sql += Database::quoteName(name);
        return;
    }
    sql += QLatin1Char('"');
    sql += name;
    sql += QLatin1Char('"');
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

void appendMark(QString& sql, int i) { sql += markName(i); }

// Appends "a" = ? AND "b" IS NULL ...; the values to bind go to marks. Refuses an empty key (5).
void appendWhere(QString& sql, const Row& key, std::vector<const QVariant*>& marks)
{
    if (key.size() == 0)
        throw Error(err::InvalidArgument,
                    QStringLiteral("Invalid procedure call or argument: no key given, so every row would change."));
    sql += QLatin1String(" WHERE ");
    for (int i = 0; i < key.size(); ++i) {
        if (i) sql += QLatin1String(" AND ");
        appendName(sql, key.names()[i]);
        if (key.values()[i].isNull()) {
            sql += QLatin1String(" IS NULL");
        } else {
            sql += QLatin1String(" = ");
            appendMark(sql, static_cast<int>(marks.size()));
            marks.push_back(&key.values()[i]);
        }
    }
}

} // namespace

// The row helpers write their statement text the same way every time, so each shape of call is
// prepared once and found again in the cache. They bind every mark at every run.
int Database::runWithMarks(const QString& sql, const std::vector<const QVariant*>& marks)
{
    Statement s(*this, sql);
    for (size_t i = 0; i < marks.size(); ++i) s.bindMark(markName(static_cast<int>(i)), *marks[i]);
    s.exec();
    return s.rowsAffected();
}

void Database::insert(const QString& table, const Row& values)
{
    QString sql;
    sql.reserve(32 + 24 * values.size());
    sql += QLatin1String("INSERT INTO ");
    appendName(sql, table);
    sql += QLatin1String(" (");
    std::vector<const QVariant*> marks;
    marks.reserve(values.size());
    for (int i = 0; i < values.size(); ++i) {
        if (i) sql += QLatin1String(", ");
        appendName(sql, values.names()[i]);
        marks.push_back(&values.values()[i]);
    }
    sql += QLatin1String(") VALUES (");
    for (int i = 0; i < values.size(); ++i) {
        if (i) sql += QLatin1String(", ");
        appendMark(sql, i);
    }
    sql += QLatin1Char(')');
    runWithMarks(sql, marks);
}

int Database::update(const QString& table, const Row& key, const Row& values)
{
    QString sql;
    sql.reserve(32 + 24 * (values.size() + key.size()));
    sql += QLatin1String("UPDATE ");
    appendName(sql, table);
    sql += QLatin1String(" SET ");
    std::vector<const QVariant*> marks;
    marks.reserve(values.size() + key.size());
    for (int i = 0; i < values.size(); ++i) {
        if (i) sql += QLatin1String(", ");
        appendName(sql, values.names()[i]);
        sql += QLatin1String(" = ");
        appendMark(sql, i);
        marks.push_back(&values.values()[i]);
    }
    appendWhere(sql, key, marks);
    return runWithMarks(sql, marks);
}

int Database::remove(const QString& table, const Row& key)
{
    QString sql = QStringLiteral("DELETE FROM ");
    appendName(sql, table);
    std::vector<const QVariant*> marks;
    appendWhere(sql, key, marks);
    return runWithMarks(sql, marks);
}

QStringList Database::tables()
{
    QStringList out;
    for (const Row& r : rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                            "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name")))
        out << r.value(QStringLiteral("name")).toString();
    return out;
}

bool Database::hasTable(const QString& exactName) { return tables().contains(exactName, Qt::CaseSensitive); }

std::vector<FieldDef> Database::fields(const QString& table)
{
    if (!tables().contains(table, Qt::CaseInsensitive))
        throw Error(err::TableMissing,
                    QStringLiteral("The database engine cannot find the input table or query '%1'.").arg(table));
    std::vector<FieldDef> out;
    for (const Row& r : rows(QStringLiteral("SELECT name, type, dflt_value, \"notnull\", pk "
                                            "FROM pragma_table_info(:t)"),
                             {{QStringLiteral(":t"), table}})) {
        FieldDef f;
        f.name = r.value(QStringLiteral("name")).toString();
        const QString declared = r.value(QStringLiteral("type")).toString();
        f.type = typeFromDeclared(declared.section(QLatin1Char('('), 0, 0).trimmed(),
                                  r.value(QStringLiteral("pk")).toInt() > 0 &&
                                      declared.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0);
        if (f.type == FieldType::Text) f.size = declared.section(QLatin1Char('('), 1).section(QLatin1Char(')'), 0, 0).toInt();
        f.required = r.value(QStringLiteral("notnull")).toInt() != 0;
        QVariant d = r.value(QStringLiteral("dflt_value"));
        if (!d.isNull()) {
            QString s = d.toString();
            if (s.startsWith(QLatin1Char('\'')) && s.endsWith(QLatin1Char('\'')) && s.size() >= 2)
                d = s.mid(1, s.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
            else if (s.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0) d = QVariant();
            else d = s.toLongLong();
        }
        f.defaultValue = d;
        out.push_back(f);
    }
    return out;
}

std::vector<IndexDef> Database::indexes(const QString& table)
{
    std::vector<IndexDef> out;
    for (const Row& r : rows(QStringLiteral("SELECT name, \"unique\" FROM pragma_index_list(:t)"),
                             {{QStringLiteral(":t"), table}})) {
        IndexDef ix;
        QString name = r.value(QStringLiteral("name")).toString();
        const QString prefix = table + QLatin1Char(':');
        if (name.startsWith(prefix, Qt::CaseInsensitive)) name = name.mid(prefix.size());
        ix.name = name;
        ix.unique = r.value(QStringLiteral("unique")).toInt() != 0;
        ix.primary = name == QLatin1String("PrimaryKey");
        for (const Row& c : rows(QStringLiteral("SELECT name FROM pragma_index_info(:i) ORDER BY seqno"),
                                 {{QStringLiteral(":i"), r.value(QStringLiteral("name"))}}))
            ix.fields << c.value(QStringLiteral("name")).toString();
        out.push_back(ix);
    }
    return out;
}

void Database::createTable(const TableDef& def)
{
    if (tables().contains(def.name, Qt::CaseInsensitive))
        throw Error(3010, QStringLiteral("Table '%1' already exists.").arg(def.name));
    QStringList cols;
    for (const FieldDef& f : def.fields) cols << quoteName(f.name) + QLatin1Char(' ') + declaredType(f);
    execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(quoteName(def.name), cols.join(QStringLiteral(", "))));
    for (const IndexDef& ix : def.indexes) createIndex(def.name, ix);
}

void Database::addField(const QString& table, const FieldDef& field)
{
    for (const FieldDef& f : fields(table))
        if (f.name.compare(field.name, Qt::CaseInsensitive) == 0)
            throw Error(err::FieldExists, QStringLiteral("Field '%1' already exists in table '%2'.").arg(field.name, table));
    execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                .arg(quoteName(table), quoteName(field.name), declaredType(field)));
}

void Database::createIndex(const QString& table, const IndexDef& index)
{
    QStringList cols;
    for (const QString& c : index.fields) cols << quoteName(c);
    execute(QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                .arg(index.unique || index.primary ? QStringLiteral("UNIQUE ") : QString(),
                     quoteName(physicalIndexName(table, index.name)), quoteName(table),
                     cols.join(QStringLiteral(", "))));
}

RecordLock Database::lockRecord(const QString& table, const QString& key)
{
    const long long offset = recordOffset(table, key);
    if (m_lockFile->holds(offset) || !ofdLock(m_lockFile->fd(), F_WRLCK, offset))
        throw Error(err::RecordLocked,
                    QStringLiteral("Could not update; currently locked by another user. (%1 %2)").arg(table, key));
    m_lockFile->hold(offset);
    return RecordLock(m_lockFile, offset);
}

// ---------------------------------------------------------------- LockFile

LockFile::~LockFile()
{
    if (m_fd >= 0) ::close(m_fd);
}

void LockFile::release(long long offset)
{
    if (m_held.erase(offset)) ofdLock(m_fd, F_UNLCK, offset);
}

void Database::begin()
{
    execute(m_depth == 0 ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("SAVEPOINT kx_%1").arg(m_depth));
    ++m_depth;
}

void Database::commit()
{
    if (m_depth == 0) return;
    execute(m_depth == 1 ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE kx_%1").arg(m_depth - 1));
    --m_depth;
}

void Database::rollback()
{
    if (m_depth == 0) return;
    if (m_depth == 1) {
        --m_depth;
        execute(QStringLiteral("ROLLBACK"));
        return;
    }
    --m_depth;
    execute(QStringLiteral("ROLLBACK TO kx_%1").arg(m_depth));
    execute(QStringLiteral("RELEASE kx_%1").arg(m_depth));
}

// ---------------------------------------------------------------- RecordLock

RecordLock& RecordLock::operator=(RecordLock&& o) noexcept
{
    if (this != &o) {
        release();
        m_file = std::move(o.m_file);
        m_offset = o.m_offset;
        o.m_file.reset();
    }
    return *this;
}

void RecordLock::release()
{
    if (m_file) m_file->release(m_offset);
    m_file.reset();
}

} // namespace kx::db
