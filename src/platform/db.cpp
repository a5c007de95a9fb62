#include "platform/db.h"
#include "platform/server_batch.h"

#include "platform/files.h"
#include "platform/schema_ops.h"
#include "platform/written_fields.h"

#include <QAtomicInteger>
#include <QDir>
#include <QDataStream>
#include <QFile>
#include <QUrl>
#include <QtEndian>
#include <QUuid>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStringEncoder>
#include <QVarLengthArray>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>

#include <algorithm>
#include <charconv>
#include <array>
#include <cmath>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <fcntl.h>
#include <sys/stat.h>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <list>
#include <unordered_map>
#include <unistd.h>

namespace kx::db {

namespace {

QAtomicInteger<quint64> g_connectionSerial;

// A copy left running on a server connection ends before the connection's next command; its refusal
// is thrown then (numbered as when waited for), or forgotten when the transaction is rolled back.
void settleRunning(QSqlDatabase& db, bool discard = false);
PGconn* pgHandle(QSqlDatabase& db);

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
    case FieldType::BigInt: return QStringLiteral("BIGINT");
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
    if (d == QLatin1String("BIGINT")) return FieldType::BigInt;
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

namespace detail {

// The names of a row and an index over them, on a hash that folds letter case the way the compare
// does, so that names equal without regard to case meet on one hash. A row of a few names is gone
// through by hash; a wider one has an open-addressing table.
struct RowColumns {
    QStringList names;
    QVarLengthArray<quint32, 8> hashes; // of each name
    // (hash << 32) | (index + 1), a power of two long, 0 is empty; only for rows of more than kFew names.
    std::vector<quint64> places;
    // The names in their order, hashed as hashOf() does: what the row helpers find their statement by.
    quint64 signature = 0;
    static constexpr qsizetype kFew = 8;

    // Four characters at a time. Setting the 0x20 bit folds the ASCII letters (it also merges a few
    // signs with others, which only makes more names meet on one hash); another character counts as
    // the ASCII letter it folds to, or as nothing in particular.
    template <class C> static quint64 foldedBlock(const C* p, qsizetype n)
    {
        quint64 block = 0;
        for (qsizetype i = 0; i < n; ++i) {
            char32_t u = static_cast<char32_t>(p[i]);
            if (u >= 0x80) {
                u = QChar::toCaseFolded(u);
                if (u >= 0x80) u = 0x60;
            }
            block |= static_cast<quint64>(u | 0x20) << (16 * i);
        }
        return block;
    }
    template <class C> static quint32 hashOf(const C* p, qsizetype n)
    {
        quint64 h = 14695981039346656037ULL ^ static_cast<quint64>(n);
        for (; n >= 4; p += 4, n -= 4) {
            quint64 block;
            if constexpr (sizeof(C) == 2) {
                std::memcpy(&block, p, sizeof block);
            } else {
                block = quint64(p[0]) | quint64(p[1]) << 16 | quint64(p[2]) << 32 | quint64(p[3]) << 48;
            }
            block = block & 0xff80ff80ff80ff80ULL ? foldedBlock(p, 4) : block | 0x0020002000200020ULL;
            h = (h ^ block) * 1099511628211ULL;
        }
        if (n > 0) h = (h ^ foldedBlock(p, n)) * 1099511628211ULL;
        return static_cast<quint32>(h ^ (h >> 32));
    }
    static quint32 hashOf(QStringView name) { return hashOf(name.utf16(), name.size()); }
    static quint32 hashOf(QLatin1String name)
    {
        return hashOf(reinterpret_cast<const uchar*>(name.data()), name.size());
    }

    // Simple case folding keeps the length, so most names are told apart by it alone; most are then
    // spelled exactly as the engine gives them.
    static bool sameName(QStringView a, QStringView b)
    {
        if (a.size() != b.size()) return false;
        if (std::memcmp(a.utf16(), b.utf16(), static_cast<std::size_t>(a.size()) * sizeof(char16_t)) == 0)
            return true;
        return sameLetters(a, b.utf16());
    }
    static bool sameName(QStringView a, QLatin1String b)
    {
        return a.size() == b.size() && sameLetters(a, reinterpret_cast<const uchar*>(b.data()));
    }
    template <class C> static bool sameLetters(QStringView a, const C* b)
    {
        for (qsizetype i = 0; i < a.size(); ++i) {
            char16_t x = a[i].unicode(), y = static_cast<char16_t>(b[i]);
            if (x == y) continue;
            if ((x | y) >= 0x80) {
                if constexpr (sizeof(C) == 2)
                    return a.compare(QStringView(b, a.size()), Qt::CaseInsensitive) == 0;
                else
                    return a.compare(QLatin1String(reinterpret_cast<const char*>(b), a.size()),
                                     Qt::CaseInsensitive) == 0;
            }
            if (x >= 'A' && x <= 'Z') x += 'a' - 'A';
            if (y >= 'A' && y <= 'Z') y += 'a' - 'A';
            if (x != y) return false;
        }
        return true;
    }

    template <class Name> int find(Name name, quint32 h) const
    {
        if (places.empty()) {
            for (qsizetype i = 0; i < hashes.size(); ++i)
                if (hashes[i] == h && sameName(names[i], name)) return static_cast<int>(i);
            return -1;
        }
        const std::size_t mask = places.size() - 1;
        for (std::size_t i = h & mask;; i = (i + 1) & mask) {
            const quint64 e = places[i];
            if (!e) return -1;
            const qsizetype at = static_cast<qsizetype>(e & 0xffffffffu) - 1;
            if (static_cast<quint32>(e >> 32) == h && sameName(names[at], name)) return static_cast<int>(at);
        }
    }

    void reserve(qsizetype n)
    {
        names.reserve(n);
        hashes.reserve(n);
    }

    // Appends a name; a name there already keeps finding its first place. known: it is not there.
    void add(const QString& name, quint32 h, bool known = false)
    {
        const bool there = !known && find(QStringView(name), h) >= 0;
        names << name;
        hashes.push_back(h);
        signature = (signature ^ h) * 1099511628211ULL + 1;
        if (names.size() <= kFew) return;
        if (static_cast<std::size_t>(names.size()) * 2 > places.size()) {
            rehash(std::max<std::size_t>(32, places.size() * 2));
        } else if (!there) {
            place((quint64(h) << 32) | quint64(names.size()));
        }
    }

    static std::shared_ptr<RowColumns> of(const QStringList& names)
    {
        auto c = std::make_shared<RowColumns>();
        c->reserve(names.size());
        for (const QString& n : names) c->add(n, hashOf(n));
        return c;
    }

private:
    void place(quint64 entry)
    {
        const std::size_t mask = places.size() - 1;
        std::size_t i = static_cast<std::size_t>(entry >> 32) & mask;
        while (places[i]) i = (i + 1) & mask;
        places[i] = entry;
    }
    // All the names placed again, each where a name equal to it is not placed already.
    void rehash(std::size_t size)
    {
        std::size_t fits = size;
        while (fits < static_cast<std::size_t>(names.size()) * 2) fits *= 2;
        places.assign(fits, 0);
        for (qsizetype i = 0; i < names.size(); ++i) {
            const quint32 h = hashes[i];
            bool placed = false;
            for (std::size_t at = h & (fits - 1); places[at]; at = (at + 1) & (fits - 1)) {
                const quint64 e = places[at];
                if (static_cast<quint32>(e >> 32) == h &&
                    sameName(names[static_cast<qsizetype>(e & 0xffffffffu) - 1], QStringView(names[i]))) {
                    placed = true;
                    break;
                }
            }
            if (!placed) place((quint64(h) << 32) | quint64(i + 1));
        }
    }
};

} // namespace detail

namespace
{
// The names of rows written out in the code ({{"Item_Number", n}, ...}), kept per thread for the lists
// seen last: a loop that makes row after row of the same fields makes their names once, and the rows
// share them as the rows of one result do. Nothing when the list gives a name twice.
std::shared_ptr<detail::RowColumns> namesOfList(std::initializer_list<std::pair<QString, QVariant>> values)
{
    thread_local std::array<std::shared_ptr<detail::RowColumns>, 64> recent;
    const QString& first = values.begin()->first;
    const auto slot = static_cast<std::size_t>(
        ((reinterpret_cast<std::uintptr_t>(first.constData()) >> 4) ^ values.size()) & (recent.size() - 1));
    std::shared_ptr<detail::RowColumns>& kept = recent[slot];
    if (kept && kept->names.size() == static_cast<qsizetype>(values.size())) {
        qsizetype i = 0;
        bool same = true;
        for (const auto& [n, v] : values) {
            const QString& k = kept->names[i++];
            const auto bytes = static_cast<std::size_t>(n.size()) * sizeof(QChar);
            if (k.size() != n.size() ||
                (k.constData() != n.constData() && std::memcmp(k.constData(), n.constData(), bytes) != 0)) {
                same = false;
                break;
            }
        }
        if (same) return kept;
    }
    auto made = std::make_shared<detail::RowColumns>();
    made->reserve(static_cast<qsizetype>(values.size()));
    for (const auto& [n, v] : values) {
        const quint32 h = detail::RowColumns::hashOf(n);
        if (made->find(QStringView(n), h) >= 0) return nullptr;
        made->add(n, h, true);
    }
    kept = made;
    return made;
}
} // namespace

Row::Row(std::initializer_list<std::pair<QString, QVariant>> values)
{
    if (values.size() == 0) return;
    m_values.reserve(static_cast<qsizetype>(values.size()));
    if ((m_columns = namesOfList(values))) {
        for (const auto& [n, v] : values) m_values.append(v);
        return;
    }
    // A name given twice keeps its first place and takes the later value, as set() does.
    for (const auto& [n, v] : values) set(n, v);
}

Row::Row(std::shared_ptr<detail::RowColumns> columns, QVariantList&& values)
    : m_columns(std::move(columns)), m_values(std::move(values))
{
}

const QStringList& Row::names() const
{
    static const QStringList none;
    return m_columns ? m_columns->names : none;
}

int Row::indexOf(const QString& name) const
{
    return m_columns ? m_columns->find(QStringView(name), detail::RowColumns::hashOf(name)) : -1;
}

int Row::indexOf(QLatin1String name) const
{
    return m_columns ? m_columns->find(name, detail::RowColumns::hashOf(name)) : -1;
}

QVariant Row::value(QLatin1String name) const
{
    const int i = indexOf(name);
    if (i < 0)
        throw Error(err::ItemNotFound, QStringLiteral("Item not found in this collection: %1").arg(name));
    return m_values[i];
}

QVariant Row::value(const QString& name) const
{
    const int i = indexOf(name);
    if (i < 0) throw Error(err::ItemNotFound, QStringLiteral("Item not found in this collection: %1").arg(name));
    return m_values[i];
}

void Row::set(const QString& name, const QVariant& value)
{
    const quint32 h = detail::RowColumns::hashOf(name);
    if (m_columns) {
        if (const int i = m_columns->find(QStringView(name), h); i >= 0) {
            m_values[i] = value;
            return;
        }
        // The names of a result are shared by its rows: this row takes its own before it adds one.
        if (m_columns.use_count() > 1) m_columns = std::make_shared<detail::RowColumns>(*m_columns);
    } else {
        m_columns = std::make_shared<detail::RowColumns>();
    }
    m_columns->add(name, h, true);
    m_values << value;
}

RowNames::RowNames(const QStringList& names) : m_columns(detail::RowColumns::of(names)) {}

Row RowNames::row(QVariantList values) const
{
    if (values.size() != m_columns->names.size())
        throw Error(err::InvalidArgument,
                    QStringLiteral("Invalid procedure call or argument: %1 values for %2 fields.")
                        .arg(values.size())
                        .arg(m_columns->names.size()));
    return Row(m_columns, std::move(values));
}

int RowNames::size() const { return static_cast<int>(m_columns->names.size()); }

// ---------------------------------------------------------------- statement cache

namespace detail {

// What a field takes, as the definitions say: its type, the characters of a text, whether it is of the
// primary key or required.
struct FieldLimit {
    QString field; // as created
    FieldType type = FieldType::Text;
    int size = 0;
    bool key = false;
    bool required = false;
    bool engineHolds = false; // SQLite's own checks on the column hold all but its size
};
// The fields of a table, read once per table; forgotten with the statements when definitions change.
struct TextSizes {
    QString table;                     // as created
    QHash<QString, FieldLimit> fields; // by lower-case name
};
// The fields a statement writes from its marks, with what each takes.
struct TextLimit {
    FieldLimit limit;
    QString mark;
    int position;
};
struct StatementLimits {
    QString table;
    std::vector<TextLimit> limits;
};

// A statement prepared on the connection. On SQLite it is the engine's own statement, run through
// the engine's interface beside Qt's driver: the driver describes every column again at every run and
// binds by names it writes anew, which costs more than the engine's work on a row. On a server it is
// a Qt query.
struct PreparedQuery {
    QString sql;
    bool busy = false;

    // SQLite
    sqlite3* conn = nullptr;
    sqlite3_stmt* stmt = nullptr;
    // The values bound, by mark (index - 1), kept as Qt keeps its own: text is handed to the engine
    // without a copy, and the lengths are checked against the fields when the statement runs.
    std::vector<QVariant> values;
    std::vector<QByteArray> text;  // UTF-8 of the text bound, by mark
    QStringList marks;             // ":name", or "?" marks' own text
    QHash<QString, int> markIndex; // for statements of many marks
    enum class Step { Idle, Pending, OnRow, Done } step = Step::Idle;
    bool active = false;
    int reprepared = 0;

    // On a server
    std::optional<QSqlQuery> query;
    // Names bound at the last run: a run that leaves one of them out gets Null there, as a freshly
    // prepared statement would.
    QStringList bound;

    // Both: the names of the result, shared with its rows.
    std::shared_ptr<RowColumns> columns;
    std::shared_ptr<const StatementLimits> limits;
    std::vector<std::pair<int, int>> limitMarks; // SQLite: mark index, limit
    bool limitsKnown = false;

    PreparedQuery() = default;
    PreparedQuery(const PreparedQuery&) = delete;
    PreparedQuery& operator=(const PreparedQuery&) = delete;
    ~PreparedQuery()
    {
        if (stmt) sqlite3_finalize(stmt);
    }

    int markOf(const QString& name) const
    {
        if (!markIndex.isEmpty()) return markIndex.value(name, 0);
        for (qsizetype i = 0; i < marks.size(); ++i)
            if (marks[i] == name) return static_cast<int>(i + 1);
        return 0;
    }
};

// A row helper's statement by its shape: what it does, to which table, with which fields.
struct Shape {
    char kind = 0; // 'I'nsert, 'U'pdate, 'D'elete
    QString schema;
    QString table;
    QStringList fields;
    QStringList keys;
    quint64 nullKeys = 0; // keys compared with IS NULL
    std::unique_ptr<PreparedQuery> q;
    // The shared names of the rows last found to match (rows made from one RowNames or one list in
    // the code share them); names are only ever added to a row, so the same names of the same count
    // are the same fields.
    std::weak_ptr<RowColumns> seen;
};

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

    // The row helpers' statements by shape: found without writing their text, which for a wide table
    // is longer than the row. Kept apart from the statements by text; as many as the program has
    // shapes, dropped together should they ever grow past a few hundred.
    // The shape found last, tried before any other: a job writes row after row of one shape.
    Shape* lastShape = nullptr;
    quint64 lastHash = 0;

    std::vector<std::unique_ptr<Shape>>* shapes(quint64 hash)
    {
        const auto it = m_shapes.find(hash);
        return it == m_shapes.end() ? nullptr : &it->second;
    }
    Shape* addShape(quint64 hash, std::unique_ptr<Shape> s)
    {
        if (++m_shapeCount > 512) {
            dropShapes();
            m_shapeCount = 1;
        }
        auto& bucket = m_shapes[hash];
        bucket.push_back(std::move(s));
        return bucket.back().get();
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
        dropShapes();
        m_shapeCount = 0;
        sizes.clear();
        limits.clear();
    }
    void release(PreparedQuery* q)
    {
        finish(*q);
        q->busy = false;
        for (auto it = m_orphans.begin(); it != m_orphans.end(); ++it)
            if (it->get() == q) {
                m_orphans.erase(it);
                return;
            }
    }
    // Done with the rows: no cursor nor read lock stays behind.
    static void finish(PreparedQuery& q)
    {
        if (q.stmt) {
            // A run that came to its end was reset then.
            if (q.step == PreparedQuery::Step::Pending || q.step == PreparedQuery::Step::OnRow)
                sqlite3_reset(q.stmt);
            q.step = PreparedQuery::Step::Idle;
            q.active = false;
        } else if (q.query) {
            q.query->finish();
        }
    }
    int size() const { return static_cast<int>(m_index.size()); }

    QHash<QString, TextSizes> sizes;
    QHash<QString, std::shared_ptr<const StatementLimits>> limits; // by statement text

private:
    void dropShapes()
    {
        lastShape = nullptr;
        for (auto& [hash, bucket] : m_shapes)
            for (auto& s : bucket)
                if (s->q && s->q->busy) m_orphans.push_back(std::move(s->q));
        m_shapes.clear();
    }

    qsizetype m_capacity;
    std::list<std::unique_ptr<PreparedQuery>> m_order;
    QHash<QString, std::list<std::unique_ptr<PreparedQuery>>::iterator> m_index;
    std::unordered_map<quint64, std::vector<std::unique_ptr<Shape>>> m_shapes;
    int m_shapeCount = 0;
    std::vector<std::unique_ptr<PreparedQuery>> m_orphans;
};

} // namespace detail

namespace {

sqlite3* sqliteHandle(QSqlDatabase& db)
{
    const QVariant handle = db.driver()->handle();
    return handle.isValid() ? *static_cast<sqlite3* const*>(handle.constData()) : nullptr;
}

// The engine's failure in the form Qt's driver gives it (its text, its number), so that both map alike.
QSqlError engineError(sqlite3* conn, const QString& what, int code, QSqlError::ErrorType type)
{
    return QSqlError(what, QString::fromUtf8(sqlite3_errmsg(conn)), type, QString::number(code));
}

std::unique_ptr<detail::PreparedQuery> prepare(Database& db, const QString& sql)
{
    auto p = std::make_unique<detail::PreparedQuery>();
    p->sql = sql;
    if (db.onServer()) {
        QSqlQuery q(db.connection());
        // Forward-only results stream from a server, and the connection can run nothing else until
        // they are read to the end: there the rows are fetched whole, so a helper can run inside a loop.
        q.setForwardOnly(false);
        if (!q.prepare(sql)) throw Database::mapError(q.lastError(), sql, db.path());
        p->query.emplace(std::move(q));
        return p;
    }
    p->conn = sqliteHandle(db.connection());
    const QByteArray text = sql.toUtf8();
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v3(p->conn, text.constData(), static_cast<int>(text.size()),
                                      SQLITE_PREPARE_PERSISTENT, &p->stmt, &tail);
    if (rc != SQLITE_OK)
        throw Database::mapError(engineError(p->conn, QStringLiteral("Unable to execute statement"), rc,
                                             QSqlError::StatementError),
                                 sql, db.path());
    if (tail && !QByteArray(tail).trimmed().isEmpty())
        throw Database::mapError(QSqlError(QStringLiteral("Unable to execute multiple statements at a time"),
                                           QString(), QSqlError::StatementError,
                                           QString::number(SQLITE_MISUSE)),
                                 sql, db.path());
    if (!p->stmt)
        throw Database::mapError(QSqlError(QStringLiteral("Unable to fetch row"), QStringLiteral("No query"),
                                           QSqlError::ConnectionError),
                                 sql, db.path());
    const int n = sqlite3_bind_parameter_count(p->stmt);
    p->values.resize(static_cast<std::size_t>(n));
    p->text.resize(static_cast<std::size_t>(n));
    for (int i = 1; i <= n; ++i) {
        const char* name = sqlite3_bind_parameter_name(p->stmt, i);
        p->marks << (name ? QString::fromUtf8(name) : QString());
    }
    if (n > 8)
        for (int i = 0; i < n; ++i)
            if (!p->marks[i].isEmpty() && !p->markIndex.contains(p->marks[i]))
                p->markIndex.insert(p->marks[i], i + 1);
    p->reprepared = sqlite3_stmt_status(p->stmt, SQLITE_STMTSTATUS_REPREPARE, 0);
    return p;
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

// Empty as Qt's drivers take it: no value, or a null text, date or time.
bool isNullValue(const QVariant& v)
{
    if (v.isNull()) return true;
    switch (v.typeId()) {
    case QMetaType::QString: return static_cast<const QString*>(v.constData())->isNull();
    case QMetaType::QByteArray: return static_cast<const QByteArray*>(v.constData())->isNull();
    case QMetaType::QDateTime: return !static_cast<const QDateTime*>(v.constData())->isValid();
    case QMetaType::QDate: return static_cast<const QDate*>(v.constData())->isNull();
    case QMetaType::QTime: return !static_cast<const QTime*>(v.constData())->isValid();
    default: return false;
    }
}

int bindText(sqlite3_stmt* stmt, int index, const QString& s, void (*lifetime)(void*))
{
    return sqlite3_bind_text16(stmt, index, s.unicode(), static_cast<int>(s.size() * sizeof(QChar)),
                               lifetime);
}

// Text goes to the engine as UTF-8 written into a buffer kept for the mark: handed over as UTF-16,
// the engine would allocate and convert it again at every run. A long text goes as it is.
int bindText(sqlite3_stmt* stmt, int index, const QString& s, QByteArray& buffer)
{
    const qsizetype need = s.size() * 3;
    if (need > 16384) return bindText(stmt, index, s, SQLITE_STATIC);
    if (buffer.size() < need) buffer.resize(std::max<qsizetype>(need, 64));
    QStringEncoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const char* end = utf8.appendToBuffer(buffer.data(), s);
    return sqlite3_bind_text(stmt, index, buffer.constData(), static_cast<int>(end - buffer.constData()),
                             SQLITE_STATIC);
}

// Binds a value as Qt's driver binds what storedValue() makes of it (a date as ISO text, Yes/No as
// -1 and 0; a null text, date or time as Null). Text and bytes are handed over without a copy: the
// value must stay as it is until the statement has run.
int bindValue(sqlite3_stmt* stmt, int index, const QVariant& v, QByteArray& buffer)
{
    if (v.isNull()) return sqlite3_bind_null(stmt, index);
    const void* data = v.constData();
    switch (v.typeId()) {
    case QMetaType::Int: return sqlite3_bind_int(stmt, index, *static_cast<const int*>(data));
    case QMetaType::Double: return sqlite3_bind_double(stmt, index, *static_cast<const double*>(data));
    case QMetaType::LongLong: return sqlite3_bind_int64(stmt, index, *static_cast<const qlonglong*>(data));
    case QMetaType::UInt: return sqlite3_bind_int64(stmt, index, *static_cast<const uint*>(data));
    case QMetaType::Bool: return sqlite3_bind_int(stmt, index, *static_cast<const bool*>(data) ? -1 : 0);
    case QMetaType::QString: {
        const auto* s = static_cast<const QString*>(data);
        return s->isNull() ? sqlite3_bind_null(stmt, index) : bindText(stmt, index, *s, buffer);
    }
    case QMetaType::QByteArray: {
        const auto* b = static_cast<const QByteArray*>(data);
        if (b->isNull()) return sqlite3_bind_null(stmt, index);
        return sqlite3_bind_blob(stmt, index, b->constData(), static_cast<int>(b->size()), SQLITE_STATIC);
    }
    case QMetaType::QDate:
    case QMetaType::QDateTime: {
        const QVariant stored = storedValue(v);
        if (isNullValue(stored)) return sqlite3_bind_null(stmt, index);
        return bindText(stmt, index, *static_cast<const QString*>(stored.constData()), buffer);
    }
    case QMetaType::QTime:
        if (!static_cast<const QTime*>(data)->isValid()) return sqlite3_bind_null(stmt, index);
        return bindText(stmt, index, v.toString(), SQLITE_TRANSIENT);
    default: return bindText(stmt, index, v.toString(), SQLITE_TRANSIENT);
    }
}

// A column of the current row as Qt's driver reads it: whole numbers as 64 bits, Null as a null text.
// Read through the column's value, one call into the engine for the column rather than two; the
// connection is used from one thread and holds no mutex (Qt's driver opens it so), so the value the
// engine lends needs none either.
QVariant columnValue(sqlite3_stmt* stmt, int i)
{
    static const QVariant none{QMetaType::fromType<QString>()};
    sqlite3_value* v = sqlite3_column_value(stmt, i);
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return QVariant(static_cast<qlonglong>(sqlite3_value_int64(v)));
    case SQLITE_FLOAT: return QVariant(sqlite3_value_double(v));
    case SQLITE_NULL: return none;
    case SQLITE_BLOB: {
        const void* blob = sqlite3_value_blob(v);
        return QByteArray(static_cast<const char*>(blob), sqlite3_value_bytes(v));
    }
    default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
        return QString::fromUtf8(text, sqlite3_value_bytes(v));
    }
    }
}

} // namespace

// ---------------------------------------------------------------- Statement

namespace
{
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

} // namespace

namespace
{
// Databases of this process with a transaction open. The program uses its databases from one thread.
std::set<Database*>& openTransactions()
{
    static std::set<Database*> open;
    return open;
}

Error abandonedWork(const QString& path)
{
    return Error(err::DatabaseGeneric,
                 QStringLiteral("The work on '%1' was undone because a window was shown while it was being "
                                "saved; nothing of it was kept.")
                     .arg(path));
}
} // namespace

namespace
{
const detail::TextSizes& textSizes(Database& db, detail::StatementCache& cache, const QString& table)
{
    const QString key = table.toLower();
    if (const auto it = cache.sizes.constFind(key); it != cache.sizes.constEnd()) return it.value();
    detail::TextSizes out;
    out.table = table;
    for (const QString& t : db.tables())
        if (t.compare(table, Qt::CaseInsensitive) == 0) out.table = t;
    try {
        QSet<QString> keys;
        for (const IndexDef& ix : db.indexes(table))
            if (ix.primary)
                for (const QString& f : ix.fields) keys.insert(f.toLower());
        // The columns of a table made with their checks hold the value themselves, naming the field
        // just as well: the helpers need not look at it again.
        const QString definition =
            db.onServer() ? QString()
                          : db.scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = :t"),
                                      {{QStringLiteral(":t"), out.table}})
                                .toString();
        for (const FieldDef& f : db.fields(table)) {
            const bool checked = !definition.isEmpty() &&
                                 (Database::columnCheckList(out.table, f, false).empty() ||
                                  definition.contains(Database::columnCheckList(out.table, f, false).front().first));
            const bool key = keys.contains(f.name.toLower()) && f.type != FieldType::Counter;
            out.fields.insert(f.name.toLower(),
                              {f.name, f.type, f.type == FieldType::Text ? (f.size > 0 ? f.size : 255) : 0, key,
                               f.required,
                               checked && (!key || definition.contains(Database::checkName('n', out.table, f.name)))});
        }
    } catch (const Error&) {
        // Not a table of this database (a view, a temporary table): its engine is left to judge.
    }
    return cache.sizes.insert(key, out).value();
}

// Characters as the engines count them: a pair of surrogates is one.
bool longerThan(const QVariant& value, int size)
{
    if (value.typeId() != QMetaType::QString) return false;
    const QString* text = static_cast<const QString*>(value.constData());
    return text->size() > size && text->toUcs4().size() > size;
}
} // namespace

namespace
{
QString fieldOf(const QString& table, const QString& field)
{
    return table + QLatin1Char('.') + field;
}

Error keyIsNull(const QString& field)
{
    return Error(3058, QStringLiteral("Index or primary key cannot contain a Null value. (%1)").arg(field));
}
Error requiredIsNull(const QString& field)
{
    return Error(3314, QStringLiteral("The field '%1' cannot contain a Null value because the Required property "
                                      "for this field is set to True. Enter a value in this field.")
                           .arg(field));
}
Error typeMismatch(const QString& field)
{
    return Error(3464, QStringLiteral("Data type mismatch in criteria expression. (%1)").arg(field));
}
Error overflow(const QString& field)
{
    return Error(3349, QStringLiteral("Numeric field overflow. (%1)").arg(field));
}

bool wholeNumberType(FieldType t)
{
    switch (t) {
    case FieldType::Byte:
    case FieldType::Integer:
    case FieldType::Long:
    case FieldType::YesNo:
    case FieldType::Counter:
    case FieldType::BigInt: return true;
    default: return false;
    }
}

// The range of a whole-number field as the server's column types hold it (Yes/No is a small integer
// there); nothing for a 64-bit one.
std::optional<std::pair<qlonglong, qlonglong>> wholeRange(FieldType t)
{
    switch (t) {
    case FieldType::Byte: return std::pair<qlonglong, qlonglong>{0, 255};
    case FieldType::Integer:
    case FieldType::YesNo: return std::pair<qlonglong, qlonglong>{-32768, 32767};
    case FieldType::Long:
    case FieldType::Counter: return std::pair<qlonglong, qlonglong>{-2147483648LL, 2147483647LL};
    default: return std::nullopt;
    }
}
// A 64-bit count of ten-thousandths; a Single as the server's REAL.
constexpr double kCurrencyLimit = 922337203685477.5807;
constexpr double kSingleLimit = 3.402823466e38;

// "yyyy-mm-dd", "yyyy-mm-dd hh:mm:ss" or "hh:mm:ss", as the dates are stored.
bool isoShaped(const QString& s)
{
    static constexpr const char* shapes[] = {"9999-99-99", "9999-99-99 99:99:99", "99:99:99"};
    for (const char* shape : shapes) {
        const auto n = static_cast<qsizetype>(std::strlen(shape));
        if (s.size() != n) continue;
        bool fits = true;
        for (qsizetype i = 0; fits && i < n; ++i)
            fits = shape[i] == '9' ? (s[i] >= QLatin1Char('0') && s[i] <= QLatin1Char('9'))
                                   : s[i] == QLatin1Char(shape[i]);
        if (fits) return true;
    }
    return false;
}

// A value against the field it is written into, as both engines' definitions hold it: a key or
// required field takes no Null, a number, date or Yes/No field no value of another type, a whole
// number or Currency field nothing outside its range, a text field no more characters than it has.
// A fractional number for a whole-number field becomes the whole number the server rounds it to:
// true with it in rounded.
bool holdValue(const QString& table, const detail::FieldLimit& f, const QVariant& v, QVariant& rounded)
{
    if (f.engineHolds) {
        if (f.type == FieldType::Text) {
            if (longerThan(v, f.size)) refuseTooLong(table, f.field, f.size);
            return false;
        }
        const int id = v.typeId();
        if (id != QMetaType::Double || !wholeNumberType(f.type)) return false;
    }
    if (isNullValue(v)) {
        if (f.key) throw keyIsNull(fieldOf(table, f.field));
        if (f.required) throw requiredIsNull(fieldOf(table, f.field));
        return false;
    }
    const int id = v.typeId();
    switch (f.type) {
    case FieldType::Text:
        if (longerThan(v, f.size)) refuseTooLong(table, f.field, f.size);
        return false;
    case FieldType::Memo: return false;
    case FieldType::Date:
        if (id == QMetaType::QDate || id == QMetaType::QDateTime || id == QMetaType::QTime) return false;
        if (id == QMetaType::QString && isoShaped(*static_cast<const QString*>(v.constData()))) return false;
        throw typeMismatch(fieldOf(table, f.field));
    case FieldType::Single:
    case FieldType::Double:
    case FieldType::Currency: {
        double d = 0;
        bool ok = true;
        switch (id) {
        case QMetaType::Double: d = *static_cast<const double*>(v.constData()); break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Float:
        case QMetaType::Bool: d = v.toDouble(); break;
        case QMetaType::QString: d = static_cast<const QString*>(v.constData())->trimmed().toDouble(&ok); break;
        default: ok = false;
        }
        if (!ok) throw typeMismatch(fieldOf(table, f.field));
        const double limit = f.type == FieldType::Currency ? kCurrencyLimit
                             : f.type == FieldType::Single ? kSingleLimit
                                                           : std::numeric_limits<double>::max();
        if (!(std::fabs(d) <= limit)) throw overflow(fieldOf(table, f.field));
        return false;
    }
    default: break;
    }
    qlonglong n = 0;
    bool ok = true;
    bool fractional = false;
    switch (id) {
    case QMetaType::Int: n = *static_cast<const int*>(v.constData()); break;
    case QMetaType::LongLong: n = *static_cast<const qlonglong*>(v.constData()); break;
    case QMetaType::Bool: n = *static_cast<const bool*>(v.constData()) ? -1 : 0; break;
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar: n = v.toLongLong(); break;
    case QMetaType::ULongLong: {
        const qulonglong u = v.toULongLong();
        if (u > static_cast<qulonglong>(std::numeric_limits<qlonglong>::max())) throw overflow(fieldOf(table, f.field));
        n = static_cast<qlonglong>(u);
        break;
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        // Half away from zero, as the server takes a number written in a statement.
        const double r = std::round(d);
        if (!(std::fabs(r) < 9.2e18)) throw overflow(fieldOf(table, f.field));
        n = static_cast<qlonglong>(r);
        fractional = r != d;
        break;
    }
    case QMetaType::QString: n = static_cast<const QString*>(v.constData())->trimmed().toLongLong(&ok); break;
    default: ok = false;
    }
    if (!ok) throw typeMismatch(fieldOf(table, f.field));
    if (const auto range = wholeRange(f.type); range && (n < range->first || n > range->second))
        throw overflow(fieldOf(table, f.field));
    if (!fractional) return false;
    rounded = n;
    return true;
}

// The limits of the text fields an INSERT or UPDATE writes from its marks; nothing for other
// statements and those that write no text field from a mark.
std::shared_ptr<const detail::StatementLimits> statementLimits(Database& db, detail::StatementCache& cache,
                                                               const QString& sql)
{
    qsizetype i = 0;
    while (i < sql.size() && sql[i].isSpace())
        ++i;
    if (i == sql.size()) return nullptr;
    const char16_t head = sql[i].toUpper().unicode();
    if (head != u'I' && head != u'U') return nullptr;
    auto it = cache.limits.constFind(sql);
    if (it == cache.limits.constEnd()) {
        auto found = std::make_shared<detail::StatementLimits>();
        const WrittenFields written = writtenFields(sql);
        if (!written.table.isEmpty()) {
            const auto& sizes = textSizes(db, cache, written.table);
            found->table = sizes.table;
            for (const WrittenField& w : written.fields)
                if (const auto f = sizes.fields.constFind(w.field.toLower()); f != sizes.fields.constEnd())
                    found->limits.push_back({*f, w.mark, w.position});
        }
        // Texts made anew at every call (a list of marks of its own length) must not pile up.
        if (cache.limits.size() > 4096) cache.limits.clear();
        it = cache.limits.insert(sql, std::move(found));
    }
    return it.value()->limits.empty() ? nullptr : it.value();
}

// The limits of a statement, looked up once for as long as it stays prepared.
void knowLimits(Database& db, detail::StatementCache& cache, detail::PreparedQuery& q)
{
    if (q.limitsKnown) return;
    q.limits = statementLimits(db, cache, q.sql);
    q.limitMarks.clear();
    if (q.limits && q.stmt)
        for (std::size_t l = 0; l < q.limits->limits.size(); ++l) {
            const detail::TextLimit& t = q.limits->limits[l];
            const int index = t.position >= 0 ? t.position + 1 : q.markOf(t.mark);
            if (index > 0 && index <= static_cast<int>(q.values.size()))
                q.limitMarks.emplace_back(index, static_cast<int>(l));
        }
    q.limitsKnown = true;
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
} // namespace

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

void Statement::borrow()
{
    m_q->busy = true;
    // This user starts as with a freshly prepared statement: what the last user bound is gone.
    if (m_q->stmt) {
        sqlite3_clear_bindings(m_q->stmt);
        std::fill(m_q->values.begin(), m_q->values.end(), QVariant());
        m_q->step = detail::PreparedQuery::Step::Idle;
        m_q->active = false;
        return;
    }
    // What the last user bound is cleared at the first run unless bound again.
    m_prior = std::move(m_q->bound);
    m_q->bound.clear();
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

namespace
{
// The value is kept with the statement, as Qt keeps its own: it stays bound until bound again.
void bindAtMark(detail::PreparedQuery& q, int index, const QVariant& value)
{
    QVariant& kept = q.values[static_cast<std::size_t>(index - 1)];
    kept = storedValue(value);
    bindValue(q.stmt, index, kept, q.text[static_cast<std::size_t>(index - 1)]);
}
} // namespace

Statement& Statement::bind(const QString& name, const QVariant& value)
{
    if (m_q->stmt) {
        if (const int index = m_q->markOf(name)) bindAtMark(*m_q, index, value);
        return *this;
    }
    m_q->query->bindValue(name, storedValue(value));
    if (!m_q->bound.contains(name)) m_q->bound << name;
    return *this;
}

Statement& Statement::bind(const Params& params)
{
    if (m_q->stmt) {
        for (const auto& [n, v] : params)
            if (const int index = m_q->markOf(n)) bindAtMark(*m_q, index, v);
        return *this;
    }
    // The one-call helpers bind the same names at every call: then nothing needs clearing.
    bool same = m_q->bound.isEmpty() && m_prior.size() == static_cast<qsizetype>(params.size());
    for (size_t i = 0; same && i < params.size(); ++i) same = m_prior[i] == params[i].first;
    if (!same) {
        for (const auto& [n, v] : params) bind(n, v);
        return *this;
    }
    for (const auto& [n, v] : params) m_q->query->bindValue(n, storedValue(v));
    m_q->bound = std::move(m_prior);
    m_prior.clear();
    return *this;
}

Statement& Statement::bindAt(int position, const QVariant& value)
{
    if (m_q->stmt) {
        if (position >= 0 && position < static_cast<int>(m_q->values.size()))
            bindAtMark(*m_q, position + 1, value);
        return *this;
    }
    m_q->query->bindValue(position, storedValue(value));
    return *this;
}

void Statement::bindMark(int position, const QVariant& value)
{
    if (m_q->stmt) {
        bindAtMark(*m_q, position + 1, value);
        return;
    }
    m_q->query->bindValue(markName(position), storedValue(value));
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
        // Both engines refuse a value that its field does not take alike, naming the field (a server's
        // own refusal does not name it, and SQLite would store a text longer than its field).
        for (const auto& [index, l] : q.limitMarks) {
            const detail::TextLimit& t = q.limits->limits[static_cast<std::size_t>(l)];
            QVariant& value = q.values[static_cast<std::size_t>(index - 1)];
            QVariant rounded;
            if (holdValue(q.limits->table, t.limit, value, rounded)) {
                value = rounded;
                bindValue(q.stmt, index, value, q.text[static_cast<std::size_t>(index - 1)]);
            }
        }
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
    if (!m_prior.isEmpty()) {
        for (const QString& name : std::as_const(m_prior))
            if (!q.bound.contains(name)) q.query->bindValue(name, QVariant());
        m_prior.clear();
    }
    // The server rounds a fractional number for a whole-number field itself.
    if (q.limits)
        for (const auto& l : q.limits->limits) {
            QVariant rounded;
            holdValue(q.limits->table, l.limit,
                      l.position >= 0 ? q.query->boundValue(l.position) : q.query->boundValue(l.mark), rounded);
        }
    settleRunning(m_db.connection());
    if (!q.query->exec()) throw Database::mapError(q.query->lastError(), q.sql, m_db.path());
    // The names once per run, read before the first row so that the record carries no values; a
    // statement prepared again after a change of definitions may bring other columns.
    const QSqlRecord rec = q.query->record();
    bool same = q.columns && q.columns->names.size() == rec.count();
    for (int i = 0; same && i < rec.count(); ++i) same = q.columns->names[i] == rec.fieldName(i);
    if (!same) {
        QStringList names;
        for (int i = 0; i < rec.count(); ++i) names << rec.fieldName(i);
        q.columns = detail::RowColumns::of(names);
    }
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
    if (q.query->next()) return true;
    if (q.query->lastError().isValid()) throw Database::mapError(q.query->lastError(), q.sql, m_db.path());
    return false;
}

Row Statement::row() const
{
    const detail::PreparedQuery& q = *m_q;
    const int n = q.columns ? static_cast<int>(q.columns->names.size()) : 0;
    QVariantList values;
    values.reserve(n);
    if (q.stmt) {
        const bool onRow = q.step == detail::PreparedQuery::Step::OnRow;
        for (int i = 0; i < n; ++i) values << (onRow ? columnValue(q.stmt, i) : QVariant());
    } else {
        for (int i = 0; i < n; ++i) values << q.query->value(i);
    }
    return Row(q.columns, std::move(values));
}

QVariant Statement::value(const QString& name) const
{
    const detail::PreparedQuery& q = *m_q;
    int i = q.columns ? q.columns->find(QStringView(name), detail::RowColumns::hashOf(name)) : -1;
    if (q.stmt) {
        // "Table.Field" finds the field, as the record of a result does.
        if (i < 0 && q.columns)
            if (const qsizetype dot = name.lastIndexOf(QLatin1Char('.')); dot >= 0) {
                const QStringView field = QStringView(name).mid(dot + 1);
                i = q.columns->find(field, detail::RowColumns::hashOf(field));
            }
        if (i < 0)
            throw Error(err::ItemNotFound, QStringLiteral("Item not found in this collection: %1").arg(name));
        return q.step == detail::PreparedQuery::Step::OnRow ? columnValue(q.stmt, i) : QVariant();
    }
    if (i < 0) i = q.query->record().indexOf(name);
    if (i < 0) throw Error(err::ItemNotFound, QStringLiteral("Item not found in this collection: %1").arg(name));
    return q.query->value(i);
}

int Statement::rowsAffected() const
{
    return m_q->stmt ? sqlite3_changes(m_q->conn) : m_q->query->numRowsAffected();
}

QVariant Statement::lastInsertId() const
{
    if (!m_q->stmt) return m_q->query->lastInsertId();
    const qint64 id = m_q->active ? sqlite3_last_insert_rowid(m_q->conn) : 0;
    return id ? QVariant(static_cast<qlonglong>(id)) : QVariant();
}

void Statement::finish() { detail::StatementCache::finish(*m_q); }

// ---------------------------------------------------------------- connections and locks

namespace detail
{

// One Qt SQL connection. On a server it is also the session that holds the advisory locks, so record
// locks keep it (and with it this workstation's hold on the database) after their Database is gone.
class Connection
{
public:
    explicit Connection(const QString& driver) : m_name(QStringLiteral("kx-db-%1").arg(++g_connectionSerial))
    {
        db = QSqlDatabase::addDatabase(driver, m_name);
    }
    ~Connection()
    {
        if (db.isValid()) settleRunning(db, true);
        if (db.isValid()) db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    QSqlDatabase db;

private:
    QString m_name;
};

} // namespace detail

bool LockHolder::tryHold(long long key)
{
    // A shared hold of this holder would be taken over (an OFD lock of the same descriptor changes its
    // type, a server session is never refused its own lock), so it refuses here.
    if (holds(key) || m_shared.count(key) || !lock(key, false)) return false;
    m_held.insert(key);
    return true;
}

bool LockHolder::tryHoldShared(long long key)
{
    if (const auto s = m_shared.find(key); s != m_shared.end()) {
        ++s->second;
        return true;
    }
    if (holds(key) || !lock(key, true)) return false;
    m_shared.emplace(key, 1);
    return true;
}

void LockHolder::release(long long key)
{
    if (m_held.erase(key)) {
        unlock(key, false);
    } else if (const auto s = m_shared.find(key); s != m_shared.end() && --s->second == 0) {
        m_shared.erase(s);
        unlock(key, true);
    }
}

namespace {

class LockFile : public LockHolder
{
public:
    explicit LockFile(int fd) : m_fd(fd) {}
    ~LockFile() override
    {
        if (m_fd >= 0) ::close(m_fd);
    }
    int fd() const { return m_fd; }

protected:
    bool lock(long long key, bool shared) override { return ofdLock(m_fd, shared ? F_RDLCK : F_WRLCK, key); }
    void unlock(long long key, bool) override { ofdLock(m_fd, F_UNLCK, key); }

private:
    int m_fd;
};

// Advisory locks of the server session. Keys are computed here, never taken from input.
class ServerLocks : public LockHolder
{
public:
    explicit ServerLocks(std::shared_ptr<detail::Connection> conn) : m_conn(std::move(conn)) {}

protected:
    bool lock(long long key, bool shared) override
    {
        return ask(shared ? QStringLiteral("pg_try_advisory_lock_shared")
                          : QStringLiteral("pg_try_advisory_lock"),
                   key);
    }
    void unlock(long long key, bool shared) override
    {
        ask(shared ? QStringLiteral("pg_advisory_unlock_shared") : QStringLiteral("pg_advisory_unlock"), key);
    }

private:
    bool ask(const QString& function, long long key)
    {
        // Called where nothing may be thrown (a lock let go): a refusal waits for the next statement.
        if (serverbatch::anyRunning()) serverbatch::drain(pgHandle(m_conn->db));
        QSqlQuery q(m_conn->db);
        return q.exec(QStringLiteral("SELECT %1(%2)").arg(function).arg(key)) && q.next() &&
               q.value(0).toBool();
    }
    std::shared_ptr<detail::Connection> m_conn;
};

std::shared_ptr<LockFile> openLockFile(const QString& dbPath)
{
    // A lock file this call makes is for the program's group only, whatever the umask: every workstation
    // user of the group must be able to lock it, nobody else to read it.
    const QByteArray name = QFile::encodeName(lockFilePath(dbPath));
    int fd = ::open(name.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
        fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, kGroupFileMode);
        if (fd >= 0) ::fchmod(fd, kGroupFileMode);
        else if (errno == EEXIST) fd = ::open(name.constData(), O_RDWR | O_CLOEXEC);
    }
    if (fd < 0)
        throw Error(err::PermissionDenied, QStringLiteral("Cannot open the lock file of '%1': %2")
                                               .arg(dbPath, QString::fromLocal8Bit(std::strerror(errno))));
    return std::make_shared<LockFile>(fd);
}

quint32 hash32(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    quint32 h = 2166136261u;
    for (char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return h;
}

// Sole use of a schema: the two-number advisory lock (kSoleUseClass, hash of the schema). Record locks
// use the one-number form, a key space of its own: the schema's hash above the (table, key) hash.
constexpr int kSoleUseClass = 0x4B58;
long long serverRecordKey(const QString& schema, long long offset)
{
    return (static_cast<long long>(hash32(schema) & 0x3FFFFF) << 41) | offset;
}

// A database's schema on the server: its file name without extension, lower case, letters, digits and
// underscores only.
QString schemaFor(const QString& path)
{
    QString name = QFileInfo(path).completeBaseName().toLower();
    for (QChar& c : name)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('_')) c = QLatin1Char('_');
    if (name.isEmpty() || name.front().isDigit()) name.prepend(QLatin1String("kx_"));
    return name;
}

bool isSqlState(const QString& code)
{
    if (code.size() != 5) return false;
    for (QChar c : code)
        if (!(c.isDigit() || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')))) return false;
    return true;
}

// What a server can run as a prepared statement; anything else (definitions, transactions, SET, VACUUM)
// goes as plain text without values.
bool preparable(const QString& sql)
{
    const QStringView t = QStringView(sql).trimmed();
    for (const char* word : {"SELECT", "INSERT", "UPDATE", "DELETE", "VALUES", "WITH"})
        if (t.startsWith(QLatin1String(word), Qt::CaseInsensitive)) return true;
    return false;
}

Error unreachable(const ServerConnection& server, const QString& reason)
{
    return Error(err::DbFileNotFound, QStringLiteral("Could not reach the database server (%1): %2")
                                          .arg(server.describe(), reason.trimmed()));
}

std::shared_ptr<detail::Connection> connectTo(const ServerConnection& server, const QString& schema)
{
    auto conn = std::make_shared<detail::Connection>(QStringLiteral("QPSQL"));
    conn->db.setHostName(server.host);
    conn->db.setPort(server.port);
    conn->db.setDatabaseName(server.database);
    conn->db.setUserName(server.user);
    // The schema is the search path, so the program's SQL names tables without it.
    conn->db.setConnectOptions(QStringLiteral("connect_timeout=10;application_name=Kestrix;"
                                              "options='-c search_path=%1 -c lock_timeout=15000'")
                                   .arg(schema.isEmpty() ? QStringLiteral("pg_catalog") : schema));
    if (!conn->db.open()) {
        const QSqlError e = conn->db.lastError();
        throw unreachable(server, e.databaseText().isEmpty() ? e.text() : e.databaseText());
    }
    return conn;
}

QVariant firstValue(detail::Connection& conn, const QString& sql, const ServerConnection& server)
{
    QSqlQuery q(conn.db);
    if (!q.exec(sql)) throw unreachable(server, q.lastError().databaseText());
    return q.next() ? q.value(0) : QVariant();
}

} // namespace

// ---------------------------------------------------------------- ServerConnection

ServerConnection ServerConnection::parse(const QString& text, const QString& source)
{
    auto bad = [&](const QString& why) {
        return Error(err::DbFileNotFound,
                     QStringLiteral("The database server connection %1 cannot be used: %2").arg(source, why));
    };
    ServerConnection c;
    c.port = 5432;
    QString all = text;
    all.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList items;
    for (const QString& line : all.split(QLatin1Char('\n'))) {
        const QString l = line.trimmed();
        if (l.isEmpty() || l.startsWith(QLatin1Char('#'))) continue;
        items << l.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
    for (const QString& item : std::as_const(items)) {
        const qsizetype eq = item.indexOf(QLatin1Char('='));
        if (eq <= 0) throw bad(QStringLiteral("'%1' is not key=value").arg(item));
        const QString key = item.left(eq).trimmed().toLower();
        const QString value = item.mid(eq + 1).trimmed();
        if (key == QLatin1String("host"))
            c.host = value;
        else if (key == QLatin1String("database") || key == QLatin1String("dbname"))
            c.database = value;
        else if (key == QLatin1String("user"))
            c.user = value;
        else if (key == QLatin1String("port")) {
            bool ok = false;
            c.port = value.toInt(&ok);
            if (!ok || c.port <= 0 || c.port > 65535) throw bad(QStringLiteral("the port is not a number"));
        } else if (key == QLatin1String("password"))
            throw bad(QStringLiteral("a password is never kept there; put it into ~/.pgpass or PGPASSWORD"));
        else
            throw bad(QStringLiteral("unknown key '%1'").arg(key));
    }
    if (c.host.isEmpty() || c.database.isEmpty() || c.user.isEmpty())
        throw bad(QStringLiteral("it needs host, database and user"));
    return c;
}

QString ServerConnection::fileText() const
{
    return QStringLiteral("# The databases of this data folder are on a PostgreSQL server.\n"
                          "# The password comes from ~/.pgpass or PGPASSWORD, never from this file.\n"
                          "host=%1\nport=%2\ndatabase=%3\nuser=%4\n")
        .arg(host)
        .arg(port)
        .arg(database, user);
}

QString ServerConnection::describe() const
{
    return QStringLiteral("database %1 on %2:%3 as %4").arg(database, host).arg(port).arg(user);
}

std::optional<ServerConnection> serverOf(const QString& folder)
{
    const auto file = files::findFile(files::withSlash(folder), serverFileName());
    if (!file) return std::nullopt;
    QFile f(*file);
    if (!f.open(QIODevice::ReadOnly))
        throw Error(err::DbFileNotFound, QStringLiteral("Cannot read the connection file '%1'.").arg(*file));
    return ServerConnection::parse(QString::fromUtf8(f.readAll()), *file);
}

// ---------------------------------------------------------------- Database

namespace detail
{
// What the side writes of the running transaction have been checked against: per side database its
// tables' fields and unique keys, and the keys the transaction's rows have taken so far.
struct SideTable {
    std::set<QString> fields; // lower case
    QStringList found;        // names of the last row found there: a job writes rows of the same names
    std::vector<QStringList> uniqueKeys;
    std::vector<std::unordered_map<QString, QString>> taken; // per unique key: key text -> encoded row
};
struct SideCheck {
    std::unique_ptr<Database> db;
    std::map<QString, SideTable> tables; // by lower-case name
};
// Inserts of the running transaction into one side table, with the same fields, not yet in the outbox:
// they go in as one entry of many rows, which costs far less to write and to apply than an entry each.
struct HeldSideRows {
    QString side; // file name
    QString table;
    QStringList names;
    QByteArray values; // of every row, encoded
    int count = 0;
};
struct SideChecks {
    std::map<QString, SideCheck> sides; // by lower-case file name
    HeldSideRows held;
    // Outbox entries of the running transaction not yet in its table, in the order written (Batch,
    // Kind, Side, Target, Payload): they go in together, one copy on a server, at a savepoint, at the
    // commit or once many are held.
    std::vector<QVariantList> entries;
    qsizetype entryChars = 0;
};
} // namespace detail

namespace
{
struct HeldEntry {
    QString side;
    QString table;
    QString payload;
};
// The held rows as one outbox entry, and none held any more; nothing when none were held.
std::optional<HeldEntry> takeHeldRows(detail::SideChecks* checks);
// Writes the held entries into the outbox table, which is there by then.
void writeHeldEntries(Database& db, detail::SideChecks* checks);
const QString kRowsKind = QStringLiteral("rows");
} // namespace

Database::Database(const QString& path, OpenMode mode)
    : m_path(path), m_mode(mode), m_cache(std::make_unique<detail::StatementCache>(statementCacheSize))
{
}

Database::~Database()
{
    m_cache.reset(); // its statements belong to the connection
    if (m_conn && m_conn->db.isOpen() && m_depth > 0 && !m_abandoned) {
        settleRunning(m_conn->db, true);
        QSqlQuery q(m_conn->db);
        q.exec(QStringLiteral("ROLLBACK"));
    }
    openTransactions().erase(this);
    // The connection goes with the last of this Database and its record locks.
}

QSqlDatabase& Database::connection()
{
    settleRunning(m_conn->db);
    return m_conn->db;
}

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
    // In a folder whose databases are on a server every database is a schema there; a file of the
    // same name in the folder is only a switch (pickLog.mdb turns picker logging on) and is never
    // opened.
    if (const auto server = serverOf(info.absolutePath())) {
        std::unique_ptr<Database> db(new Database(path, mode));
        db->openOnServer(*server, schemaFor(path), false);
        db->runAfterCommit();
        return db;
    }
    return openFile(requested, mode);
}

std::unique_ptr<Database> Database::openFile(const QString& requested, OpenMode mode)
{
    const QString path = requested.trimmed();
    if (path.isEmpty() || !QFileInfo(path).dir().exists())
        throw Error(err::InvalidPath, QStringLiteral("'%1' is not a valid path.").arg(requested));
    const auto actual = files::resolvePath(path);
    if (!actual) throw Error(err::DbFileNotFound, QStringLiteral("Could not find file '%1'.").arg(requested));

    // The file itself is never opened here: on POSIX, closing any descriptor of a file drops every
    // lock this process holds on it, SQLite's included, and a connection that has lost its lock on
    // the database lets another process's closing connection delete the log it is still writing.
    // Its header is checked through SQLite once connected; only an empty file (which SQLite would
    // take for a new database) is refused by its size.
    const QFileInfo file(*actual);
    if (!file.isReadable())
        throw Error(err::PermissionDenied, QStringLiteral("Permission denied: '%1'.").arg(*actual));
    if (file.size() == 0)
        throw Error(err::NotADatabase, QStringLiteral("Unrecognized database format '%1'.").arg(*actual));

    std::unique_ptr<Database> db(new Database(*actual, mode));
    auto lockFile = openLockFile(*actual);
    db->m_locks = lockFile;
    if (mode == OpenMode::Exclusive) {
        if (!ofdLock(lockFile->fd(), F_WRLCK, 0))
            throw Error(err::ExclusiveImpossible,
                        QStringLiteral("Could not lock file '%1'; it is in use by another user. This process "
                                       "requires exclusive use of the database.")
                            .arg(*actual));
    } else if (!ofdLock(lockFile->fd(), F_RDLCK, 0)) {
        throw Error(err::FileInUse,
                    QStringLiteral("Could not use '%1'; file already in use.").arg(*actual));
    }
    db->openConnection();
    db->runAfterCommit();
    return db;
}

void Database::openOnServer(const ServerConnection& server, const QString& schema, bool creating)
{
    m_server = server;
    m_schema = schema;
    m_conn = connectTo(server, schema);
    const QString where = QStringLiteral("'%1' (schema %2 of %3)").arg(m_path, schema, server.describe());
    // Sole use: every shared open holds the schema's lock shared; sole use takes it alone, without
    // waiting. Both end with the session, however the program ends.
    const QString soleUse = QStringLiteral("SELECT pg_try_advisory_lock%1(%2, %3)")
                                .arg(m_mode == OpenMode::Exclusive ? QString() : QStringLiteral("_shared"))
                                .arg(kSoleUseClass)
                                .arg(static_cast<qint32>(hash32(schema)));
    if (!firstValue(*m_conn, soleUse, server).toBool()) {
        if (m_mode == OpenMode::Exclusive)
            throw Error(
                err::ExclusiveImpossible,
                QStringLiteral("Could not lock %1; it is in use by another user. This process requires "
                               "exclusive use of the database.")
                    .arg(where));
        throw Error(err::FileInUse, QStringLiteral("Could not use %1; file already in use.").arg(where));
    }
    m_locks = std::make_shared<ServerLocks>(m_conn);
    const bool present = !firstValue(*m_conn, QStringLiteral("SELECT current_schema()"), server).isNull();
    if (!creating) {
        if (!present) throw Error(err::DbFileNotFound, QStringLiteral("Could not find %1.").arg(where));
        return;
    }
    if (present)
        throw Error(3204, QStringLiteral("Database %1 already exists; nothing was created.").arg(where));
    // Text compares without regard to case, as SQLite's NOCASE columns do: a collation of the schema's
    // own that every text column is declared with.
    runDirect(QStringLiteral("CREATE SCHEMA %1; CREATE COLLATION %1.kx_nocase (provider = icu, "
                             "locale = 'und-u-ks-level2', deterministic = false)")
                  .arg(quoteName(schema)));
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
    if (const auto server = serverOf(info.absolutePath())) {
        std::unique_ptr<Database> db(new Database(path, OpenMode::Exclusive));
        db->openOnServer(*server, schemaFor(path), true);
        db->m_created = true;
        return db;
    }
    return createFile(path);
}

std::unique_ptr<Database> Database::createFile(const QString& path)
{
    if (!QFileInfo(path).dir().exists())
        throw Error(err::InvalidPath, QStringLiteral("'%1' is not a valid path.").arg(path));
    if (files::resolvePath(path))
        throw Error(3204, QStringLiteral("Database '%1' already exists.").arg(path));
    {
        QFile f(path);
        if (!f.open(QIODevice::NewOnly | QIODevice::WriteOnly))
            throw Error(3204, QStringLiteral("Database '%1' already exists or cannot be written.").arg(path));
        // For the program's group only, whatever the umask; SQLite gives its -wal and -shm files the
        // database file's mode.
        ::fchmod(f.handle(), kGroupFileMode);
    }
    std::unique_ptr<Database> db(new Database(path, OpenMode::Exclusive));
    auto lockFile = openLockFile(path);
    db->m_locks = lockFile;
    if (!ofdLock(lockFile->fd(), F_WRLCK, 0))
        throw Error(err::ExclusiveImpossible, QStringLiteral("Cannot lock the new database '%1'.").arg(path));
    db->openConnection();
    db->execute(QStringLiteral("PRAGMA journal_mode=WAL"));
    return db;
}

void Database::discardCreated()
{
    if (!m_created || !onServer()) return;
    if (m_depth > 0) {
        m_depth = 0;
        runDirect(QStringLiteral("ROLLBACK"));
    }
    runDirect(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(quoteName(m_schema)));
    m_created = false;
}

bool Database::exists(const QString& path)
{
    return databasesIn(QFileInfo(path).absolutePath()).contains(QFileInfo(path).fileName().toLower());
}

QStringList Database::databasesIn(const QString& folder)
{
    QStringList out;
    for (const QString& name : QDir(folder).entryList({QStringLiteral("*.mdb")}, QDir::Files))
        out << name.toLower();
    if (const auto server = serverOf(folder)) {
        auto conn = connectTo(*server, {});
        QSqlQuery q(conn->db);
        if (!q.exec(
                QStringLiteral("SELECT nspname FROM pg_catalog.pg_namespace WHERE nspname NOT LIKE 'pg\\_%' "
                               "AND nspname NOT IN ('public', 'information_schema')")))
            throw unreachable(*server, q.lastError().databaseText());
        while (q.next()) {
            const QString name = q.value(0).toString() + QStringLiteral(".mdb");
            if (!out.contains(name)) out << name;
        }
    }
    return out;
}

void Database::openConnection()
{
    m_conn = std::make_shared<detail::Connection>(QStringLiteral("QSQLITE"));
    QSqlDatabase& db = m_conn->db;
    db.setDatabaseName(m_path);
    // URIs so that a side database can be joined read-only (attach); a path never starts with "file:".
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=15000;QSQLITE_OPEN_URI"));
    if (!db.open()) throw mapError(db.lastError(), m_path, m_path);
    // Reading the schema is the first thing that fails on a damaged file.
    QSqlQuery q(db);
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

int Database::runDirect(const QString& sql)
{
    if (m_abandoned) throw abandonedWork(m_path);
    settleRunning(m_conn->db, sql.startsWith(QLatin1String("ROLLBACK")));
    QSqlQuery q(m_conn->db);
    if (!q.exec(sql)) throw mapError(q.lastError(), sql, m_path);
    if (changesDefinitions(sql)) forgetStatements();
    return q.numRowsAffected();
}

void Database::setBusyTimeout(int milliseconds)
{
    if (onServer()) {
        runDirect(QStringLiteral("SET lock_timeout = %1").arg(std::max(1, milliseconds)));
        return;
    }
    QSqlQuery q(m_conn->db);
    if (!q.exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(std::max(0, milliseconds))))
        throw mapError(q.lastError(), QStringLiteral("busy_timeout"), m_path);
}

void Database::compact(const QString& path)
{
    auto db = open(path, OpenMode::Exclusive);
    db->runDirect(db->onServer() ? QStringLiteral("VACUUM (ANALYZE)") : QStringLiteral("VACUUM"));
}

void Database::repair(const QString& path)
{
    auto db = open(path, OpenMode::Exclusive);
    if (db->onServer())
        throw Error(
            err::DatabaseGeneric,
            QStringLiteral("The database %1 is on a PostgreSQL server, which keeps its own storage sound; "
                           "there is nothing to repair here. Use Compact to tidy it.")
                .arg(db->path()));
    db->repairHere();
}

void Database::repairHere()
{
    runDirect(QStringLiteral("REINDEX"));
    const QString verdict = scalar(QStringLiteral("PRAGMA integrity_check")).toString();
    if (verdict.compare(QLatin1String("ok"), Qt::CaseInsensitive) != 0)
        throw Error(err::NotADatabase, QStringLiteral("Unrecognized database format '%1'.").arg(m_path));
}

namespace
{
void syncPath(const QString& path, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

Error workFileExists(const QString& target)
{
    return Error(3204, QStringLiteral("Database '%1' already exists.").arg(target));
}
} // namespace

void Database::copyInto(const QString& requested, bool replace)
{
    if (onServer())
        throw Error(
            err::DatabaseGeneric,
            QStringLiteral("The database %1 is on a PostgreSQL server and is no file to copy; back it "
                           "up with the server's own tools (pg_dump).")
                .arg(m_path));
    if (!QFileInfo(requested).dir().exists())
        throw Error(err::PathNotFound, QStringLiteral("Path not found: '%1'.").arg(requested));
    const auto existing = files::resolvePath(requested);
    if (existing && !replace) throw workFileExists(requested);
    if (replace) {
        const QString dest = existing.value_or(requested);
        const QString part = dest + QStringLiteral(".%1.part").arg(::getpid());
        QFile::remove(part); // a piece left by this process id before is no one else's
        try {
            copyInto(part);
        } catch (...) {
            QFile::remove(part);
            throw;
        }
        if (::rename(QFile::encodeName(part).constData(), QFile::encodeName(dest).constData()) != 0) {
            QFile::remove(part);
            throw Error(err::PermissionDenied, QStringLiteral("Permission denied: '%1'.").arg(dest));
        }
        syncPath(QFileInfo(dest).absolutePath(), O_RDONLY | O_DIRECTORY);
        return;
    }
    const QString target = requested;
    // VACUUM INTO reads inside one transaction: the copy is the database as it stood when it began,
    // whatever other connections commit meanwhile.
    // The copy goes into an empty file made for the program's group alone, whatever the umask: VACUUM
    // INTO would make it with the umask's mode.
    const QByteArray targetName = QFile::encodeName(target);
    const int made = ::open(targetName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (made < 0) {
        if (errno == EEXIST) throw workFileExists(target);
        if (errno == ENOENT)
            throw Error(err::PathNotFound, QStringLiteral("Path not found: '%1'.").arg(target));
        throw Error(err::PermissionDenied, QStringLiteral("Permission denied: '%1'.").arg(target));
    }
    ::fchmod(made, kGroupFileMode);
    ::close(made);
    QSqlQuery q(m_conn->db);
    if (!q.prepare(QStringLiteral("VACUUM INTO :target"))) {
        ::unlink(targetName.constData());
        throw mapError(q.lastError(), QStringLiteral("VACUUM INTO"), m_path);
    }
    q.bindValue(QStringLiteral(":target"), target);
    if (!q.exec()) {
        ::unlink(targetName.constData());
        const Error e = mapError(q.lastError(), target, m_path);
        // A folder that is there but cannot take the file: the file system's refusal.
        if (e.number() == err::DbFileNotFound)
            throw Error(err::PermissionDenied, QStringLiteral("Permission denied: '%1'.").arg(target));
        throw e;
    }
    q.finish();
    syncPath(target, O_RDONLY);
}

void Database::compactInto(const QString& path, const QString& workFile,
                           const std::function<void()>& beforeSwap)
{
    auto db = open(path, OpenMode::Exclusive);
    if (db->onServer()) {
        db.reset();
        compact(path);
        return;
    }
    if (files::resolvePath(workFile)) throw workFileExists(workFile);
    const QString target = db->path();
    // Whatever the log holds goes into the file first, so the copy and the file agree.
    db->runDirect(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    db->copyInto(workFile);
    // Sole use stays held by the lock file while the connection closes: the last connection to go
    // takes the log files with it, so none is left to be read against the new file.
    const std::shared_ptr<LockHolder> soleUse = db->m_locks;
    db.reset();
    {
        // The tables of an older database take the checks of their columns here, where each is made
        // again anyway.
        auto copy = openFile(workFile, OpenMode::Exclusive);
        if (!holdDefinitions(*copy, true).isEmpty()) copy->runDirect(QStringLiteral("VACUUM"));
        copy->runDirect(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    }
    QFile::remove(lockFilePath(workFile));
    if (beforeSwap) beforeSwap();
    for (const char* suffix : {"-wal", "-shm"}) {
        const QString side = target + QLatin1String(suffix);
        if (QFileInfo(side).size() > 0 && QLatin1String(suffix) == QLatin1String("-wal"))
            throw Error(err::ExclusiveImpossible2,
                        QStringLiteral("The log of '%1' is still in use; the database was not replaced.")
                            .arg(target));
        QFile::remove(side);
    }
    if (::rename(QFile::encodeName(workFile).constData(), QFile::encodeName(target).constData()) != 0)
        throw Error(err::PermissionDenied,
                    QStringLiteral("Cannot put the compacted copy in place of '%1': %2")
                        .arg(target, QString::fromLocal8Bit(std::strerror(errno))));
    syncPath(QFileInfo(target).absolutePath(), O_RDONLY | O_DIRECTORY);
}

QString Database::attach(const QString& sidePath)
{
    const QString alias = schemaFor(sidePath);
    if (onServer()) {
        if (!scalar(QStringLiteral("SELECT COUNT(*) FROM pg_catalog.pg_namespace WHERE nspname = :s"),
                    {{QStringLiteral(":s"), alias}})
                 .toInt())
            throw Error(err::DbFileNotFound, QStringLiteral("Could not find file '%1'.").arg(sidePath));
        return alias;
    }
    // ATTACH would make a missing file; the side database is installed, never made here.
    const auto actual = files::resolvePath(sidePath);
    if (!actual) throw Error(err::DbFileNotFound, QStringLiteral("Could not find file '%1'.").arg(sidePath));
    QSqlQuery q(m_conn->db);
    if (!q.prepare(QStringLiteral("ATTACH DATABASE :file AS %1").arg(alias)))
        throw mapError(q.lastError(), QStringLiteral("ATTACH"), m_path);
    // Read-only: a write through it would commit apart from this database's.
    q.bindValue(QStringLiteral(":file"),
                QUrl::fromLocalFile(*actual).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=ro"));
    if (!q.exec()) throw mapError(q.lastError(), *actual, *actual);
    return alias;
}

void Database::detach(const QString& alias)
{
    if (onServer()) return;
    forgetStatements(); // statements over the side tables go with it
    runDirect(QStringLiteral("DETACH DATABASE %1").arg(alias));
}

namespace
{
// A field's validation rule is a check named "kxv:" and its validation text (platform/schema_ops): its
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

// A refusal of the checks the data layer gives every column ("kxn:", "kxt:", "kxr:", "kxs:" and the table and
// field, see columnChecks), as the engine's numbers.
std::optional<Error> checkRefusal(const QString& text)
{
    for (qsizetype at = text.indexOf(QLatin1String("kx")); at >= 0; at = text.indexOf(QLatin1String("kx"), at + 2)) {
        if (at + 4 > text.size() || text[at + 3] != QLatin1Char(':')) continue;
        const QChar kind = text[at + 2];
        if (kind != QLatin1Char('n') && kind != QLatin1Char('t') && kind != QLatin1Char('r') &&
            kind != QLatin1Char('s'))
            continue;
        qsizetype end = at + 4;
        while (end < text.size() && text[end] != QLatin1Char('"') && text[end] != QLatin1Char('\n') &&
               !text[end].isSpace())
            ++end;
        const QString field = text.mid(at + 4, end - at - 4);
        if (kind == QLatin1Char('n')) return keyIsNull(field);
        if (kind == QLatin1Char('t')) return typeMismatch(field);
        if (kind == QLatin1Char('s'))
            return Error(3163, QStringLiteral("The field is too small to accept the amount of data you "
                                              "attempted to add. (%1)")
                                   .arg(field));
        return overflow(field);
    }
    return std::nullopt;
}

std::optional<Error> serverError(const QString& state, const QString& text, const QString& context);

PGconn* pgHandle(QSqlDatabase& db)
{
    if (db.driverName() != QLatin1String("QPSQL")) return nullptr;
    return *static_cast<PGconn* const*>(db.driver()->handle().constData());
}

void settleRunning(QSqlDatabase& db, bool discard)
{
    if (!serverbatch::anyRunning() || !db.isOpen()) return;
    PGconn* conn = pgHandle(db);
    if (!conn) return;
    if (discard) {
        serverbatch::forget(conn);
        return;
    }
    if (const auto refusal = serverbatch::settle(conn)) {
        if (auto e = serverError(refusal->state, refusal->text, refusal->sql)) throw *e;
        throw Error(err::DatabaseGeneric, QStringLiteral("%1 [%2]").arg(refusal->text, refusal->sql));
    }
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
    if (state == QLatin1String("55P03") || state == QLatin1String("40P01") ||
        state == QLatin1String("40001") || state == QLatin1String("57014"))
        return Error(err::RecordLocked,
                     QStringLiteral("Could not update; currently locked by another user."));
    if (cls == QLatin1String("08") || state == QLatin1String("57P01") || state == QLatin1String("3D000"))
        return Error(err::DbFileNotFound,
                     QStringLiteral("Could not reach the database server: %1 [%2]").arg(text, context));
    if (state == QLatin1String("22001"))
        return Error(3163,
                     QStringLiteral("The field is too small to accept the amount of data you attempted to "
                                    "add. (%1)")
                         .arg(text));
    if (state == QLatin1String("53100"))
        return Error(err::DiskFull, QStringLiteral("Disk full. (%1)").arg(text));
    return std::nullopt;
}
} // namespace

Error Database::mapError(const QSqlError& error, const QString& context, const QString& dbPath)
{
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    if (isSqlState(error.nativeErrorCode())) {
        if (auto e = serverError(error.nativeErrorCode(), text.trimmed(), context)) return *e;
        return Error(err::DatabaseGeneric, context.isEmpty()
                                               ? text.trimmed()
                                               : QStringLiteral("%1 [%2]").arg(text.trimmed(), context));
    }
    if (error.type() == QSqlError::ConnectionError && error.driverText().contains(QLatin1String("PSQL")))
        return Error(err::DbFileNotFound,
                     QStringLiteral("Could not reach the database server: %1").arg(text));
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

QString Database::literal(const QVariant& v) { return sqlLiteral(v); }

QString Database::quoteName(const QString& name)
{
    QString n = name.toLower();
    if (n.contains(QLatin1Char('"'))) n.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

namespace
{
// Names as given, for SQLite's definitions, which keep them as written.
QString exactName(const QString& name)
{
    QString n = name;
    n.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

QString serverTypeName(FieldType t)
{
    switch (t) {
    case FieldType::Text:
        return QStringLiteral("VARCHAR");
    case FieldType::Memo:
        return QStringLiteral("TEXT");
    case FieldType::Byte:
    case FieldType::Integer:
    case FieldType::YesNo:
        return QStringLiteral("SMALLINT");
    case FieldType::Long:
        return QStringLiteral("INTEGER");
    case FieldType::Single:
        return QStringLiteral("REAL");
    case FieldType::Double:
        return QStringLiteral("DOUBLE PRECISION");
    case FieldType::Currency:
        return QStringLiteral("NUMERIC(19,4)");
    case FieldType::Date:
        return QStringLiteral("VARCHAR(19)");
    case FieldType::Counter:
        return QStringLiteral("INTEGER");
    case FieldType::BigInt:
        return QStringLiteral("BIGINT");
    }
    return QStringLiteral("TEXT");
}

// The default expression of a stamped date field, and the stamp a read-back default expression is.
QString stampDefault(Stamp stamp, bool server)
{
    const bool withTime = stamp == Stamp::DateTime;
    if (server)
        return withTime ? QStringLiteral("to_char(LOCALTIMESTAMP, 'YYYY-MM-DD HH24:MI:SS')")
                        : QStringLiteral("to_char(LOCALTIMESTAMP, 'YYYY-MM-DD')");
    return withTime ? QStringLiteral("(strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'))")
                    : QStringLiteral("(date('now', 'localtime'))");
}

Stamp stampOf(const QString& expression)
{
    const QString e = expression.toLower();
    if (!e.contains(QLatin1String("localtime"))) return Stamp::None;
    return e.contains(QLatin1String("%h")) || e.contains(QLatin1String("hh24")) ? Stamp::DateTime
                                                                                : Stamp::Date;
}

const char* const kTypeWords[] = {"Text",   "Memo",     "Byte", "Integer", "Long",   "Single",
                                  "Double", "Currency", "Date", "YesNo",   "Counter", "BigInt"};
} // namespace

QString Database::declaredType(const FieldDef& f, bool server)
{
    if (server) {
        QString t = serverTypeName(f.type);
        if (f.type == FieldType::Text) t += QStringLiteral("(%1)").arg(f.size > 0 ? f.size : 255);
        if (f.type == FieldType::Counter)
            return t + QStringLiteral(" GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY");
        if (f.type == FieldType::Text || f.type == FieldType::Memo) t += QStringLiteral(" COLLATE kx_nocase");
        // ISO dates compare as they are written.
        if (f.type == FieldType::Date) t += QStringLiteral(" COLLATE \"C\"");
        if (f.required) t += QStringLiteral(" NOT NULL");
        if (f.stamp != Stamp::None) return t + QStringLiteral(" DEFAULT ") + stampDefault(f.stamp, true);
        if (!f.defaultValue.isNull()) t += QStringLiteral(" DEFAULT ") + sqlLiteral(f.defaultValue);
        return t;
    }
    QString t = typeName(f.type);
    if (f.type == FieldType::Text) t += QStringLiteral("(%1)").arg(f.size > 0 ? f.size : 255);
    if (f.type == FieldType::Counter) return t + QStringLiteral(" PRIMARY KEY AUTOINCREMENT");
    if (f.type == FieldType::Text || f.type == FieldType::Memo) t += QStringLiteral(" COLLATE NOCASE");
    if (f.required) t += QStringLiteral(" NOT NULL");
    if (f.stamp != Stamp::None) return t + QStringLiteral(" DEFAULT ") + stampDefault(f.stamp, false);
    if (!f.defaultValue.isNull()) t += QStringLiteral(" DEFAULT ") + sqlLiteral(f.defaultValue);
    return t;
}

QString Database::checkName(char kind, const QString& table, const QString& field)
{
    // Kept as written on both engines, so that a refusal names table and field as created.
    return exactName(QStringLiteral("kx") + QLatin1Char(kind) + QLatin1Char(':') + table + QLatin1Char('.') + field);
}

QString Database::columnChecks(const QString& table, const FieldDef& f, bool key, bool server)
{
    QString out;
    for (const auto& [name, condition] : columnCheckList(table, f, key, server))
        out += QStringLiteral(" CONSTRAINT %1 CHECK (%2)").arg(name, condition);
    return out;
}

std::vector<std::pair<QString, QString>> Database::columnCheckList(const QString& table, const FieldDef& f, bool key,
                                                                   bool server)
{
    std::vector<std::pair<QString, QString>> out;
    if (f.type == FieldType::Counter) return out;
    const QString c = server ? quoteName(f.name) : exactName(f.name);
    const auto add = [&](char kind, const QString& condition) {
        out.emplace_back(checkName(kind, table, f.name), condition);
    };
    // A unique index takes any number of Nulls: the key's fields refuse them themselves.
    if (key) add('n', c + QStringLiteral(" IS NOT NULL"));
    const auto range = [&](const QString& low, const QString& high) {
        add('r', QStringLiteral("%1 BETWEEN %2 AND %3").arg(c, low, high));
    };
    const QString currencyLow = QStringLiteral("-922337203685477.5808");
    const QString currencyHigh = QStringLiteral("922337203685477.5807");
    if (server) {
        // The server's column types refuse other values and whole numbers beyond them themselves.
        if (f.type == FieldType::Byte) range(QStringLiteral("0"), QStringLiteral("255"));
        if (f.type == FieldType::Currency) range(currencyLow, currencyHigh);
        if (f.type == FieldType::Date)
            add('t', c + QStringLiteral(" ~ '^([0-9]{4}-[0-9]{2}-[0-9]{2}( [0-9]{2}:[0-9]{2}:[0-9]{2})?"
                                        "|[0-9]{2}:[0-9]{2}:[0-9]{2})$'"));
        return out;
    }
    // SQLite keeps whatever it is given where a column's type cannot take it: the checks see the value
    // after the column's own conversion ("5" is 5 in a number field).
    // Written without function calls where they can be, as every insert runs them (a text or a
    // fraction is never equal to its whole number, a text never to itself plus 0). A text longer than
    // its field is held by the write helpers alone: a check of its length would cost every insert more
    // than the rest together.
    if (wholeNumberType(f.type)) {
        add('t', QStringLiteral("%1 = CAST(%1 AS INTEGER)").arg(c));
        if (const auto r = wholeRange(f.type)) range(QString::number(r->first), QString::number(r->second));
    } else if (f.type == FieldType::Single || f.type == FieldType::Double || f.type == FieldType::Currency) {
        add('t', QStringLiteral("%1 + 0 = %1").arg(c));
        if (f.type == FieldType::Currency) range(currencyLow, currencyHigh);
        if (f.type == FieldType::Single) range(QStringLiteral("-3.402823466e38"), QStringLiteral("3.402823466e38"));
    } else if (f.type == FieldType::Date) {
        const QString day = QStringLiteral("[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]");
        const QString time = QStringLiteral("[0-9][0-9]:[0-9][0-9]:[0-9][0-9]");
        add('t', QStringLiteral("%1 IS NULL OR %1 GLOB '%2' OR %1 GLOB '%2 %3' OR %1 GLOB '%3'").arg(c, day, time));
    }
    return out;
}

QString Database::likeCondition(const QString& column, const QString& param) const
{
    if (onServer())
        return QStringLiteral("UPPER(%1 COLLATE \"C\") LIKE UPPER(%2) ESCAPE '\\'").arg(column, param);
    return QStringLiteral("UPPER(%1) LIKE UPPER(%2) ESCAPE '\\'").arg(column, param);
}

int Database::execute(const QString& sql, const Params& params)
{
    if (onServer() && !preparable(sql)) {
        if (!params.empty())
            throw Error(err::InvalidArgument,
                        QStringLiteral("Values cannot be bound in this statement. [%1]").arg(sql));
        return runDirect(sql);
    }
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

// As quoteName, written straight into the text.
void appendName(QString& sql, const QString& name)
{
    if (name.contains(QLatin1Char('"'))) {
        sql += Database::quoteName(name);
        return;
    }
    sql += QLatin1Char('"');
    for (const QChar c : name)
        sql += c.toLower();
    sql += QLatin1Char('"');
}

void appendMark(QString& sql, int i) { sql += markName(i); }

Error noKeyGiven()
{
    return Error(
        err::InvalidArgument,
        QStringLiteral("Invalid procedure call or argument: no key given, so every row would change."));
}

// Appends "a" = ? AND "b" IS NULL ...; the values to bind go to marks. Refuses an empty key (5).
void appendWhere(QString& sql, const Row& key, std::vector<const QVariant*>& marks)
{
    if (key.size() == 0) throw noKeyGiven();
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

namespace
{
// The text of a row helper's statement: the names as quoteName writes them, a mark per value.
QString shapeText(char kind, const QString& schema, const QString& table, const Row* values, const Row* key)
{
    QString sql;
    const int width = (values ? values->size() : 0) + (key ? key->size() : 0);
    sql.reserve(32 + 24 * width);
    sql += kind == 'I' ? QLatin1String("INSERT INTO ") : kind == 'U' ? QLatin1String("UPDATE ")
                                                                     : QLatin1String("DELETE FROM ");
    if (!schema.isEmpty()) sql += Database::quoteName(schema) + QLatin1Char('.');
    appendName(sql, table);
    std::vector<const QVariant*> marks;
    if (kind == 'I') {
        sql += QLatin1String(" (");
        for (int i = 0; i < values->size(); ++i) {
            if (i) sql += QLatin1String(", ");
            appendName(sql, values->names()[i]);
        }
        sql += QLatin1String(") VALUES (");
        for (int i = 0; i < values->size(); ++i) {
            if (i) sql += QLatin1String(", ");
            appendMark(sql, i);
        }
        sql += QLatin1Char(')');
        return sql;
    }
    if (kind == 'U') {
        sql += QLatin1String(" SET ");
        for (int i = 0; i < values->size(); ++i) {
            if (i) sql += QLatin1String(", ");
            appendName(sql, values->names()[i]);
            sql += QLatin1String(" = ");
            appendMark(sql, i);
            marks.push_back(&values->values()[i]);
        }
    }
    appendWhere(sql, *key, marks);
    return sql;
}
} // namespace

// The row helpers' statements are found again by the shape of the call (the table, the fields, which
// keys are empty): neither their text is written nor their marks are looked up by name after the
// first call. They bind every mark at every run.
int Database::runShaped(char kind, const QString& schema, const QString& table, const Row* values,
                        const Row* key)
{
    if (key && key->size() == 0) throw noKeyGiven();
    static const QStringList none;
    const QStringList& fields = values ? values->names() : none;
    const QStringList& keys = key ? key->names() : none;
    const bool kept = keys.size() <= 64;
    quint64 nulls = 0;
    for (int i = 0; kept && i < keys.size(); ++i)
        if (key->values()[i].isNull()) nulls |= quint64(1) << i;
    const auto signature = [](const Row* r) { return r && r->m_columns ? r->m_columns->signature : 0; };
    size_t hash = qHashMulti(static_cast<size_t>(kind), detail::RowColumns::hashOf(table),
                             detail::RowColumns::hashOf(schema), signature(values), fields.size(),
                             signature(key), keys.size(), nulls);
    const auto same = [&](detail::Shape& s) {
        if (s.kind != kind || s.nullKeys != nulls || s.table != table || s.schema != schema ||
            s.keys != keys || s.fields.size() != fields.size())
            return false;
        // Names shared with other rows (of a list in the code, a RowNames, a result) come again.
        const std::shared_ptr<detail::RowColumns>* names = values ? &values->m_columns : nullptr;
        const bool shared = names && names->use_count() > 1;
        if (shared && !s.seen.owner_before(*names) && !names->owner_before(s.seen)) return true;
        if (s.fields != fields) return false;
        if (shared) s.seen = *names;
        return true;
    };
    detail::Shape* shape = nullptr;
    if (kept) {
        if (m_cache->lastShape && m_cache->lastHash == hash && same(*m_cache->lastShape)) {
            shape = m_cache->lastShape;
        } else if (auto* bucket = m_cache->shapes(hash)) {
            for (const auto& s : *bucket)
                if (same(*s)) {
                    shape = s.get();
                    break;
                }
        }
        if (shape) {
            m_cache->lastShape = shape;
            m_cache->lastHash = hash;
        }
    }
    QString sql;
    if (!shape) {
        sql = shapeText(kind, schema, table, values, key);
        if (kept) {
            auto made = std::make_unique<detail::Shape>();
            made->kind = kind;
            made->schema = schema;
            made->table = table;
            made->fields = fields;
            made->keys = keys;
            made->nullKeys = nulls;
            made->q = prepare(*this, sql);
            shape = m_cache->addShape(hash, std::move(made));
            m_cache->lastShape = shape;
            m_cache->lastHash = hash;
        }
    }
    QVarLengthArray<const QVariant*, 64> marks;
    if (values)
        for (const QVariant& v : values->values()) marks.push_back(&v);
    if (key)
        for (const QVariant& v : key->values())
            if (!v.isNull()) marks.push_back(&v);
    if (onServer() || !shape) {
        std::unique_ptr<Statement> st(shape ? new Statement(*this, shape->q.get())
                                            : new Statement(*this, sql));
        for (qsizetype m = 0; m < marks.size(); ++m) st->bindMark(static_cast<int>(m), *marks[m]);
        st->exec();
        return st->rowsAffected();
    }
    // On SQLite the marks are bound straight from the rows given, which outlive the run: nothing is
    // copied, and the statement is reset before anyone else can step it.
    if (m_abandoned) throw abandonedWork(m_path);
    std::unique_ptr<detail::PreparedQuery> own;
    detail::PreparedQuery* q = shape->q.get();
    if (q->busy) {
        own = prepare(*this, q->sql);
        q = own.get();
    }
    // Held as any statement in use is, so that forgetting the statements meanwhile leaves it be.
    q->busy = true;
    struct Lent {
        detail::StatementCache& cache;
        detail::PreparedQuery* q;
        bool own;
        ~Lent()
        {
            if (own) return;
            cache.release(q);
        }
    } lent{*m_cache, q, own != nullptr};
    knowLimits(*this, *m_cache, *q);
    QVarLengthArray<QVariant, 4> rounded;
    for (const auto& [index, l] : q->limitMarks) {
        const detail::TextLimit& t = q->limits->limits[static_cast<std::size_t>(l)];
        QVariant whole;
        if (holdValue(q->limits->table, t.limit, *marks[index - 1], whole)) {
            // Kept here until the statement has run: its marks point at what they bind.
            if (rounded.isEmpty()) rounded.reserve(marks.size());
            rounded.push_back(whole);
            marks[index - 1] = &rounded.back();
        }
    }
    for (qsizetype m = 0; m < marks.size(); ++m)
        bindValue(q->stmt, static_cast<int>(m + 1), *marks[m], q->text[static_cast<std::size_t>(m)]);
    const int rc = sqlite3_step(q->stmt);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) stepFailed(*q, rc, m_path);
    sqlite3_reset(q->stmt);
    return sqlite3_changes(q->conn);
}

void Database::insert(const QString& table, const Row& values) { insertInto({}, table, values); }

namespace
{
void appendChars(QByteArray& out, qlonglong n)
{
    char text[24];
    out.append(text, std::to_chars(text, text + sizeof text, n).ptr - text);
}
void appendChars(QByteArray& out, double d)
{
    char text[32];
    out.append(text, std::to_chars(text, text + sizeof text, d, std::chars_format::general, 17).ptr - text);
}

// One value in the server's copy text: \N for none, and the separators escaped. A whole-number
// field takes a number rounded as the server would round it on an INSERT.
void appendCopyValue(QByteArray& out, const QVariant& value, bool wholeField)
{
    const QVariant v = storedValue(value);
    if (v.isNull()) {
        out += "\\N";
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        // The standard library's conversion: the same 17 digits as Qt's, at a fraction of its cost,
        // which a copy of a day's rows pays a million times.
        if (wholeField) appendChars(out, qlonglong(std::round(v.toDouble())));
        else appendChars(out, v.toDouble());
        return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
        appendChars(out, v.toLongLong());
        return;
    default:
        break;
    }
    for (const char c : v.toString().toUtf8()) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
}
} // namespace

void Database::replaceDatabase(const QString& path, const QString& replacement, const QString& keptPath)
{
    auto db = open(path, OpenMode::Exclusive);
    auto other = open(replacement, OpenMode::Exclusive);
    if (db->onServer()) {
        const QString kept = schemaFor(keptPath);
        if (db->scalar(QStringLiteral("SELECT COUNT(*) FROM pg_catalog.pg_namespace WHERE nspname = :s"),
                       {{QStringLiteral(":s"), kept}})
                .toInt())
            throw Error(3204, QStringLiteral("Database '%1' already exists.").arg(keptPath));
        other.reset();
        db->runDirect(QStringLiteral("BEGIN; ALTER SCHEMA %1 RENAME TO %2; ALTER SCHEMA %3 RENAME TO %1; COMMIT")
                          .arg(quoteName(schemaFor(path)), quoteName(kept), quoteName(schemaFor(replacement))));
        return;
    }
    if (files::resolvePath(keptPath))
        throw Error(3204, QStringLiteral("Database '%1' already exists.").arg(keptPath));
    const QString target = db->path();
    const QString from = other->path();
    // Whatever the logs hold goes into the files first; sole use stays held by the lock files while the
    // connections close and take their log files with them.
    db->runDirect(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    other->runDirect(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    const std::shared_ptr<LockHolder> soleUse = db->m_locks;
    const std::shared_ptr<LockHolder> otherSoleUse = other->m_locks;
    db.reset();
    other.reset();
    for (const QString& file : {target, from})
        for (const char* suffix : {"-wal", "-shm"}) {
            const QString side = file + QLatin1String(suffix);
            if (QFileInfo(side).size() > 0 && QLatin1String(suffix) == QLatin1String("-wal"))
                throw Error(err::ExclusiveImpossible2,
                            QStringLiteral("The log of '%1' is still in use; nothing was renamed.").arg(file));
            QFile::remove(side);
        }
    const auto failed = [](const QString& what) {
        return Error(err::PermissionDenied, what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno)));
    };
    if (::link(QFile::encodeName(target).constData(), QFile::encodeName(keptPath).constData()) != 0)
        throw failed(QStringLiteral("Cannot keep '%1' as '%2'").arg(target, keptPath));
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(target).constData()) != 0) {
        const Error e = failed(QStringLiteral("Cannot put '%1' in place of '%2'").arg(from, target));
        ::unlink(QFile::encodeName(keptPath).constData());
        throw e;
    }
    syncPath(QFileInfo(target).absolutePath(), O_RDONLY | O_DIRECTORY);
    QFile::remove(lockFilePath(from));
}

int Database::copyRowsFrom(const QString& alias, const QString& table, const QStringList& fields)
{
    QString names;
    for (const QString& f : fields) {
        if (!names.isEmpty()) names += QStringLiteral(", ");
        appendName(names, f);
    }
    QString into;
    appendName(into, table);
    QString source = alias + QLatin1Char('.');
    appendName(source, table);
    const int copied = execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3").arg(into, names, source));
    if (onServer())
        for (const FieldDef& f : this->fields(table))
            if (f.type == FieldType::Counter) {
                QString column;
                appendName(column, f.name);
                scalar(QStringLiteral("SELECT setval(pg_get_serial_sequence(:t, :c), COALESCE(MAX(%1), 0) + 1, "
                                      "false) FROM %2")
                           .arg(column, into),
                       {{QStringLiteral(":t"), quoteName(m_schema) + QLatin1Char('.') + into},
                        {QStringLiteral(":c"), f.name.toLower()}});
            }
    return copied;
}

void Database::insertMany(const QString& table, const QStringList& fields, const std::vector<QVariantList>& rows,
                          bool leaveRunning)
{
    if (rows.empty()) return;
    if (m_abandoned) throw abandonedWork(path());
    QString names;
    for (const QString& f : fields) {
        if (!names.isEmpty()) names += QLatin1String(", ");
        appendName(names, f);
    }
    // Every row before the first goes in, so a refused value leaves none of them behind (and a server's
    // copy would refuse it without naming the field). A fractional number for a whole-number field is
    // rounded by both as the server rounds it.
    {
        const auto& sizes = textSizes(*this, *m_cache, table);
        for (int i = 0; i < fields.size(); ++i)
            if (const auto f = sizes.fields.constFind(fields[i].toLower()); f != sizes.fields.constEnd())
                for (const QVariantList& row : rows) {
                    QVariant rounded;
                    if (i < row.size()) holdValue(sizes.table, *f, row[i], rounded);
                }
    }
    QString into;
    appendName(into, table);
    if (!onServer()) {
        QStringList marks(fields.size(), QStringLiteral("?"));
        Statement st(*this, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(into, names, marks.join(QStringLiteral(", "))));
        for (const QVariantList& row : rows) {
            for (int i = 0; i < row.size(); ++i) st.bindAt(i, row[i]);
            st.exec();
        }
        return;
    }
    // Which fields hold whole numbers, from the table's own columns.
    std::vector<bool> whole(size_t(fields.size()), false);
    {
        const QSqlRecord rec = connection().record(table.toLower());
        for (int i = 0; i < fields.size(); ++i) {
            const int at = rec.indexOf(fields[i].toLower());
            if (at < 0) continue;
            const int type = rec.field(at).metaType().id();
            whole[size_t(i)] = type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::Short;
        }
    }
    auto* conn = *static_cast<PGconn* const*>(connection().driver()->handle().constData());
    const QString sql = QStringLiteral("COPY %1 (%2) FROM STDIN").arg(into, names);
    const auto failed = [&](PGresult* result) {
        const QString text = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
        const QString state = result ? QString::fromLatin1(PQresultErrorField(result, PG_DIAG_SQLSTATE)) : QString();
        if (result) PQclear(result);
        while (PGresult* rest = PQgetResult(conn)) PQclear(rest);
        if (auto e = serverError(state, text, sql)) return *e;
        return Error(err::DatabaseGeneric, QStringLiteral("%1 [%2]").arg(text, sql));
    };
    PGresult* start = PQexec(conn, sql.toUtf8().constData());
    if (PQresultStatus(start) != PGRES_COPY_IN) throw failed(start);
    PQclear(start);
    QByteArray chunk;
    chunk.reserve(1 << 20);
    for (const QVariantList& row : rows) {
        for (int i = 0; i < row.size(); ++i) {
            if (i) chunk += '\t';
            appendCopyValue(chunk, row[i], whole[size_t(i)]);
        }
        chunk += '\n';
        if (chunk.size() > (1 << 20) - 4096) {
            if (PQputCopyData(conn, chunk.constData(), int(chunk.size())) != 1) throw failed(nullptr);
            chunk.clear();
        }
    }
    if (!chunk.isEmpty() && PQputCopyData(conn, chunk.constData(), int(chunk.size())) != 1) throw failed(nullptr);
    if (PQputCopyEnd(conn, nullptr) != 1) throw failed(nullptr);
    if (leaveRunning) {
        serverbatch::leaveRunning(conn, sql);
        return;
    }
    PGresult* end = PQgetResult(conn);
    if (PQresultStatus(end) != PGRES_COMMAND_OK) throw failed(end);
    PQclear(end);
    while (PGresult* rest = PQgetResult(conn)) PQclear(rest);
}

void Database::insertInto(const QString& schema, const QString& table, const Row& values)
{
    runShaped('I', schema, table, &values, nullptr);
}

int Database::update(const QString& table, const Row& key, const Row& values)
{
    return updateIn({}, table, key, values);
}

int Database::updateIn(const QString& schema, const QString& table, const Row& key, const Row& values)
{
    return runShaped('U', schema, table, &values, &key);
}

int Database::remove(const QString& table, const Row& key)
{
    return runShaped('D', {}, table, nullptr, &key);
}

// On a server, names are kept in lower case and their spelling as created in the comments of the
// table, column or index (a column's comment also carries its field type, which the column types
// alone cannot tell: Yes/No, Byte and Integer are all SMALLINT there).
namespace
{
QString spelled(const QString& physical, const QString& comment)
{
    const QString name = comment.section(QLatin1Char('|'), 0, 0);
    return name.toLower() == physical ? name : physical;
}

// Index names are one name space per schema there, 63 bytes at most.
QString serverIndexName(const QString& table, const QString& index)
{
    const QString name = (table + QLatin1Char(':') + index).toLower();
    if (name.toUtf8().size() <= 63) return name;
    return name.left(50) + QStringLiteral("_%1").arg(hash32(name), 8, 16, QLatin1Char('0'));
}

FieldType serverType(const QString& formatted, const QString& comment, bool identity, int& size)
{
    const QString word = comment.section(QLatin1Char('|'), 1, 1);
    for (int i = 0; i < static_cast<int>(std::size(kTypeWords)); ++i)
        if (word == QLatin1String(kTypeWords[i])) {
            const auto t = static_cast<FieldType>(i);
            if (t == FieldType::Text)
                size = formatted.section(QLatin1Char('('), 1).section(QLatin1Char(')'), 0, 0).toInt();
            return t;
        }
    if (identity) return FieldType::Counter;
    if (formatted.startsWith(QLatin1String("character varying"))) {
        size = formatted.section(QLatin1Char('('), 1).section(QLatin1Char(')'), 0, 0).toInt();
        return size > 0 ? FieldType::Text : FieldType::Memo;
    }
    if (formatted == QLatin1String("smallint")) return FieldType::Integer;
    if (formatted == QLatin1String("integer") || formatted == QLatin1String("bigint")) return FieldType::Long;
    if (formatted == QLatin1String("real")) return FieldType::Single;
    if (formatted == QLatin1String("double precision")) return FieldType::Double;
    if (formatted.startsWith(QLatin1String("numeric"))) return FieldType::Currency;
    return FieldType::Memo;
}

// A default as the server writes it back: 0, '-1'::integer, 'text'::character varying, NULL::...
QVariant serverDefault(const QString& expr)
{
    if (expr.isEmpty()) return {};
    if (expr.startsWith(QLatin1Char('\''))) {
        QString out;
        for (qsizetype i = 1; i < expr.size(); ++i) {
            if (expr[i] == QLatin1Char('\'')) {
                if (i + 1 < expr.size() && expr[i + 1] == QLatin1Char('\'')) {
                    out += QLatin1Char('\'');
                    ++i;
                    continue;
                }
                break;
            }
            out += expr[i];
        }
        const QString type = expr.section(QLatin1String("::"), -1);
        bool number = false;
        const qlonglong n = out.toLongLong(&number);
        if (number && !type.contains(QLatin1String("char")) && type != QLatin1String("text")) return n;
        return out;
    }
    const QString bare = expr.section(QLatin1String("::"), 0, 0);
    if (bare.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0) return {};
    bool number = false;
    const qlonglong n = bare.toLongLong(&number);
    if (number) return n;
    const double d = bare.toDouble(&number);
    return number ? QVariant(d) : QVariant(bare);
}
} // namespace

QString Database::qualified(const QString& table)
{
    return quoteName(m_schema) + QLatin1Char('.') + quoteName(table);
}

QStringList Database::tables()
{
    QStringList out;
    if (onServer()) {
        for (const Row& r :
             rows(QStringLiteral("SELECT c.relname AS name, obj_description(c.oid, 'pg_class') AS note "
                                 "FROM pg_catalog.pg_class c WHERE c.relkind IN ('r', 'p') "
                                 "AND c.relnamespace = to_regnamespace(:s)"),
                  {{QStringLiteral(":s"), m_schema}}))
            out << spelled(r.value(QStringLiteral("name")).toString(),
                           r.value(QStringLiteral("note")).toString());
        std::sort(out.begin(), out.end());
        return out;
    }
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
    if (onServer()) {
        for (
            const Row& r : rows(
                QStringLiteral(
                    "SELECT a.attname AS name, format_type(a.atttypid, a.atttypmod) AS type, a.attnotnull AS "
                    "required, "
                    "pg_get_expr(d.adbin, d.adrelid) AS dflt, col_description(a.attrelid, a.attnum) AS note, "
                    "a.attidentity AS ident FROM pg_catalog.pg_attribute a LEFT JOIN pg_catalog.pg_attrdef d "
                    "ON d.adrelid = a.attrelid AND d.adnum = a.attnum WHERE a.attrelid = to_regclass(:t) "
                    "AND a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attnum"),
                {{QStringLiteral(":t"), qualified(table)}})) {
            FieldDef f;
            const QString note = r.value(QStringLiteral("note")).toString();
            f.name = spelled(r.value(QStringLiteral("name")).toString(), note);
            const bool identity = !r.value(QStringLiteral("ident")).toString().trimmed().isEmpty();
            f.type = serverType(r.value(QStringLiteral("type")).toString(), note, identity, f.size);
            f.required = r.value(QStringLiteral("required")).toBool() && !identity;
            const QString dflt = r.value(QStringLiteral("dflt")).toString();
            f.stamp = stampOf(dflt);
            if (!identity && f.stamp == Stamp::None) f.defaultValue = serverDefault(dflt);
            out.push_back(f);
        }
        return out;
    }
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
        f.stamp = stampOf(d.toString());
        if (f.stamp != Stamp::None) d = QVariant();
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
    if (onServer()) {
        QHash<QString, QString> names; // physical column name -> as created
        for (const FieldDef& f : fields(table))
            names.insert(f.name.toLower(), f.name);
        for (const Row& r :
             rows(QStringLiteral(
                      "SELECT i.relname AS name, x.indisunique AS uniq, obj_description(i.oid, 'pg_class') "
                      "AS note, "
                      "x.indexrelid AS id, x.indnatts AS n FROM pg_catalog.pg_index x JOIN "
                      "pg_catalog.pg_class i "
                      "ON i.oid = x.indexrelid WHERE x.indrelid = to_regclass(:t) ORDER BY i.relname"),
                  {{QStringLiteral(":t"), qualified(table)}})) {
            IndexDef ix;
            const QString physical = r.value(QStringLiteral("name")).toString();
            const QString note = r.value(QStringLiteral("note")).toString();
            ix.name = note.isEmpty() ? physical.section(QLatin1Char(':'), 1) : note;
            if (ix.name.isEmpty()) ix.name = physical;
            ix.unique = r.value(QStringLiteral("uniq")).toBool();
            ix.primary = ix.name == QLatin1String("PrimaryKey");
            for (int k = 1; k <= r.value(QStringLiteral("n")).toInt(); ++k) {
                QString c =
                    scalar(
                        QStringLiteral("SELECT pg_get_indexdef(CAST(:i AS oid), CAST(:k AS integer), true)"),
                        {{QStringLiteral(":i"), r.value(QStringLiteral("id"))}, {QStringLiteral(":k"), k}})
                        .toString();
                if (c.startsWith(QLatin1Char('"'))) c = c.mid(1, c.size() - 2);
                ix.fields << names.value(c, c);
            }
            out.push_back(ix);
        }
        return out;
    }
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

namespace
{
QString commentOn(const QString& what, const QString& object, const QString& text)
{
    return QStringLiteral("; COMMENT ON %1 %2 IS %3").arg(what, object, sqlLiteral(text));
}

QString serverIndexText(const QString& table, const IndexDef& index)
{
    QStringList cols;
    for (const QString& c : index.fields)
        cols << Database::quoteName(c);
    const QString physical = Database::quoteName(serverIndexName(table, index.name));
    return QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
               .arg(index.unique || index.primary ? QStringLiteral("UNIQUE ") : QString(), physical,
                    Database::quoteName(table), cols.join(QStringLiteral(", "))) +
           commentOn(QStringLiteral("INDEX"), physical, index.name);
}

QString serverColumnComments(const QString& table, const std::vector<FieldDef>& fields)
{
    QString out;
    for (const FieldDef& f : fields)
        out += commentOn(QStringLiteral("COLUMN"),
                         Database::quoteName(table) + QLatin1Char('.') + Database::quoteName(f.name),
                         f.name + QLatin1Char('|') + QLatin1String(kTypeWords[static_cast<int>(f.type)]));
    return out;
}
} // namespace

void Database::createTable(const TableDef& def)
{
    if (tables().contains(def.name, Qt::CaseInsensitive))
        throw Error(3010, QStringLiteral("Table '%1' already exists.").arg(def.name));
    const bool server = onServer();
    QSet<QString> keys;
    // An index named so is the primary key, as the definitions read back.
    for (const IndexDef& ix : def.indexes)
        if (ix.primary || ix.name == QLatin1String("PrimaryKey"))
            for (const QString& f : ix.fields) keys.insert(f.toLower());
    QStringList cols;
    for (const FieldDef& f : def.fields)
        cols << (server ? quoteName(f.name) : exactName(f.name)) + QLatin1Char(' ') + declaredType(f, server) +
                    columnChecks(def.name, f, keys.contains(f.name.toLower()), server);
    if (server) {
        // One round trip for the table, its comments and its indexes.
        QString sql =
            QStringLiteral("CREATE TABLE %1 (%2)").arg(quoteName(def.name), cols.join(QStringLiteral(", "))) +
            commentOn(QStringLiteral("TABLE"), quoteName(def.name), def.name) +
            serverColumnComments(def.name, def.fields);
        for (const IndexDef& ix : def.indexes)
            sql += QStringLiteral("; ") + serverIndexText(def.name, ix);
        runDirect(sql);
        return;
    }
    execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(exactName(def.name), cols.join(QStringLiteral(", "))));
    for (const IndexDef& ix : def.indexes) createIndex(def.name, ix);
}

void Database::addField(const QString& table, const FieldDef& field)
{
    for (const FieldDef& f : fields(table))
        if (f.name.compare(field.name, Qt::CaseInsensitive) == 0)
            throw Error(err::FieldExists, QStringLiteral("Field '%1' already exists in table '%2'.").arg(field.name, table));
    if (onServer()) {
        // A stamp goes on after the column is there, so the rows already there stay empty.
        FieldDef plain = field;
        plain.stamp = Stamp::None;
        runDirect(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3%4")
                      .arg(quoteName(table), quoteName(field.name), declaredType(plain, true),
                           columnChecks(table, field, false, true)) +
                  serverColumnComments(table, {field}));
        if (field.stamp != Stamp::None)
            runDirect(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 SET DEFAULT %3")
                          .arg(quoteName(table), quoteName(field.name), stampDefault(field.stamp, true)));
        return;
    }
    // SQLite adds no key column and no column whose default is an expression to a table.
    if (field.type == FieldType::Counter || field.stamp != Stamp::None) {
        addFieldByRebuild(table, field);
        return;
    }
    execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3%4")
                .arg(quoteName(table), exactName(field.name), declaredType(field),
                     columnChecks(table, field, false, false)));
}

void Database::addFieldByRebuild(const QString& table, const FieldDef& field)
{
    // The table is made again with the field (a counter first, another field last), its rows copied in
    // the order they were entered (so numbered in it; a stamped field stays empty in them), and its
    // indexes made again.
    QString name = table;
    for (const QString& t : tables())
        if (t.compare(table, Qt::CaseInsensitive) == 0) name = t;
    const bool first = field.type == FieldType::Counter;
    TableDef def{name, {}, {}};
    if (first) def.fields.push_back(field);
    for (const IndexDef& ix : indexes(name))
        if (!ix.name.startsWith(QLatin1String("sqlite_autoindex"))) def.indexes.push_back(ix);
    QStringList columns;
    for (const FieldDef& f : fields(name)) {
        def.fields.push_back(f);
        columns << exactName(f.name);
    }
    if (!first) def.fields.push_back(field);
    const QString old = name + QStringLiteral("_kx_before");
    Transaction tx(*this);
    execute(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(exactName(name), exactName(old)));
    for (const IndexDef& ix : def.indexes)
        execute(QStringLiteral("DROP INDEX IF EXISTS %1").arg(exactName(physicalIndexName(name, ix.name))));
    createTable(def);
    QString into = columns.join(QStringLiteral(", "));
    QString from = into;
    if (!first) {
        into += QStringLiteral(", ") + exactName(field.name);
        from += QStringLiteral(", NULL");
    }
    execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 ORDER BY rowid")
                .arg(exactName(name), into, from, exactName(old)));
    execute(QStringLiteral("DROP TABLE %1").arg(exactName(old)));
    tx.commit();
}

void Database::createIndex(const QString& table, const IndexDef& index)
{
    if (onServer()) {
        runDirect(serverIndexText(table, index));
        // The key's fields refuse Nulls from now on (rows already there are not read: the validation
        // lists those that break it). SQLite takes no check without the table made again: its write
        // helpers hold the key until then.
        if (index.primary || index.name == QLatin1String("PrimaryKey"))
            for (const QString& field : index.fields)
                for (const auto& [name, condition] :
                     columnCheckList(table, FieldDef{field, FieldType::Text}, true, true))
                    if (name.startsWith(QLatin1String("\"kxn:")))
                        runDirect(QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT IF EXISTS %2; ALTER TABLE %1 ADD "
                                                 "CONSTRAINT %2 CHECK (%3) NOT VALID")
                                      .arg(quoteName(table), name, condition));
        return;
    }
    QStringList cols;
    for (const QString& c : index.fields) cols << quoteName(c);
    execute(QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                .arg(index.unique || index.primary ? QStringLiteral("UNIQUE ") : QString(),
                     exactName(physicalIndexName(table, index.name)), quoteName(table),
                     cols.join(QStringLiteral(", "))));
}

long long Database::recordKey(const QString& table, const QString& key) const
{
    const long long offset = recordOffset(table, key);
    return onServer() ? serverRecordKey(m_schema, offset) : offset;
}

RecordLock Database::lockRecord(const QString& table, const QString& key)
{
    const long long lockKey = recordKey(table, key);
    if (!m_locks->tryHold(lockKey))
        throw Error(err::RecordLocked,
                    QStringLiteral("Could not update; currently locked by another user. (%1 %2)").arg(table, key));
    return RecordLock(m_locks, lockKey);
}

RecordLock Database::lockTable(const QString& table, LockMode mode)
{
    // The key of the record "*", which no table of ours uses as a key.
    const long long lockKey = recordKey(table, QStringLiteral("*"));
    if (mode == LockMode::Shared && !m_locks->tryHoldShared(lockKey))
        throw Error(err::FileInUse, QStringLiteral("Table '%1' is held alone by another user.").arg(table));
    if (mode == LockMode::Exclusive && !m_locks->tryHold(lockKey))
        throw Error(err::ExclusiveImpossible,
                    QStringLiteral("Could not lock table '%1'; it is in use by another user.").arg(table));
    return RecordLock(m_locks, lockKey);
}

int openWriteTransactions()
{
    int n = 0;
    for (Database* db : openTransactions())
        if (!db->abandoned()) ++n;
    return n;
}

QStringList openWriteTransactionPaths()
{
    QStringList paths;
    for (Database* db : openTransactions())
        if (!db->abandoned()) paths << db->path();
    return paths;
}

void abandonOpenTransactions()
{
    for (Database* db : openTransactions()) {
        if (db->abandoned()) continue;
        settleRunning(db->m_conn->db, true);
        QSqlQuery q(db->m_conn->db);
        q.exec(QStringLiteral("ROLLBACK"));
        db->m_abandoned = true;
    }
}

void Database::begin()
{
    // SQLite takes the write lock at once, so a conflict shows at the start rather than halfway.
    const QString first = onServer() ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE");
    // Outbox entries held so far belong to the enclosing level: a rollback to the savepoint keeps them.
    if (m_depth > 0) {
        if (const auto held = takeHeldRows(m_sideChecks.get()))
            addToOutbox(kRowsKind, held->side, held->table, held->payload);
        writeHeldEntries(*this, m_sideChecks.get());
    }
    execute(m_depth == 0 ? first : QStringLiteral("SAVEPOINT kx_%1").arg(m_depth));
    if (++m_depth == 1) openTransactions().insert(this);
}

void Database::commit()
{
    if (m_depth == 0) return;
    if (m_abandoned) throw abandonedWork(m_path);
    if (m_depth == 1) {
        if (const auto held = takeHeldRows(m_sideChecks.get()))
            addToOutbox(kRowsKind, held->side, held->table, held->payload);
        writeHeldEntries(*this, m_sideChecks.get());
    }
    execute(m_depth == 1 ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE kx_%1").arg(m_depth - 1));
    if (--m_depth == 0) {
        openTransactions().erase(this);
        m_outboxBatch.clear();
        m_sideChecks.reset();
    }
}

void Database::rollback()
{
    if (m_depth == 0) return;
    if (m_abandoned) {
        // Rolled back already, as a whole.
        if (--m_depth == 0) {
            m_abandoned = false;
            m_outboxBatch.clear();
            m_sideChecks.reset();
            m_outboxReady.reset(); // made by the transaction, perhaps
            openTransactions().erase(this);
        }
        return;
    }
    if (m_depth == 1) {
        openTransactions().erase(this);
        m_outboxBatch.clear();
        m_sideChecks.reset();
        m_outboxReady.reset(); // made by the transaction, perhaps
        --m_depth;
        execute(QStringLiteral("ROLLBACK"));
        return;
    }
    --m_depth;
    m_sideChecks.reset(); // the keys its side rows took go with them
    execute(QStringLiteral("ROLLBACK TO kx_%1").arg(m_depth));
    execute(QStringLiteral("RELEASE kx_%1").arg(m_depth));
}

// ---------------------------------------------------------------- outbox

namespace
{
const QString kOutbox = QStringLiteral("KX_Outbox");
const QString kApplied = QStringLiteral("KX_Outbox_Applied");
const QString kRowKind = QStringLiteral("row");
const QString kUpdateKind = QStringLiteral("update");
const QString kFileKind = QStringLiteral("file");
const QString kReplaceKind = QStringLiteral("replace");

QString encodeRow(const Row& row)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << row.names() << row.values();
    return QString::fromLatin1(bytes.toBase64());
}

// Many rows of the same fields in one entry: their count, a blank, then the names and the values in a
// plain form of their own (a tag per value, little-endian numbers, UTF-8 texts), which is written and
// read far quicker than a stream of variants. Values are kept as they are stored.
void putSize(QByteArray& out, qsizetype n)
{
    char bytes[4];
    qToLittleEndian(quint32(n), bytes);
    out.append(bytes, 4);
}

void putBytes(QByteArray& out, char tag, const QByteArray& bytes)
{
    if (tag) out += tag;
    putSize(out, bytes.size());
    out += bytes;
}

void putValue(QByteArray& out, const QVariant& given)
{
    const QVariant v = storedValue(given);
    if (v.isNull()) {
        out += 'n';
        return;
    }
    char bytes[8];
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        out += 'i';
        qToLittleEndian(qint64(v.toLongLong()), bytes);
        out.append(bytes, 8);
        return;
    case QMetaType::Double:
    case QMetaType::Float: {
        out += 'd';
        const double d = v.toDouble();
        quint64 bits;
        std::memcpy(&bits, &d, 8);
        qToLittleEndian(bits, bytes);
        out.append(bytes, 8);
        return;
    }
    case QMetaType::QString: putBytes(out, 's', v.toString().toUtf8()); return;
    case QMetaType::QByteArray: putBytes(out, 'b', v.toByteArray()); return;
    default: {
        QByteArray streamed;
        QDataStream stream(&streamed, QIODevice::WriteOnly);
        stream.setVersion(QDataStream::Qt_6_0);
        stream << v;
        putBytes(out, 'v', streamed);
    }
    }
}

class EntryReader
{
public:
    explicit EntryReader(QByteArray bytes) : m_bytes(std::move(bytes)) {}
    quint32 size() { return qFromLittleEndian<quint32>(take(4)); }
    QByteArray bytes()
    {
        const quint32 n = size();
        return QByteArray(take(n), n);
    }
    QVariant value()
    {
        const char tag = *take(1);
        switch (tag) {
        case 'n': return {};
        case 'i': return qlonglong(qFromLittleEndian<qint64>(take(8)));
        case 'd': {
            const quint64 bits = qFromLittleEndian<quint64>(take(8));
            double d;
            std::memcpy(&d, &bits, 8);
            return d;
        }
        case 's': {
            const quint32 n = size();
            return QString::fromUtf8(take(n), n);
        }
        case 'b': return bytes();
        case 'v': {
            QDataStream stream(bytes());
            stream.setVersion(QDataStream::Qt_6_0);
            QVariant v;
            stream >> v;
            if (stream.status() == QDataStream::Ok) return v;
            break;
        }
        default: break;
        }
        throw unreadable();
    }
    bool atEnd() const { return m_at == m_bytes.size(); }
    static Error unreadable() { return Error(err::DatabaseGeneric, QStringLiteral("An outbox entry cannot be read.")); }

private:
    const char* take(qsizetype n)
    {
        if (n < 0 || m_bytes.size() - m_at < n) throw unreadable();
        const char* at = m_bytes.constData() + m_at;
        m_at += n;
        return at;
    }
    QByteArray m_bytes;
    qsizetype m_at = 0;
};

int rowsIn(const QString& payload)
{
    return payload.section(QLatin1Char(' '), 0, 0).toInt();
}

QString rowsPayload(const detail::HeldSideRows& held)
{
    QByteArray bytes;
    putSize(bytes, held.names.size());
    for (const QString& name : held.names)
        putBytes(bytes, 0, name.toUtf8());
    bytes += held.values;
    return QString::number(held.count) + QLatin1Char(' ') + QString::fromLatin1(bytes.toBase64());
}

std::vector<QVariantList> decodeRows(const QString& payload, QStringList& names)
{
    const int count = rowsIn(payload);
    if (count <= 0) throw EntryReader::unreadable();
    EntryReader in(QByteArray::fromBase64(payload.section(QLatin1Char(' '), 1, 1).toLatin1()));
    for (quint32 n = in.size(); n > 0; --n)
        names << QString::fromUtf8(in.bytes());
    std::vector<QVariantList> rows(static_cast<size_t>(count));
    for (QVariantList& values : rows) {
        values.reserve(names.size());
        for (qsizetype i = 0; i < names.size(); ++i)
            values << in.value();
    }
    if (!in.atEnd()) throw EntryReader::unreadable();
    return rows;
}

std::optional<HeldEntry> takeHeldRows(detail::SideChecks* checks)
{
    if (!checks || checks->held.count == 0) return std::nullopt;
    detail::HeldSideRows& h = checks->held;
    HeldEntry entry{h.side, h.table, rowsPayload(h)};
    h.values.clear();
    h.count = 0;
    return entry;
}

// Rows held for one outbox entry at most, and entries held at most before they are written: a few
// hundred kilobytes of text, a megabyte or two.
constexpr int kHeldRowsPerEntry = 2000;
constexpr size_t kHeldEntries = 1000;
constexpr qsizetype kHeldEntryChars = 1 << 20;

void writeHeldEntries(Database& db, detail::SideChecks* checks)
{
    if (!checks || checks->entries.empty()) return;
    db.insertMany(kOutbox,
                  {QStringLiteral("Batch"), QStringLiteral("Kind"), QStringLiteral("Side"), QStringLiteral("Target"),
                   QStringLiteral("Payload")},
                  checks->entries);
    checks->entries.clear();
    checks->entryChars = 0;
}

Row rowOf(const QStringList& names, const QVariantList& values)
{
    Row row;
    for (qsizetype i = 0; i < names.size(); ++i)
        row.set(names[i], values[i]);
    return row;
}

Row decodeRow(const QString& payload)
{
    QDataStream in(QByteArray::fromBase64(payload.toLatin1()));
    in.setVersion(QDataStream::Qt_6_0);
    QStringList names;
    QVariantList values;
    in >> names >> values;
    if (in.status() != QDataStream::Ok || names.size() != values.size())
        throw Error(err::DatabaseGeneric, QStringLiteral("An outbox entry cannot be read."));
    return rowOf(names, values);
}

std::function<void(const QString&)>& outboxSeam()
{
    static std::function<void(const QString&)> seam;
    return seam;
}
} // namespace

std::optional<TableDef> dataLayerTable(const QString& name)
{
    if (name.compare(kOutbox, Qt::CaseInsensitive) == 0)
        return TableDef{kOutbox,
                        {{QStringLiteral("Id"), FieldType::Counter},
                         {QStringLiteral("Batch"), FieldType::Text, 40},
                         {QStringLiteral("Kind"), FieldType::Text, 10},
                         {QStringLiteral("Side"), FieldType::Text, 255},
                         {QStringLiteral("Target"), FieldType::Text, 255},
                         {QStringLiteral("Payload"), FieldType::Memo}},
                        {{QStringLiteral("PrimaryKey"), {QStringLiteral("Id")}, true, true}}};
    if (name.compare(kApplied, Qt::CaseInsensitive) == 0)
        return TableDef{kApplied,
                        {{QStringLiteral("Batch"), FieldType::Text, 40}},
                        {{QStringLiteral("PrimaryKey"), {QStringLiteral("Batch")}, true, true}}};
    return std::nullopt;
}

void setOutboxSeam(std::function<void(const QString& target)> seam) { outboxSeam() = std::move(seam); }

namespace
{
// Two values of one field alike as stored: numbers by value, everything else by its text.
bool sameStored(const QVariant& given, const QVariant& held)
{
    const QVariant a = storedValue(given);
    if (a.isNull() || held.isNull()) return a.isNull() && held.isNull();
    const auto numeric = [](const QVariant& v) {
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float: return true;
        default: return false;
        }
    };
    if (numeric(a) || numeric(held)) {
        bool okA = false, okB = false;
        const double x = a.toDouble(&okA), y = held.toDouble(&okB);
        return okA && okB && std::fabs(x - y) <= 1e-9 * std::max(1.0, std::fabs(x));
    }
    return a.toString() == held.toString();
}

bool sameRow(const Row& given, const Row& held)
{
    for (int i = 0; i < given.size(); ++i)
        if (!held.contains(given.names()[i]) || !sameStored(given.values()[i], held.value(given.names()[i])))
            return false;
    return true;
}

// The row of a side table that holds the unique key's values of row, when one does (the key's fields
// all given, none empty).
std::optional<Row> keyHolder(Database& side, const QString& table, const QStringList& key, const Row& row)
{
    QString sql = QStringLiteral("SELECT * FROM ") + Database::quoteName(table) + QStringLiteral(" WHERE ");
    Params params;
    for (int i = 0; i < key.size(); ++i) {
        if (!row.contains(key[i]) || row.isNull(key[i])) return std::nullopt;
        if (i) sql += QStringLiteral(" AND ");
        const QString mark = QStringLiteral(":k%1").arg(i);
        sql += Database::quoteName(key[i]) + QStringLiteral(" = ") + mark;
        params.emplace_back(mark, storedValue(row.value(key[i])));
    }
    return side.first(sql, params);
}

QString keyText(const QStringList& key, const Row& row)
{
    QString text;
    for (const QString& f : key)
        text += storedValue(row.value(f)).toString().toLower() + QChar(0x1f);
    return text;
}

Error duplicateSideKey(const QString& side, const QString& table, const QStringList& key, const Row& row)
{
    QStringList values;
    for (const QString& f : key)
        values << f + QStringLiteral(" = ") + storedValue(row.value(f)).toString();
    return Error(err::DuplicateKey,
                 QStringLiteral("The changes you requested were not successful because they would create "
                                "duplicate values in the index, primary key, or relationship: %1 already "
                                "holds %2 in %3 with other values. Nothing was changed.")
                     .arg(side, values.join(QStringLiteral(", ")), table));
}
} // namespace

void Database::checkSideWaiting(const QString& sidePath)
{
    if (onServer()) return;
    if (m_depth == 0) applyOutbox();
    if (!hasOutbox()) return;
    const QString side = QFileInfo(sidePath).fileName();
    if (scalar(QStringLiteral("SELECT COUNT(*) FROM KX_Outbox WHERE UPPER(Side) = UPPER(:s) AND Kind <> :k "
                              "AND Batch <> :b"),
               {{QStringLiteral(":s"), side},
                {QStringLiteral(":k"), kFileKind},
                {QStringLiteral(":b"), m_outboxBatch.isNull() ? QStringLiteral("") : m_outboxBatch}})
            .toInt() > 0)
        throw Error(err::DatabaseGeneric,
                    QStringLiteral("Rows of an earlier job still wait to go into %1, which could not take them. "
                                   "Nothing was changed: once they are in (the program says at its start why "
                                   "they wait), run this again.")
                        .arg(side));
}

void Database::checkSideWrite(const QString& sidePath, const QString& table, const Row* key, const Row& values,
                              bool insert)
{
    // On a server the write runs in the job's transaction and fails there.
    if (onServer()) return;
    if (!m_sideChecks) m_sideChecks = std::make_unique<detail::SideChecks>();
    const QString side = QFileInfo(sidePath).fileName();
    detail::SideCheck& check = m_sideChecks->sides[side.toLower()];
    if (!check.db) {
        checkSideWaiting(sidePath);
        const QString path = QFileInfo(m_path).absolutePath() + QLatin1Char('/') + side;
        if (!files::resolvePath(path))
            throw Error(err::DbFileNotFound, QStringLiteral("Could not find file '%1'. Nothing was changed.").arg(path));
        check.db = open(path);
    }
    auto found = check.tables.find(table.toLower());
    if (found == check.tables.end()) {
        if (!check.db->tables().contains(table, Qt::CaseInsensitive))
            throw Error(err::TableMissing,
                        QStringLiteral("The database engine cannot find the input table or query '%1' in %2. "
                                       "Nothing was changed.")
                            .arg(table, side));
        detail::SideTable t;
        for (const FieldDef& f : check.db->fields(table))
            t.fields.insert(f.name.toLower());
        for (const IndexDef& ix : check.db->indexes(table))
            if (ix.unique || ix.primary) t.uniqueKeys.push_back(ix.fields);
        t.taken.resize(t.uniqueKeys.size());
        found = check.tables.emplace(table.toLower(), std::move(t)).first;
    }
    detail::SideTable& t = found->second;
    for (const Row* row : {key, &values}) {
        if (!row || row->names() == t.found) continue;
        for (const QString& name : row->names())
            if (!t.fields.count(name.toLower()))
                throw Error(err::ItemNotFound,
                            QStringLiteral("Item not found in this collection: %1 of %2 has no field %3. Nothing "
                                           "was changed.")
                                .arg(table, side, name));
        t.found = row->names();
    }
    if (!insert) return;
    QString encoded;
    for (size_t i = 0; i < t.uniqueKeys.size(); ++i) {
        const QStringList& ukey = t.uniqueKeys[i];
        if (!std::all_of(ukey.begin(), ukey.end(),
                         [&](const QString& f) { return values.contains(f) && !values.isNull(f); }))
            continue;
        if (encoded.isEmpty()) encoded = encodeRow(values);
        const QString text = keyText(ukey, values);
        const auto earlier = t.taken[i].find(text);
        if (earlier != t.taken[i].end()) {
            if (earlier->second != encoded && !sameRow(values, decodeRow(earlier->second)))
                throw duplicateSideKey(side, table, ukey, values);
            continue;
        }
        if (const auto holder = keyHolder(*check.db, table, ukey, values); holder && !sameRow(values, *holder))
            throw duplicateSideKey(side, table, ukey, values);
        t.taken[i].emplace(text, encoded);
    }
}

bool Database::hasOutbox()
{
    // Once there it stays; until then every look asks again (another process may have made it).
    if (m_outboxReady.value_or(false)) return true;
    const QVariant found =
        onServer() ? scalar(QStringLiteral("SELECT COUNT(*) FROM pg_catalog.pg_tables WHERE schemaname = "
                                           "current_schema() AND tablename = 'kx_outbox'"))
                   : scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND "
                                           "name = 'KX_Outbox' COLLATE NOCASE"));
    if (found.toInt() > 0) m_outboxReady = true;
    return m_outboxReady.value_or(false);
}

void Database::addToOutbox(const QString& kind, const QString& side, const QString& target, const QString& payload)
{
    // Rows held back go first, so the entries stay in the order they were written.
    if (const auto held = takeHeldRows(m_sideChecks.get()))
        addToOutbox(kRowsKind, held->side, held->table, held->payload);
    if (!hasOutbox()) {
        createTable(*dataLayerTable(kOutbox));
        m_outboxReady = true;
    }
    if (m_depth > 0) {
        if (m_outboxBatch.isEmpty()) m_outboxBatch = QUuid::createUuid().toString(QUuid::WithoutBraces);
        if (!m_sideChecks) m_sideChecks = std::make_unique<detail::SideChecks>();
        m_sideChecks->entries.push_back({m_outboxBatch, kind, side, target, payload});
        m_sideChecks->entryChars += payload.size() + target.size();
        if (m_sideChecks->entries.size() >= kHeldEntries || m_sideChecks->entryChars >= kHeldEntryChars)
            writeHeldEntries(*this, m_sideChecks.get());
        return;
    }
    execute(QStringLiteral("INSERT INTO KX_Outbox (Batch, Kind, Side, Target, Payload) VALUES (:b, :k, :s, :t, :p)"),
            {{QStringLiteral(":b"), QUuid::createUuid().toString(QUuid::WithoutBraces)},
             {QStringLiteral(":k"), kind},
             {QStringLiteral(":s"), side},
             {QStringLiteral(":t"), target},
             {QStringLiteral(":p"), payload}});
}

void Database::sideInsert(const QString& sidePath, const QString& table, const Row& values)
{
    if (onServer()) {
        insertInto(schemaFor(sidePath), table, values);
        return;
    }
    checkSideWrite(sidePath, table, nullptr, values, true);
    const QString side = QFileInfo(sidePath).fileName();
    if (m_depth == 0) {
        addToOutbox(kRowKind, side, table, encodeRow(values));
        m_sideChecks.reset();
        runAfterCommit();
        return;
    }
    // Held until a row of another table or fields, another kind of entry, a savepoint or the commit.
    detail::HeldSideRows& held = m_sideChecks->held;
    if (held.count >= kHeldRowsPerEntry ||
        (held.count > 0 && (held.side != side || held.table != table || held.names != values.names())))
        if (const auto entry = takeHeldRows(m_sideChecks.get()))
            addToOutbox(kRowsKind, entry->side, entry->table, entry->payload);
    if (held.count == 0) held = {side, table, values.names(), {}, 0};
    for (const QVariant& v : values.values())
        putValue(held.values, v);
    ++held.count;
}

void Database::sideUpdate(const QString& sidePath, const QString& table, const Row& key, const Row& values)
{
    if (key.size() == 0) throw noKeyGiven();
    if (onServer()) {
        updateIn(schemaFor(sidePath), table, key, values);
        return;
    }
    checkSideWrite(sidePath, table, &key, values, false);
    // Base64 holds no blank: the key and the values go as two encoded rows in one payload.
    addToOutbox(kUpdateKind, QFileInfo(sidePath).fileName(), table,
                encodeRow(key) + QLatin1Char(' ') + encodeRow(values));
    if (m_depth == 0) {
        m_sideChecks.reset();
        runAfterCommit();
    }
}

void Database::sideReplaceAll(const QString& sidePath, const QString& table, const Row& values)
{
    if (onServer()) {
        const QString schema = schemaFor(sidePath);
        execute(QStringLiteral("DELETE FROM ") + quoteName(schema) + QLatin1Char('.') + quoteName(table));
        insertInto(schema, table, values);
        return;
    }
    checkSideWrite(sidePath, table, nullptr, values, false);
    addToOutbox(kReplaceKind, QFileInfo(sidePath).fileName(), table, encodeRow(values));
    if (m_depth == 0) {
        m_sideChecks.reset();
        runAfterCommit();
    }
}

void Database::deleteAfterCommit(const QString& filePath)
{
    addToOutbox(kFileKind, QString(), filePath, QString());
    if (m_depth == 0) runAfterCommit();
}

void Database::runAfterCommit()
{
    try {
        applyOutbox();
    } catch (const Error&) {
        // Whatever is left is applied at the next open or the job's own call.
    }
}

std::vector<Database::OutboxFailure> Database::applyOutbox()
{
    std::vector<OutboxFailure> failures;
    if (m_depth > 0 || m_abandoned || !hasOutbox()) return failures;
    // Each batch and side file in the order they were written; files once their batch's rows are in.
    std::vector<std::pair<QString, QString>> groups;
    for (const Row& r : rows(QStringLiteral("SELECT Batch, Side, MIN(Id) AS First FROM KX_Outbox "
                                            "WHERE Kind <> :k GROUP BY Batch, Side ORDER BY MIN(Id)"),
                             {{QStringLiteral(":k"), kFileKind}}))
        groups.emplace_back(r.value(QStringLiteral("Batch")).toString(), r.value(QStringLiteral("Side")).toString());
    std::set<QString> held;
    for (const auto& [batch, side] : groups) {
        const size_t before = failures.size();
        applyOutboxBatch(batch, side, failures);
        if (failures.size() != before) held.insert(batch);
    }
    // Deleting a file twice finds it gone the second time: a stop before the entries go only repeats
    // what was done. A few hundred at a time, each lot's entries in one statement: a server answers
    // each one over the network, and a day's picking files are many.
    constexpr int perLot = 500;
    QVariant after = -1;
    for (bool more = true; more;) {
        const std::vector<Row> lot =
            rows(QStringLiteral("SELECT Id, Batch, Target FROM KX_Outbox WHERE Kind = :k AND Id > :a ORDER BY Id "
                                "LIMIT %1")
                     .arg(perLot),
                 {{QStringLiteral(":k"), kFileKind}, {QStringLiteral(":a"), after}});
        more = lot.size() == size_t(perLot);
        QVariantList done;
        for (const Row& r : lot) {
            after = r.value(QStringLiteral("Id"));
            if (held.count(r.value(QStringLiteral("Batch")).toString())) continue;
            const QString file = r.value(QStringLiteral("Target")).toString();
            if (outboxSeam()) outboxSeam()(file);
            QFile f(file);
            if (f.exists() && !f.remove())
                failures.push_back({file, true, Error(err::PermissionDenied, f.errorString())});
            done << r.value(QStringLiteral("Id"));
        }
        if (done.isEmpty()) continue;
        QString sql = QStringLiteral("DELETE FROM KX_Outbox WHERE Id IN (");
        for (qsizetype i = 0; i < done.size(); ++i) {
            if (i) sql += QLatin1String(", ");
            appendMark(sql, int(i));
        }
        Statement forget(*this, sql + QLatin1Char(')'));
        for (qsizetype i = 0; i < done.size(); ++i)
            forget.bindMark(int(i), done[i]);
        forget.exec();
    }
    return failures;
}

std::optional<Error> Database::sideWritesWaiting(const QString& lead)
{
    if (m_depth > 0 || m_abandoned || !hasOutbox()) return std::nullopt;
    const std::vector<OutboxFailure> failures = applyOutbox();
    // Changes per side database: an entry of many rows counts each of them.
    std::vector<std::pair<QString, int>> waiting;
    for (const Row& w : rows(QStringLiteral("SELECT Side, Kind, SUBSTR(Payload, 1, 12) AS Head FROM KX_Outbox "
                                            "WHERE Kind <> :k ORDER BY Side"),
                             {{QStringLiteral(":k"), kFileKind}})) {
        const QString side = w.value(QStringLiteral("Side")).toString();
        if (waiting.empty() || waiting.back().first.compare(side, Qt::CaseInsensitive) != 0)
            waiting.emplace_back(side, 0);
        waiting.back().second += w.value(QStringLiteral("Kind")).toString() == kRowsKind
                                     ? rowsIn(w.value(QStringLiteral("Head")).toString())
                                     : 1;
    }
    if (waiting.empty()) return std::nullopt;
    std::optional<int> number; // the first failure's
    QString text = lead;
    for (const auto& [side, n] : waiting) {
        QString reason;
        for (const OutboxFailure& f : failures)
            if (!f.file && QFileInfo(f.target).fileName().compare(side, Qt::CaseInsensitive) == 0) {
                if (!number) number = f.error.number();
                reason = QStringLiteral(": ") + f.error.description();
                break;
            }
        text += QStringLiteral("\r\n\r\n%1 %2 to go into %3, which cannot take %4 now%5")
                    .arg(n)
                    .arg(n == 1 ? QStringLiteral("change waits") : QStringLiteral("changes wait"), side,
                         n == 1 ? QStringLiteral("it") : QStringLiteral("them"), reason);
    }
    text += QStringLiteral("\r\n\r\nThey are kept and go in as soon as the file can take them; until then "
                           "the program says so at every start.");
    return Error(number.value_or(err::DatabaseGeneric), text);
}

void Database::finishSideWrites()
{
    if (auto waiting = sideWritesWaiting(QStringLiteral("The work is saved, but not all of it is in yet:")))
        throw *waiting;
}

void Database::applyOutboxBatch(const QString& batch, const QString& side, std::vector<OutboxFailure>& failures)
{
    const QString sidePath = QFileInfo(m_path).absolutePath() + QLatin1Char('/') + side;
    const Params key{
        {QStringLiteral(":b"), batch}, {QStringLiteral(":s"), side}, {QStringLiteral(":k"), kFileKind}};
    try {
        auto sideDb = open(sidePath);
        if (!sideDb->tables().contains(kApplied, Qt::CaseInsensitive)) {
            Transaction tx(*sideDb);
            if (!sideDb->tables().contains(kApplied, Qt::CaseInsensitive))
                sideDb->createTable(*dataLayerTable(kApplied));
            tx.commit();
        }
        // The rows and the note that the batch is in commit together in the side file: a batch found
        // there has been taken whole, however often the outbox is applied.
        Transaction tx(*sideDb);
        if (sideDb->scalar(QStringLiteral("SELECT COUNT(*) FROM KX_Outbox_Applied WHERE Batch = :b"),
                           {{QStringLiteral(":b"), batch}})
                .toInt() == 0) {
            Statement entries(*this,
                              QStringLiteral("SELECT Kind, Target, Payload FROM KX_Outbox WHERE Batch = :b "
                                             "AND Side = :s AND Kind <> :k ORDER BY Id"));
            entries.bind(key).exec();
            if (outboxSeam()) outboxSeam()(sidePath);
            // A row the side file holds already, exactly so, changes nothing.
            const auto heldAlready = [&](const QString& target, const Row& row) {
                bool copy = false;
                for (const IndexDef& ix : sideDb->indexes(target)) {
                    if (!(ix.unique || ix.primary)) continue;
                    const auto holder = keyHolder(*sideDb, target, ix.fields, row);
                    if (holder && !sameRow(row, *holder)) return false;
                    copy = copy || holder.has_value();
                }
                return copy;
            };
            while (entries.next()) {
                const QString target = entries.value(QStringLiteral("Target")).toString();
                const QString payload = entries.value(QStringLiteral("Payload")).toString();
                const QString kind = entries.value(QStringLiteral("Kind")).toString();
                if (kind == kUpdateKind) {
                    sideDb->update(target, decodeRow(payload.section(QLatin1Char(' '), 0, 0)),
                                   decodeRow(payload.section(QLatin1Char(' '), 1, 1)));
                    continue;
                }
                if (kind == kRowsKind) {
                    QStringList names;
                    const std::vector<QVariantList> rows = decodeRows(payload, names);
                    QString sql = QStringLiteral("INSERT INTO ");
                    appendName(sql, target);
                    for (int i = 0; i < names.size(); ++i) {
                        sql += i ? QLatin1String(", ") : QLatin1String(" (");
                        appendName(sql, names[i]);
                    }
                    for (int i = 0; i < names.size(); ++i) {
                        sql += i ? QLatin1String(", ") : QLatin1String(") VALUES (");
                        appendMark(sql, i);
                    }
                    Statement st(*sideDb, sql + QLatin1Char(')'));
                    for (const QVariantList& values : rows) {
                        for (int i = 0; i < names.size(); ++i) st.bindMark(i, values[i]);
                        try {
                            st.exec();
                        } catch (const Error& e) {
                            if (e.number() != err::DuplicateKey || !heldAlready(target, rowOf(names, values))) throw;
                        }
                    }
                    continue;
                }
                if (kind == kReplaceKind) sideDb->execute(QStringLiteral("DELETE FROM ") + quoteName(target));
                const Row row = decodeRow(payload);
                try {
                    sideDb->insert(target, row);
                } catch (const Error& e) {
                    if (e.number() != err::DuplicateKey || !heldAlready(target, row)) throw;
                }
            }
            sideDb->insert(kApplied, {{QStringLiteral("Batch"), batch}});
        }
        tx.commit();
    } catch (const Error& e) {
        failures.push_back({sidePath, false, e});
        return;
    }
    execute(QStringLiteral("DELETE FROM KX_Outbox WHERE Batch = :b AND Side = :s AND Kind <> :k"), key);
}

// ---------------------------------------------------------------- RecordLock

RecordLock& RecordLock::operator=(RecordLock&& o) noexcept
{
    if (this != &o) {
        release();
        m_holder = std::move(o.m_holder);
        m_key = o.m_key;
        o.m_holder.reset();
    }
    return *this;
}

void RecordLock::release()
{
    if (m_holder) m_holder->release(m_key);
    m_holder.reset();
}

} // namespace kx::db
