#include "platform/db.h"

#include "platform/files.h"

#include <QAtomicInteger>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlRecord>

#include <algorithm>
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
    for (const auto& [n, v] : values) set(n, v);
}

int Row::indexOf(const QString& name) const
{
    for (int i = 0; i < m_names.size(); ++i)
        if (m_names[i].compare(name, Qt::CaseInsensitive) == 0) return i;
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

// ---------------------------------------------------------------- Statement

Statement::Statement(Database& db, const QString& sql) : m_db(db), m_sql(sql), m_query(db.connection())
{
    m_query.setForwardOnly(true);
    if (!m_query.prepare(sql)) throw Database::mapError(m_query.lastError(), sql, db.path());
}

Statement& Statement::bind(const QString& name, const QVariant& value)
{
    QVariant v = value;
    // Dates are kept as ISO text; Yes/No as -1 and 0.
    if (v.typeId() == QMetaType::QDate) v = v.toDate().toString(Qt::ISODate);
    else if (v.typeId() == QMetaType::QDateTime)
        v = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    else if (v.typeId() == QMetaType::Bool) v = v.toBool() ? -1 : 0;
    m_query.bindValue(name, v);
    return *this;
}

Statement& Statement::bind(const Params& params)
{
    for (const auto& [n, v] : params) bind(n, v);
    return *this;
}

void Statement::exec()
{
    if (!m_query.exec()) throw Database::mapError(m_query.lastError(), m_sql, m_db.path());
}

bool Statement::next()
{
    if (m_query.next()) return true;
    if (m_query.lastError().isValid()) throw Database::mapError(m_query.lastError(), m_sql, m_db.path());
    return false;
}

Row Statement::row() const
{
    Row r;
    const QSqlRecord rec = m_query.record();
    for (int i = 0; i < rec.count(); ++i) r.set(rec.fieldName(i), m_query.value(i));
    return r;
}

QVariant Statement::value(const QString& name) const
{
    const int i = m_query.record().indexOf(name);
    if (i < 0) throw Error(err::ItemNotFound, QStringLiteral("Item not found in this collection: %1").arg(name));
    return m_query.value(i);
}

// ---------------------------------------------------------------- Database

Database::Database(const QString& path, OpenMode mode) : m_path(path), m_mode(mode)
{
    m_connectionName = QStringLiteral("kx-db-%1").arg(++g_connectionSerial);
}

Database::~Database()
{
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

void Database::insert(const QString& table, const Row& values)
{
    QStringList cols, marks;
    Params params;
    for (int i = 0; i < values.size(); ++i) {
        cols << quoteName(values.names()[i]);
        marks << QStringLiteral(":v%1").arg(i);
        params.emplace_back(marks.last(), values.values()[i]);
    }
    execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(quoteName(table), cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
            params);
}

namespace {
QString whereOf(const Row& key, Params& params)
{
    QStringList parts;
    for (int i = 0; i < key.size(); ++i) {
        const QString mark = QStringLiteral(":k%1").arg(i);
        if (key.values()[i].isNull()) {
            parts << Database::quoteName(key.names()[i]) + QStringLiteral(" IS NULL");
        } else {
            parts << Database::quoteName(key.names()[i]) + QStringLiteral(" = ") + mark;
            params.emplace_back(mark, key.values()[i]);
        }
    }
    if (parts.isEmpty())
        throw Error(err::InvalidArgument,
                    QStringLiteral("Invalid procedure call or argument: no key given, so every row would change."));
    return parts.join(QStringLiteral(" AND "));
}
} // namespace

int Database::update(const QString& table, const Row& key, const Row& values)
{
    Params params;
    QStringList sets;
    for (int i = 0; i < values.size(); ++i) {
        const QString mark = QStringLiteral(":v%1").arg(i);
        sets << quoteName(values.names()[i]) + QStringLiteral(" = ") + mark;
        params.emplace_back(mark, values.values()[i]);
    }
    const QString where = whereOf(key, params);
    return execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                       .arg(quoteName(table), sets.join(QStringLiteral(", ")), where),
                   params);
}

int Database::remove(const QString& table, const Row& key)
{
    Params params;
    const QString where = whereOf(key, params);
    return execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(quoteName(table), where), params);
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
