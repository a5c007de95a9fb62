#pragma once

// What the statement units share: the prepared statements and their cache, the limits of the fields a
// statement writes, and the binding and reading of values on SQLite.

#include "db/db.h"
#include "platform/variant_peek.h"
#include "db/rows_p.h"
#include "db/written_fields.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <iterator>
#include <list>
#include <memory>
#include <optional>
#include <sqlite3.h>
#include <unordered_map>
#include <vector>

typedef struct pg_conn PGconn;
typedef struct pg_result PGresult;

namespace kx::db::detail {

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

struct PreparedQuery;
// Lets go of a server's statement: its result, and its name on the session.
void closeOnServer(PreparedQuery& q);
// Done with a server statement's rows.
void finishOnServer(PreparedQuery& q);
// Runs a server statement with the values bound (its marks' values, by mark) and keeps its result.
void runOnServer(Database& db, PreparedQuery& q);
bool nextOnServer(PreparedQuery& q);
// The names of the last run's result, as RowColumns, when they differ from those known.
void knowServerColumns(PreparedQuery& q);
// A column of the current row as Qt's driver read it, by the column's type: Yes/No as bool, whole
// numbers as int or 64 bits, decimals as double, dates and times as QDate and QTime, bytes as
// QByteArray, Null as a null of the column's type, anything else as text.
QVariant serverColumnValue(const PreparedQuery& q, int i);
// The values of the first n columns of the current row into out (empty before).
void readServerValues(QVariantList& out, const PreparedQuery& q, int n);
int serverRowsAffected(const PreparedQuery& q);
QVariant serverLastInsertId(const PreparedQuery& q);

// A statement prepared on the connection. On SQLite it is the engine's own statement, run through
// the engine's interface beside Qt's driver: the driver describes every column again at every run and
// binds by names it writes anew, which costs more than the engine's work on a row. On a server it is
// prepared through libpq under a name of its own: the server takes the one statement that was read
// here, exactly as it was read (Qt's driver would rewrite its marks without knowing comments or
// dollar quotes, and hand the server a text to run whole).
struct PreparedQuery {
    QString sql;
    bool busy = false;

    // SQLite
    sqlite3* conn = nullptr;
    sqlite3_stmt* stmt = nullptr;
    // The values bound, by mark (index - 1), kept as Qt keeps its own: text is handed to the engine
    // without a copy, and the lengths are checked against the fields when the statement runs.
    std::vector<QVariant> values;
    std::vector<QByteArray> text;  // UTF-8 of the text bound, by mark (both engines)
    QStringList marks;             // ":name", or "?" marks' own text (both engines)
    QHash<QString, int> markIndex; // for statements of many marks
    enum class Step { Idle, Pending, OnRow, Done } step = Step::Idle;
    bool active = false;
    int reprepared = 0;

    // On a server: the session, the statement's name there, and for each of the server's parameters
    // ($1, $2, ... as the marks stand; a name that stands twice is two) its mark (index - 1).
    PGconn* pg = nullptr;
    // The connection's session it was prepared on (Connection::session): when that has ended, pg and
    // the name are gone with it, and the statement is prepared again on the session of now.
    std::shared_ptr<const quint64> sessionOf;
    quint64 session = 0;
    bool onLiveSession() const { return sessionOf && *sessionOf == session; }
    QByteArray name;
    QByteArray serverText; // as prepared, kept for another statement of the same text
    std::vector<int> paramMarks;
    // The parameters' types as the server took them, asked for at the first run that binds a
    // fraction (a whole-number parameter takes it rounded, a text one as the server writes a number).
    std::vector<unsigned> paramTypes;
    bool paramTypesKnown = false;
    // The last run's result, its rows read in place, and the type of each column.
    PGresult* result = nullptr;
    int row = -1;
    std::vector<unsigned> columnTypes;

    // Both: the names of the result, shared with its rows.
    std::shared_ptr<RowColumns> columns;
    std::shared_ptr<const StatementLimits> limits;
    std::vector<std::pair<int, int>> limitMarks; // SQLite: mark index, limit
    // The same marks as the values given apart are looked at (runValuesInPlace): the kinds of value
    // the field's column holds by itself (a bit for each FieldValue::Kind), and for a text field whose
    // column holds the rest, the characters a text may have (else -1).
    struct ValueLook {
        int index;
        int limit;
        quint32 heldKinds;
        int textSize;
    };
    std::vector<ValueLook> valueLooks;
    bool limitsKnown = false;

    PreparedQuery() = default;
    PreparedQuery(const PreparedQuery&) = delete;
    PreparedQuery& operator=(const PreparedQuery&) = delete;
    ~PreparedQuery()
    {
        if (stmt) sqlite3_finalize(stmt);
        if (pg) closeOnServer(*this);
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
        // A text the code holds (a static one, run at every row) shares its characters with the
        // cached statement's own text: found by where they are, without hashing a long text. The
        // cache holds those characters, so no other text can be at that place while it is there.
        const Recent* recent = std::find_if(std::begin(m_recent), std::end(m_recent), [&sql](const Recent& r) {
            return r.text == sql.constData() && r.size == sql.size();
        });
        std::list<std::unique_ptr<PreparedQuery>>::iterator found;
        if (recent != std::end(m_recent) && recent->text) {
            found = recent->at;
        } else {
            const auto it = m_index.find(sql);
            if (it == m_index.end()) return nullptr;
            found = it.value();
            const QString& own = (*found)->sql;
            if (own.constData() == sql.constData()) {
                m_recent[m_nextRecent] = {own.constData(), own.size(), found};
                m_nextRecent = (m_nextRecent + 1) % std::size(m_recent);
            }
        }
        PreparedQuery* q = found->get();
        if (q->busy) return nullptr;
        m_order.splice(m_order.begin(), m_order, found);
        return q;
    }
    bool contains(const QString& sql) const { return m_index.contains(sql); }
    // A statement of this text, running or not: what was read of the text is read once.
    const PreparedQuery* any(const QString& sql) const
    {
        const auto it = m_index.find(sql);
        return it == m_index.end() ? nullptr : it.value()->get();
    }

    PreparedQuery* add(std::unique_ptr<PreparedQuery> q)
    {
        m_order.push_front(std::move(q));
        m_index.insert(m_order.front()->sql, m_order.begin());
        // The oldest idle ones go; a running one stays until it is idle and old again.
        for (auto it = std::prev(m_order.end()); m_index.size() > m_capacity && it != m_order.begin();) {
            auto victim = it--;
            if ((*victim)->busy) continue;
            m_index.remove((*victim)->sql);
            for (Recent& r : m_recent)
                if (r.text && r.at == victim) r = {};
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
        forgetRecent();
        dropShapes();
        m_shapeCount = 0;
        sizes.clear();
        limits.clear();
        rounded.clear();
        tables.reset();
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
        } else if (q.pg) {
            finishOnServer(q);
        }
    }
    int size() const { return static_cast<int>(m_index.size()); }

    QHash<QString, TextSizes> sizes;
    QHash<QString, std::shared_ptr<const StatementLimits>> limits; // by statement text
    // On SQLite, the text each statement is prepared from (a null one: as it was written), by the
    // statement's text: a statement prepared again reads its text no more.
    QHash<QString, QString> rounded;
    // The database's tables as the sizes were learned, read again for one not among them (made by
    // another connection since).
    std::optional<QStringList> tables;

private:
    void dropShapes()
    {
        lastShape = nullptr;
        for (auto& [hash, bucket] : m_shapes)
            for (auto& s : bucket)
                if (s->q && s->q->busy) m_orphans.push_back(std::move(s->q));
        m_shapes.clear();
    }

    void forgetRecent() { std::fill(std::begin(m_recent), std::end(m_recent), Recent{}); }

    struct Recent {
        const QChar* text = nullptr;
        qsizetype size = 0;
        std::list<std::unique_ptr<PreparedQuery>>::iterator at;
    };
    qsizetype m_capacity;
    std::list<std::unique_ptr<PreparedQuery>> m_order;
    Recent m_recent[8]; // the texts found last, the oldest given way first
    std::size_t m_nextRecent = 0;
    QHash<QString, std::list<std::unique_ptr<PreparedQuery>>::iterator> m_index;
    std::unordered_map<quint64, std::vector<std::unique_ptr<Shape>>> m_shapes;
    int m_shapeCount = 0;
    std::vector<std::unique_ptr<PreparedQuery>> m_orphans;
};

// A statement prepared on db's connection (3000 and the engine's failure when it cannot be).
std::unique_ptr<PreparedQuery> prepare(Database& db, const QString& sql);
// The idle cached statement of this text, else one prepared now and kept in the cache; held in `own`
// instead while the cached one of that text runs, or when the text changes definitions.
PreparedQuery* cachedOrOwn(Database& db, const QString& sql, std::unique_ptr<PreparedQuery>& own);
// The text a server is given for sql: the program's marks (":name" and "?", outside quotes, quoted
// names, comments and dollar quotes) as the server's parameters $1, $2, ... in the order they stand,
// each mark's own text in marks; nothing when the server would read more than one statement in it.
std::optional<QString> serverStatement(const QString& sql, QStringList& marks);
// The one statement of sql as the server reads it (standard strings), without the ";" that ends it
// and what follows (comments); nothing when another statement follows.
std::optional<QString> statementBody(const QString& sql);
// A value of a server's result as serverColumnValue reads it.
QVariant serverResultValue(const PGresult* result, int row, int column);
// Whether a statement changes definitions: what was prepared before it is prepared again.
bool changesDefinitions(const QString& sql);
// A value as it is stored: dates as ISO text, Yes/No as -1 and 0.
QVariant storedValue(const QVariant& value);
// Empty as Qt's drivers take it: no value, or a null text, date or time.
bool isNullValue(const QVariant& v);
// Binds a value on SQLite as Qt's driver binds what storedValue() makes of it; text goes through
// buffer, which must stay as it is until the statement has run.
int bindValue(sqlite3_stmt* stmt, int index, const QVariant& v, QByteArray& buffer);
// A column of the current row on SQLite as Qt's driver reads it.
QVariant columnValue(sqlite3_stmt* stmt, int i);
// The values of the first n columns of the current row into out (empty before), each made in its place.
void readColumnValues(QVariantList& out, sqlite3_stmt* stmt, int n);
// The name of the i-th mark of the row helpers' statements (":m0", ":m1", ...).
const QString& markName(int i);
// A name as quoteName writes it, and a row helper's mark, written straight into the text.
void appendName(QString& sql, const QString& name);
// The names, each as appendName writes it, with ", " between them.
QString nameList(const QStringList& names);
void appendMark(QString& sql, int i);
Error noKeyGiven();
// The failure of every statement on a Database whose work was rolled back from outside.
Error abandonedWork(const QString& path);
// SQLite's failure in the form Qt's driver gives it (its text, its number), so that both map alike.
QSqlError engineError(sqlite3* conn, const QString& what, int code, QSqlError::ErrorType type);
// Resets a statement whose step failed and throws the engine's failure, mapped.
[[noreturn]] void stepFailed(PreparedQuery& q, int rc, const QString& path);
// The result's names, read again when the engine has prepared the statement anew.
void knowColumns(PreparedQuery& q);

// The fields of a table as the write helpers hold values to them, read once per table and connection.
const TextSizes& textSizes(Database& db, StatementCache& cache, const QString& table);
// Holds a value to its field (3058, 3314, 3464, 3349, 3163); true with the whole number a fraction
// rounds to in rounded, when it must be written so.
bool holdValue(const QString& table, const FieldLimit& f, const QVariant& v, QVariant& rounded);
// The limits of a statement's marks, looked up once for as long as it stays prepared.
void knowLimits(Database& db, StatementCache& cache, PreparedQuery& q);

// Characters as the engines count them: a pair of surrogates is one.
inline bool longerThan(const QString& text, int size)
{
    return text.size() > size && text.toUcs4().size() > size;
}
inline bool longerThan(const QVariant& value, int size)
{
    return variant::typeId(value) == QMetaType::QString && longerThan(*static_cast<const QString*>(value.constData()), size);
}

// What a column's own checks leave to the helpers of a value: a text's length, a fraction for a
// whole number (rounded as the server rounds it), and a number for a Currency field (to four
// places). True when nothing more is to be done; inline, as every write runs it for each of its
// fields.
// Whether an amount is a whole number of ten-thousandths already, well inside a Currency field's range:
// nothing to round or refuse (the test Currency::fromDouble makes first).
inline bool ofFourPlaces(double d)
{
    const double scaled = d * 10000.0;
    if (!(scaled > -1e15 && scaled < 1e15)) return false;
    const auto n = static_cast<qint64>(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
    return static_cast<double>(n) / 10000.0 == d;
}

inline bool heldByColumn(const QString& table, const FieldLimit& f, const QVariant& v)
{
    // An amount of four places already, told cheaply: most amounts a job writes are.
    if (f.type == FieldType::Currency && variant::typeId(v) == QMetaType::Double &&
        ofFourPlaces(*static_cast<const double*>(v.constData())))
        return true;
    if (!f.engineHolds) return false;
    if (f.type == FieldType::Text) {
        if (longerThan(v, f.size)) refuseTooLong(table, f.field, f.size);
        return true;
    }
    const int id = variant::typeId(v);
    return id != QMetaType::Double && (id != QMetaType::QString || f.type != FieldType::Currency);
}

// "table.field", and the engine's refusals of a value naming it.
QString fieldOf(const QString& table, const QString& field);
Error keyIsNull(const QString& field);
Error requiredIsNull(const QString& field);
Error typeMismatch(const QString& field);
Error overflow(const QString& field);
bool wholeNumberType(FieldType t);
// The range of a whole-number field as the server's column types hold it; nothing for a 64-bit one.
std::optional<std::pair<qlonglong, qlonglong>> wholeRange(FieldType t);
// A name as given, for SQLite's definitions, which keep them as written.
QString exactName(const QString& name);

} // namespace kx::db::detail
