#include "db/db.h"

#include "db/engine_files_p.h"
#include "db/engine_p.h"
#include "db/field_types_p.h"
#include "db/statements_p.h"
#include "db/stored_text.h"
#include "platform/currency.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/variant_peek.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QStringEncoder>
#include <QTime>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace kx::db {

using namespace detail;

namespace {

sqlite3* sqliteHandle(QSqlDatabase& db)
{
    const QVariant handle = db.driver()->handle();
    return handle.isValid() ? *static_cast<sqlite3* const*>(handle.constData()) : nullptr;
}

} // namespace

namespace detail {

// The engine's failure in the form Qt's driver gives it (its text, its number), so that both map alike.
QSqlError engineError(sqlite3* conn, const QString& what, int code, QSqlError::ErrorType type)
{
    return QSqlError(what, QString::fromUtf8(sqlite3_errmsg(conn)), type, QString::number(code));
}

int bindText(sqlite3_stmt* stmt, int index, const QString& s, void (*lifetime)(void*))
{
    // Stored as a server stores it (storableText); the engine keeps its own copy of the text made so.
    if (unstorableIn(s)) {
        const QString stored = storableText(s);
        return sqlite3_bind_text16(stmt, index, stored.unicode(),
                                   static_cast<int>(stored.size() * sizeof(QChar)), SQLITE_TRANSIENT);
    }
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
    // Plain ASCII, nearly every text written, is its own UTF-8: copied as it is, without an encoder.
    char* out = buffer.data();
    const QChar* in = s.unicode();
    const qsizetype n = s.size();
    qsizetype ascii = 0;
    // (U+0000 is not among them: one compare for both ends.)
    for (; ascii < n && static_cast<char16_t>(in[ascii].unicode() - 1) < 0x7f; ++ascii)
        out[ascii] = static_cast<char>(in[ascii].unicode());
    if (ascii == n) return sqlite3_bind_text(stmt, index, out, static_cast<int>(n), SQLITE_STATIC);
    if (unstorableIn(in + ascii, n - ascii)) return bindText(stmt, index, s, SQLITE_TRANSIENT);
    QStringEncoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const char* end = utf8.appendToBuffer(out, s);
    return sqlite3_bind_text(stmt, index, buffer.constData(), static_cast<int>(end - buffer.constData()),
                             SQLITE_STATIC);
}

// Binds a value as Qt's driver binds what storedValue() makes of it (a date as ISO text, Yes/No as
// -1 and 0; a null text, date or time as Null). Text and bytes are handed over without a copy: the
// value must stay as it is until the statement has run.
int bindValue(sqlite3_stmt* stmt, int index, const QVariant& v, QByteArray& buffer)
{
    if (variant::isNull(v)) return sqlite3_bind_null(stmt, index);
    const void* data = v.constData();
    switch (variant::typeId(v)) {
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

namespace
{

// What Null reads as: a null text, as Qt's driver reads it. Made with the program rather than at
// its first use, which would cost a check at every column read.
const QVariant nullColumnValue{QMetaType::fromType<QString>()};

// A column of the current row as Qt's driver reads it: whole numbers as 64 bits, Null as a null text,
// handed to make. Read through the column's value, one call into the engine for the column rather
// than two; the connection is used from one thread and holds no mutex (Qt's driver opens it so), so
// the value the engine lends needs none either.
template <class Make> auto withColumn(sqlite3_stmt* stmt, int i, Make&& make)
{
    sqlite3_value* v = sqlite3_column_value(stmt, i);
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return make(static_cast<qlonglong>(sqlite3_value_int64(v)));
    case SQLITE_FLOAT: return make(sqlite3_value_double(v));
    case SQLITE_NULL: return make(nullColumnValue);
    case SQLITE_BLOB: {
        const void* blob = sqlite3_value_blob(v);
        return make(QByteArray(static_cast<const char*>(blob), sqlite3_value_bytes(v)));
    }
    default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
        return make(storedText(QByteArrayView(text, sqlite3_value_bytes(v))));
    }
    }
}

} // namespace

QVariant columnValue(sqlite3_stmt* stmt, int i)
{
    return withColumn(stmt, i, [](auto&& v) { return QVariant(std::forward<decltype(v)>(v)); });
}

void readColumnValues(QVariantList& out, sqlite3_stmt* stmt, int n)
{
    // The list is made at its full length of empty values, and each column's value is made in the
    // place of one: an empty value holds nothing to give back, and appending value after value costs
    // a check of the list's room and a call at every column of a row of seventy.
    out.resize(n);
    QVariant* at = out.data();
    for (int i = 0; i < n; ++i)
        withColumn(stmt, i, [at = at + i](auto&& v) { new (at) QVariant(std::forward<decltype(v)>(v)); });
}

const Engine& sqliteEngine()
{
    static const SqliteEngine engine;
    return engine;
}

namespace
{

// A whole number or Null, which neither rounding changes, given on as it is without a copy of the
// value's cell: most values written are. False for any other value.
bool givenOnWhole(sqlite3_context* context, sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        sqlite3_result_int64(context, sqlite3_value_int64(v));
        return true;
    case SQLITE_NULL:
        sqlite3_result_null(context);
        return true;
    default:
        return false;
    }
}

// A number written into a Currency field as a server's NUMERIC(19,4) keeps it: to four places, a half
// away from zero, as Currency takes a number; a whole number as it is. A text SQLite would store as a
// number is taken as that number; anything else goes on as it is, for the column's checks to refuse.
void currencyValue(sqlite3_context* context, int, sqlite3_value** args)
{
    sqlite3_value* v = args[0];
    // Most amounts are whole numbers or of four places already: given on as they are, told without a
    // conversion.
    if (givenOnWhole(context, v)) return;
    if (sqlite3_value_type(v) == SQLITE_FLOAT) {
        if (const double d = sqlite3_value_double(v); ofFourPlaces(d)) {
            sqlite3_result_double(context, d);
            return;
        }
    }
    if (sqlite3_value_numeric_type(v) == SQLITE_FLOAT) {
        const double d = sqlite3_value_double(v);
        if (std::fabs(d) < kRoundedCurrencyBelow) {
            sqlite3_result_double(context, Currency::fromDouble(d).toDouble());
            return;
        }
    }
    sqlite3_result_value(context, v);
}

// A number written into a whole-number field as a server's integer columns take a decimal number:
// rounded half away from zero.
void wholeValue(sqlite3_context* context, int, sqlite3_value** args)
{
    sqlite3_value* v = args[0];
    if (givenOnWhole(context, v)) return;
    if (sqlite3_value_numeric_type(v) == SQLITE_FLOAT) {
        const double r = std::round(sqlite3_value_double(v));
        if (std::fabs(r) < 9.2e18) {
            sqlite3_result_int64(context, static_cast<sqlite3_int64>(r));
            return;
        }
    }
    sqlite3_result_value(context, v);
}

void addValueFunctions(sqlite3* conn)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    sqlite3_create_function_v2(conn, "kx_currency", 1, flags, nullptr, currencyValue, nullptr, nullptr,
                               nullptr);
    sqlite3_create_function_v2(conn, "kx_whole", 1, flags, nullptr, wholeValue, nullptr, nullptr, nullptr);
}

// The types of the fields of a table of an attached file, by lower-case name, as its definition
// declares them.
QHash<QString, FieldType> attachedFieldTypes(Database& db, const QString& schema, const QString& table)
{
    QHash<QString, FieldType> out;
    for (const Row& r : db.rows(QStringLiteral("SELECT name, type, pk FROM pragma_table_info(:t, :s)"),
                                {{QStringLiteral(":t"), table}, {QStringLiteral(":s"), schema}})) {
        const QString declared =
            r.value(QStringLiteral("type")).toString().section(QLatin1Char('('), 0, 0).trimmed();
        FieldType type = FieldType::Memo;
        if (declared.compare(QLatin1String("CURRENCY"), Qt::CaseInsensitive) == 0)
            type = FieldType::Currency;
        else if (declared.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0)
            type = r.value(QStringLiteral("pk")).toInt() > 0 ? FieldType::Counter : FieldType::Long;
        else if (declared.compare(QLatin1String("SMALLINT"), Qt::CaseInsensitive) == 0 ||
                 declared.compare(QLatin1String("TINYINT"), Qt::CaseInsensitive) == 0 ||
                 declared.compare(QLatin1String("BIT"), Qt::CaseInsensitive) == 0 ||
                 declared.compare(QLatin1String("BIGINT"), Qt::CaseInsensitive) == 0)
            type = FieldType::Long;
        out.insert(r.value(QStringLiteral("name")).toString().toLower(), type);
    }
    return out;
}

// The text SQLite is given for a statement that writes fields: each value the engine works out
// itself (an expression, a field copied by INSERT ... SELECT, UPDATE ... FROM) for a Currency or
// whole-number field goes through the functions above, so that it is stored as a server stores it.
// The marks written alone are rounded before they are bound (holdValue), but for a table of an
// attached file, whose fields the helpers do not look at. Null when nothing is to change. kept: false
// when the text depends on an attached file's fields, which another file attached so may not share.
// keptAsIs: fields (lower-case) whose values are known to be stored as they are, left alone. amounts,
// when given: the only fields of the table written that may need rounding, all Currency fields (the
// table's definitions are then not read).
QString roundedWrites(Database& db, StatementCache& cache, const QString& sql, bool& kept,
                      const QSet<QString>* keptAsIs = nullptr, const QSet<QString>* amounts = nullptr)
{
    kept = true;
    qsizetype i = 0;
    while (i < sql.size() && sql[i].isSpace())
        ++i;
    if (i == sql.size()) return {};
    const char16_t head = sql[i].toUpper().unicode();
    if (head != u'I' && head != u'U' && head != u'R') return {};
    const WrittenValues written = writtenValues(sql);
    if (written.table.isEmpty()) return {};
    const bool attached =
        !written.schema.isEmpty() && written.schema.compare(QLatin1String("main"), Qt::CaseInsensitive) != 0;
    kept = !attached;
    const auto worked = [&](const WrittenValue& v) {
        return (v.kind == WrittenValue::Kind::Expression ||
                (attached && v.kind == WrittenValue::Kind::Mark)) &&
               !(keptAsIs && keptAsIs->contains(v.field.toLower()));
    };
    if (std::none_of(written.values.begin(), written.values.end(), worked)) return {};
    QHash<QString, FieldType> types;
    if (amounts && !attached) {
        for (const QString& f : *amounts)
            types.insert(f, FieldType::Currency);
    } else if (!attached) {
        const TextSizes& sizes = textSizes(db, cache, written.table);
        for (auto it = sizes.fields.cbegin(); it != sizes.fields.cend(); ++it)
            types.insert(it.key(), it->type);
    } else {
        types = attachedFieldTypes(db, written.schema, written.table);
    }
    QString out;
    qsizetype from = 0;
    for (const WrittenValue& v : written.values) {
        if (!worked(v)) continue;
        const auto type = types.constFind(v.field.toLower());
        if (type == types.constEnd()) continue;
        const char* function = *type == FieldType::Currency                            ? "kx_currency("
                               : wholeNumberType(*type) && *type != FieldType::Counter ? "kx_whole("
                                                                                       : nullptr;
        if (!function || v.start < from) continue;
        out += QStringView(sql).mid(from, v.start - from);
        out += QLatin1String(function);
        out += QStringView(sql).mid(v.start, v.end - v.start);
        out += QLatin1Char(')');
        from = v.end;
    }
    if (out.isNull()) return {};
    out += QStringView(sql).mid(from);
    return out;
}

} // namespace

std::unique_ptr<PreparedQuery> SqliteEngine::prepare(Database& db, const QString& sql) const
{
    return prepareWith(db, sql, nullptr, nullptr);
}

std::unique_ptr<PreparedQuery> SqliteEngine::prepareKeeping(Database& db, const QString& sql,
                                                            const QSet<QString>& keptAsIs,
                                                            const QSet<QString>* amounts) const
{
    return prepareWith(db, sql, &keptAsIs, amounts);
}

std::unique_ptr<PreparedQuery> SqliteEngine::prepareWith(Database& db, const QString& sql,
                                                         const QSet<QString>* keptAsIs,
                                                         const QSet<QString>* amounts) const
{
    auto p = std::make_unique<PreparedQuery>();
    p->sql = sql;
    p->conn = sqliteHandle(db.connection());
    StatementCache& cache = *db.m_cache;
    QString rounded;
    if (keptAsIs) {
        // Its text is for this statement alone.
        bool kept = true;
        rounded = roundedWrites(db, cache, sql, kept, keptAsIs, amounts);
    } else if (const auto known = cache.rounded.constFind(sql); known != cache.rounded.constEnd()) {
        rounded = *known;
    } else {
        bool kept = true;
        rounded = roundedWrites(db, cache, sql, kept);
        // Texts made anew at every call (a list of marks of its own length) must not pile up.
        if (cache.rounded.size() > 4096) cache.rounded.clear();
        if (kept) cache.rounded.insert(sql, rounded);
    }
    QByteArray text = (rounded.isNull() ? sql : rounded).toUtf8();
    const char* tail = nullptr;
    int rc = sqlite3_prepare_v3(p->conn, text.constData(), static_cast<int>(text.size()),
                                SQLITE_PREPARE_PERSISTENT, &p->stmt, &tail);
    // The rewrite is what stores the values as a server stores them: one that fails (a text of a form
    // the reading above took for another) is a fault of the statement told as such, never a store of
    // the values unrounded. A statement that is wrong as written is told as any other is.
    if (rc != SQLITE_OK && !rounded.isNull()) {
        const QString why = QString::fromUtf8(sqlite3_errmsg(p->conn));
        text = sql.toUtf8();
        sqlite3_stmt* written = nullptr;
        rc = sqlite3_prepare_v3(p->conn, text.constData(), static_cast<int>(text.size()), 0, &written,
                                nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_finalize(written);
            throw Error(err::DatabaseGeneric,
                        QStringLiteral("The statement was not run: its values could not be made to store as "
                                       "their Currency and whole-number fields keep them (%1).")
                            .arg(why));
        }
    }
    if (rc != SQLITE_OK)
        throw Database::mapError(engineError(p->conn, QStringLiteral("Unable to execute statement"), rc,
                                             QSqlError::StatementError),
                                 sql, db.path());
    // What follows the statement may be comments, as on a server; never another statement.
    if (tail && !oneStatement(QLatin1Char(';') + QString::fromUtf8(tail), SqlDialect::Sqlite))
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

namespace
{

// A prepared statement lent to one run: the cached one, or one of its own while that one is stepping.
class LentStatement
{
public:
    LentStatement(const SqliteEngine& engine, Database& db, StatementCache& cache, PreparedQuery* q)
        : m_cache(cache), m_q(q)
    {
        if (m_q->busy) {
            m_own = engine.prepare(db, m_q->sql);
            m_q = m_own.get();
        }
        // Held as any statement in use is, so that forgetting the statements meanwhile leaves it be.
        m_q->busy = true;
    }
    ~LentStatement()
    {
        if (!m_own) m_cache.release(m_q);
    }
    LentStatement(const LentStatement&) = delete;
    LentStatement& operator=(const LentStatement&) = delete;
    PreparedQuery& operator*() const { return *m_q; }
    PreparedQuery* operator->() const { return m_q; }

private:
    StatementCache& m_cache;
    PreparedQuery* m_q;
    std::unique_ptr<PreparedQuery> m_own;
};

int stepOnce(PreparedQuery& q, const QString& path)
{
    const int rc = sqlite3_step(q.stmt);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) stepFailed(q, rc, path);
    sqlite3_reset(q.stmt);
    return sqlite3_changes(q.conn);
}

} // namespace

bool SqliteEngine::runValuesInPlace(Database& db, Shape& shape, const FieldValue* values) const
{
    if (db.m_abandoned) throw abandonedWork(db.m_path);
    const LentStatement q(*this, db, *db.m_cache, shape.q.get());
    knowLimits(db, *db.m_cache, *q);
    // The fields with limits are held as a row's values are; a value rounded for its field goes as
    // the rounded one.
    const int n = static_cast<int>(shape.fields.size());
    QVarLengthArray<QVariant, 4> rounded;
    QVarLengthArray<int, 4> roundedAt;
    for (const PreparedQuery::ValueLook& look : q->valueLooks) {
        const FieldValue& v = values[look.index - 1];
        const FieldValue::Kind kind = v.kind();
        if (look.heldKinds & (quint32(1) << static_cast<unsigned>(kind))) continue;
        const FieldLimit& f = q->limits->limits[static_cast<std::size_t>(look.limit)].limit;
        if (look.textSize >= 0 && kind == FieldValue::Kind::Text) {
            if (longerThan(v.text(), f.size)) refuseTooLong(q->limits->table, f.field, f.size);
            continue;
        }
        if (f.type == FieldType::Currency && kind == FieldValue::Kind::Number && ofFourPlaces(v.number()))
            continue;
        const QVariant made = kind == FieldValue::Kind::Variant ? QVariant() : v.toVariant();
        const QVariant& value = kind == FieldValue::Kind::Variant ? v.variant() : made;
        if (heldByColumn(q->limits->table, f, value)) continue;
        QVariant whole;
        if (holdValue(q->limits->table, f, value, whole)) {
            rounded.push_back(whole);
            roundedAt.push_back(look.index - 1);
        }
    }
    sqlite3_stmt* st = q->stmt;
    for (int m = 0; m < n; ++m) {
        const FieldValue& v = values[m];
        QByteArray& buffer = q->text[static_cast<std::size_t>(m)];
        switch (v.kind()) {
        case FieldValue::Kind::Null: sqlite3_bind_null(st, m + 1); break;
        case FieldValue::Kind::Whole:
        case FieldValue::Kind::YesNo: sqlite3_bind_int64(st, m + 1, v.whole()); break;
        case FieldValue::Kind::Number:
        case FieldValue::Kind::Amount:
            sqlite3_bind_double(st, m + 1, v.number());
            break;
        case FieldValue::Kind::Text:
            if (v.text().isNull())
                sqlite3_bind_null(st, m + 1);
            else
                bindText(st, m + 1, v.text(), buffer);
            break;
        case FieldValue::Kind::Variant: bindValue(st, m + 1, v.variant(), buffer); break;
        }
    }
    for (qsizetype r = 0; r < rounded.size(); ++r)
        bindValue(st, roundedAt[r] + 1, rounded[r], q->text[static_cast<std::size_t>(roundedAt[r])]);
    stepOnce(*q, db.m_path);
    return true;
}

std::optional<int> SqliteEngine::runShapeInPlace(Database& db, Shape& shape,
                                                 QVarLengthArray<const QVariant*, 64>& marks) const
{
    // On SQLite the marks are bound straight from the rows given, which outlive the run: nothing is
    // copied, and the statement is reset before anyone else can step it.
    if (db.m_abandoned) throw abandonedWork(db.m_path);
    const LentStatement q(*this, db, *db.m_cache, shape.q.get());
    knowLimits(db, *db.m_cache, *q);
    QVarLengthArray<QVariant, 4> rounded;
    for (const auto& [index, l] : q->limitMarks) {
        const TextLimit& t = q->limits->limits[static_cast<std::size_t>(l)];
        if (heldByColumn(q->limits->table, t.limit, *marks[index - 1])) continue;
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
    return stepOnce(*q, db.m_path);
}

void SqliteEngine::insertMany(Database& db, const QString&, const QString& into, const QString& names,
                              const QStringList& fields, const std::vector<QVariantList>& rows, bool) const
{
    // Database::insertMany has held every value to its field and rounded what it must before the first
    // row: each row's values are bound straight from the row, without being looked at again. One
    // statement for the rows, kept among the connection's statements by its text, so that a job
    // writing its rows a few thousand at a time prepares it once.
    QStringList marks(fields.size(), QStringLiteral("?"));
    const QString sql =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(into, names, marks.join(QStringLiteral(", ")));
    std::unique_ptr<PreparedQuery> own;
    PreparedQuery* const prepared = cachedOrOwn(db, sql, own);
    // Lent as a cached one is; its own is only reset when given back.
    const LentStatement q(*this, db, *db.m_cache, prepared);
    const int n = static_cast<int>(q->text.size());
    for (const QVariantList& row : rows) {
        const int given = std::min(n, static_cast<int>(row.size()));
        for (int m = 0; m < given; ++m)
            bindValue(q->stmt, m + 1, row[m], q->text[static_cast<std::size_t>(m)]);
        for (int m = given; m < n; ++m)
            sqlite3_bind_null(q->stmt, m + 1);
        stepOnce(*q, db.m_path);
    }
}

void SqliteEngine::setBusyTimeout(Database& db, int milliseconds) const
{
    QSqlQuery q(db.m_conn->db);
    if (!q.exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(std::max(0, milliseconds))))
        throw Database::mapError(q.lastError(), QStringLiteral("busy_timeout"), db.m_path);
}

} // namespace detail

namespace
{
// The engine keeps counts of its memory behind a lock taken at every allocation, several a written
// row: nothing here reads them. Set once, before the engine's first connection starts it; refused (and
// harmless) when something in this process has started the engine already.
void tuneEngineOnce()
{
    [[maybe_unused]] static const bool tuned = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
}
} // namespace

namespace
{
// The name the engine opens the database by: its path without links, a link on the way followed only
// within its folder (one leading out is refused with 52, a pipe or anything but a regular file with 75).
// A file the engine is to make lies in its folder's own real place.
QString engineFileName(const QString& path, const QString& root)
{
    try {
        return files::linkFreePath(path, root);
    } catch (const Error& e) {
        if (e.number() != err::FileNotFoundBasic) throw;
    }
    const files::PlaceOf at = files::placeOf(path, root);
    const QString folder = QFileInfo(QStringLiteral("/proc/self/fd/%1").arg(at.folder.fd())).symLinkTarget();
    return folder.isEmpty() ? path : files::withSlash(folder) + at.name;
}
} // namespace

void Database::openConnection(Access access)
{
    tuneEngineOnce();
    const QString file = engineFileName(m_path, m_root);
    // What the engine finds beside the file is looked at first, so that a link or a pipe put there is
    // told as what it is; one put there later is refused by the file layer.
    if (access != Access::Unchanging)
        if (auto refused = besideFileRefusal(file)) throw *refused;
    takeRefusedOpen(); // what an earlier open on this thread left
    const QString engineName = QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded) +
                               QStringLiteral("?vfs=") + QString::fromLatin1(noLinksVfs());
    m_conn = std::make_shared<detail::Connection>(QStringLiteral("QSQLITE"));
    QSqlDatabase& db = m_conn->db;
    // Only a file the caller knows cannot change is read without locks: SQLite then never looks at the
    // file again, and would read another's writes half-way. It leaves no log and index files beside a
    // file in WAL mode, as a locked read does.
    db.setDatabaseName(access == Access::Unchanging ? engineName + QStringLiteral("&mode=ro&immutable=1")
                                                    : engineName);
    // URIs so that a side database can be joined read-only (attach); a path never starts with "file:".
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=15000;QSQLITE_OPEN_URI") +
                         (access != Access::Write ? QStringLiteral(";QSQLITE_OPEN_READONLY") : QString()));
    if (!db.open()) throw mapError(db.lastError(), m_path, m_path);
    addValueFunctions(sqliteHandle(db));
    // Reading the schema is the first thing that fails on a damaged file.
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) throw mapError(q.lastError(), m_path, m_path);
    q.finish();
    if (access != Access::Write) return; // a file read as it is kept
    if (q.exec(QStringLiteral("PRAGMA journal_mode")) && q.next() &&
        q.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0) {
        q.finish();
        q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    }
    q.finish();
    q.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
}

} // namespace kx::db
