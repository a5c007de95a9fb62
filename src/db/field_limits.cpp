#include "db/db.h"

#include "db/engine_p.h"
#include "db/field_types_p.h"
#include "db/statements_p.h"
#include "db/written_fields.h"
#include "platform/currency.h"

#include <QDate>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace kx::db {

using namespace detail;

namespace detail {

namespace {

// The names of the checks a table's definition holds, quoted as Database::checkName writes them:
// gathered in one pass over the text, where looking for each check of each field would take one for
// every check (and a table of many fields has a long definition).
QSet<QString> checkNamesIn(const QString& definition)
{
    QSet<QString> out;
    const QLatin1String lead("\"kx");
    const qsizetype n = definition.size();
    for (qsizetype at = definition.indexOf(lead); at >= 0; at = definition.indexOf(lead, at)) {
        qsizetype end = at + 1;
        // A doubled quote is one within the name.
        while (end < n && (definition[end] != QLatin1Char('"') || (end + 1 < n && definition[end + 1] == QLatin1Char('"'))))
            end += definition[end] == QLatin1Char('"') ? 2 : 1;
        if (end >= n) break;
        out.insert(definition.mid(at, end + 1 - at));
        at = end + 1;
    }
    return out;
}

// The name of the table as created, among the tables the cache knows, read again once for one it
// does not know; nothing when it is no table of this database.
std::optional<QString> tableAsCreated(Database& db, detail::StatementCache& cache, const QString& table)
{
    const auto find = [&]() -> std::optional<QString> {
        std::optional<QString> found;
        for (const QString& t : *cache.tables)
            if (t.compare(table, Qt::CaseInsensitive) == 0) found = t;
        return found;
    };
    if (cache.tables)
        if (auto found = find()) return found;
    cache.tables = db.tables();
    return find();
}

} // namespace

const detail::TextSizes& textSizes(Database& db, detail::StatementCache& cache, const QString& table)
{
    const QString key = table.toLower();
    if (const auto it = cache.sizes.constFind(key); it != cache.sizes.constEnd()) return it.value();
    detail::TextSizes out;
    out.table = table;
    // Not a table of this database (a view, a temporary table): its engine is left to judge.
    if (const auto created = tableAsCreated(db, cache, table)) try {
        out.table = *created;
        QSet<QString> keys;
        for (const IndexDef& ix : db.indexes(table))
            if (ix.primary)
                for (const QString& f : ix.fields) keys.insert(f.toLower());
        // The columns of a table made with their checks hold the value themselves, naming the field
        // just as well: the helpers need not look at it again.
        const QString definition = Engine::of(db).tableDefinition(db, out.table);
        const QSet<QString> held = checkNamesIn(definition);
        for (const FieldDef& f : Engine::of(db).fields(db, table)) {
            const auto checks = Database::columnCheckList(out.table, f, false);
            // Every check the field takes: a table made before one of them was added holds the others only.
            const bool checked = !definition.isEmpty() &&
                                 std::all_of(checks.begin(), checks.end(),
                                             [&](const auto& check) { return held.contains(check.first); });
            const bool key = keys.contains(f.name.toLower()) && f.type != FieldType::Counter;
            out.fields.insert(f.name.toLower(),
                              {f.name, f.type, f.type == FieldType::Text ? (f.size > 0 ? f.size : 255) : 0, key,
                               f.required,
                               checked && (!key || held.contains(Database::checkName('n', out.table, f.name)))});
        }
    } catch (const Error&) {
        // Gone since the list of tables was read.
    }
    return cache.sizes.insert(key, out).value();
}

} // namespace detail

namespace detail {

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

} // namespace detail

namespace {

// A 64-bit count of ten-thousandths; a Single as the server's REAL.
constexpr double kCurrencyLimit = 922337203685477.5807;
constexpr double kSingleLimit = 3.402823466e38;

// "yyyy-mm-dd", "yyyy-mm-dd hh:mm:ss" or "hh:mm:ss", as the dates are stored.
bool isoShaped(const QString& s);

int digits(const QString& s, qsizetype at, qsizetype n)
{
    int v = 0;
    for (qsizetype i = at; i < at + n; ++i)
        v = v * 10 + (s[i].unicode() - u'0');
    return v;
}

// Of those, a day of the calendar (no year 0) and a time of day, as the columns' own checks hold them.
bool calendarDay(const QString& s)
{
    if (!isoShaped(s)) return false;
    const bool day = s.size() != 8;
    if (day && !QDate(digits(s, 0, 4), digits(s, 5, 2), digits(s, 8, 2)).isValid()) return false;
    if (s.size() == 10) return true;
    const qsizetype t = day ? 11 : 0;
    return digits(s, t, 2) < 24 && digits(s, t + 3, 2) < 60 && digits(s, t + 6, 2) < 60;
}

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

} // namespace

namespace detail {

// A value against the field it is written into, as both engines' definitions hold it: a key or
// required field takes no Null, a number, date or Yes/No field no value of another type, a whole
// number or Currency field nothing outside its range, a text field no more characters than it has.
// A fractional number for a whole-number field becomes the whole number the server rounds it to, one
// for a Currency field the number of four places it keeps: true with it in rounded.
bool holdValue(const QString& table, const detail::FieldLimit& f, const QVariant& v, QVariant& rounded)
{
    if (f.engineHolds) {
        if (f.type == FieldType::Text) {
            if (longerThan(v, f.size)) refuseTooLong(table, f.field, f.size);
            return false;
        }
        const int id = v.typeId();
        const bool number =
            id == QMetaType::Double || (id == QMetaType::QString && f.type == FieldType::Currency);
        if (!number || (!wholeNumberType(f.type) && f.type != FieldType::Currency)) return false;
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
        if (id == QMetaType::QString && calendarDay(*static_cast<const QString*>(v.constData()))) return false;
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
        // Four places, a half away from zero, as the server's NUMERIC(19,4) keeps it: on both engines
        // alike, rounded here rather than from the text the server would be given. From 10^14 on a
        // double holds no fraction of a cent, and one at the edge of the range would round beyond it.
        if (f.type != FieldType::Currency || !(std::fabs(d) < kRoundedCurrencyBelow)) return false;
        const double four = Currency::fromDouble(d).toDouble();
        if (four == d && id == QMetaType::Double) return false;
        rounded = four;
        return true;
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

namespace
{

// The kinds of value given apart that the field's column holds by itself, as runValuesInPlace takes
// them (holdValue would find nothing to do): with the column's checks, a text field anything but a
// text (to count) or a QVariant (to look into), another field anything but a number (to round) or a
// QVariant; a Currency field an amount, which is of four places.
quint32 heldKinds(const detail::FieldLimit& f)
{
    using Kind = FieldValue::Kind;
    const auto bit = [](Kind k) { return quint32(1) << static_cast<unsigned>(k); };
    quint32 held = f.type == FieldType::Currency ? bit(Kind::Amount) : 0;
    if (f.engineHolds && f.type == FieldType::Text)
        held |= bit(Kind::Null) | bit(Kind::Whole) | bit(Kind::Number) | bit(Kind::YesNo) | bit(Kind::Amount);
    else if (f.engineHolds)
        held |= bit(Kind::Null) | bit(Kind::Whole) | bit(Kind::YesNo) | bit(Kind::Text);
    return held;
}

} // namespace

// The limits of a statement, looked up once for as long as it stays prepared: only the fields the
// helpers must look at.
void knowLimits(Database& db, detail::StatementCache& cache, detail::PreparedQuery& q)
{
    if (q.limitsKnown) return;
    q.limits = statementLimits(db, cache, q.sql);
    q.limitMarks.clear();
    q.valueLooks.clear();
    if (q.limits && (q.stmt || q.pg))
        for (std::size_t l = 0; l < q.limits->limits.size(); ++l) {
            const detail::TextLimit& t = q.limits->limits[l];
            if (t.limit.engineHolds && t.limit.type != FieldType::Text &&
                t.limit.type != FieldType::Currency && !wholeNumberType(t.limit.type))
                continue;
            const int index = t.position >= 0 ? t.position + 1 : q.markOf(t.mark);
            if (index > 0 && index <= static_cast<int>(q.values.size())) {
                q.limitMarks.emplace_back(index, static_cast<int>(l));
                if (q.stmt)
                    q.valueLooks.push_back(
                        {index, static_cast<int>(l), heldKinds(t.limit),
                         t.limit.engineHolds && t.limit.type == FieldType::Text ? t.limit.size : -1});
            }
        }
    q.limitsKnown = true;
}

} // namespace detail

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
    const QString c = engineFor(server).columnName(f.name);
    const auto add = [&](char kind, const QString& condition) {
        out.emplace_back(checkName(kind, table, f.name), condition);
    };
    // A unique index takes any number of Nulls: the key's fields refuse them themselves.
    if (key) add('n', c + QStringLiteral(" IS NOT NULL"));
    engineFor(server).addColumnChecks(c, f, add);
    return out;
}

} // namespace kx::db
