#include "db/batch_update_p.h"

#include "db/engine_p.h"
#include "db/statements_p.h"
#include "db/values_list_p.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace kx::db::detail
{

namespace
{
enum class Kind { Whole, Number, Text, AsIs };

Kind kindOf(const std::optional<FieldType>& t)
{
    if (!t) return Kind::AsIs;
    switch (*t) {
    case FieldType::Byte:
    case FieldType::Integer:
    case FieldType::Long:
    case FieldType::Counter:
    case FieldType::BigInt:
    case FieldType::YesNo:
        return Kind::Whole;
    case FieldType::Single:
    case FieldType::Double:
    case FieldType::Currency:
        return Kind::Number;
    case FieldType::Text:
    case FieldType::Memo:
        return Kind::Text;
    case FieldType::Date:
        break;
    }
    // A date may come as a QDate or as its text: it goes as it came, a Null one as a text.
    return Kind::AsIs;
}

bool numeric(int type)
{
    return type == QMetaType::Int || type == QMetaType::UInt || type == QMetaType::LongLong ||
           type == QMetaType::ULongLong || type == QMetaType::Short || type == QMetaType::Bool ||
           type == QMetaType::Double || type == QMetaType::Float;
}

void typeValue(Kind kind, QVariant& v)
{
    if (v.isNull()) {
        v = kind == Kind::Whole    ? QVariant(QMetaType::fromType<qlonglong>())
            : kind == Kind::Number ? QVariant(QMetaType::fromType<double>())
                                   : QVariant(QMetaType::fromType<QString>());
        return;
    }
    const int type = v.userType();
    if (!numeric(type)) return;
    if (kind == Kind::Number) {
        if (type != QMetaType::Double) v = QVariant(v.toDouble());
    } else if (kind == Kind::Whole) {
        // A fraction stays one: the write rounds it as it rounds a single row's.
        if (type == QMetaType::LongLong) return;
        const double d = v.toDouble();
        if (type == QMetaType::Bool)
            v = QVariant(qlonglong(v.toBool() ? -1 : 0));
        else if (std::trunc(d) == d && std::abs(d) < 9.2e18)
            v = QVariant(v.toLongLong());
    }
}

std::vector<std::optional<FieldType>> typesFrom(const QHash<QString, FieldType>& known,
                                                const QStringList& names)
{
    std::vector<std::optional<FieldType>> out;
    out.reserve(size_t(names.size()));
    for (const QString& n : names) {
        const auto f = known.constFind(n.toLower());
        out.push_back(f == known.constEnd() ? std::nullopt : std::optional<FieldType>(*f));
    }
    return out;
}

// A key's value as the table compares it on this engine: a text without regard to case (SQLite's
// NOCASE folds the ASCII letters only, a server's collation every letter), a number by its value,
// anything else as it is stored.
QString comparedText(const QVariant& v, const std::optional<FieldType>& type, bool server)
{
    const Kind kind = kindOf(type);
    const int id = v.userType();
    if (numeric(id) && id != QMetaType::Bool) {
        const double d = v.toDouble();
        if (id == QMetaType::LongLong || id == QMetaType::Int) return QString::number(v.toLongLong());
        if (std::trunc(d) == d && std::abs(d) < 9.2e18) return QString::number(qlonglong(d));
        return QString::number(d, 'g', 17);
    }
    QString text = storedValue(v).toString();
    if (kind != Kind::Text) return text;
    const bool folds = std::any_of(text.cbegin(), text.cend(), [&](QChar c) {
        return (c.unicode() >= u'A' && c.unicode() <= u'Z') || (server && c.unicode() >= 0x80);
    });
    if (!folds) return text;
    if (server) return text.toCaseFolded();
    for (QChar& c : text)
        if (c.unicode() >= u'A' && c.unicode() <= u'Z') c = QChar(c.unicode() + (u'a' - u'A'));
    return text;
}

QString column(qsizetype n)
{
    return QStringLiteral("v.column%1").arg(n + 1);
}

// Whether rows holding their values already are left: only where every field's type is known.
bool leavesUnchanged(const BatchUpdate& u)
{
    return u.leavesUnchanged && !u.addsToFields &&
           std::all_of(u.types.begin() + u.keyFields.size(), u.types.end(),
                       [](const auto& t) { return t.has_value(); });
}

bool comparesAsWritten(const std::optional<FieldType>& t)
{
    return t && (*t == FieldType::Text || *t == FieldType::Memo || *t == FieldType::Date);
}

// On a server, a few hundred rows to a statement. The statement's text is the same for every full
// statement of the batch, made once.
int updateOnServer(Database& db, const BatchUpdate& u, const std::vector<const QVariantList*>& rows)
{
    const qsizetype keys = u.keyFields.size();
    const qsizetype width = keys + u.fields.size();
    const QVariantList& model = *rows.front();
    // The values of a list carry no type on a server: each column's mark says its field's.
    QStringList marks;
    for (qsizetype i = 0; i < width; ++i) {
        const auto& type = u.types[size_t(i)];
        if (u.addsToFields && i >= keys)
            marks << typedMark(0.0); // an amount added, whatever the field's kind
        else
            marks << (type ? fieldMark(*type, model.value(i)) : typedMark(model.value(i)));
    }
    const QString tuple = QLatin1Char('(') + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    QStringList sets, join, differs;
    for (qsizetype f = 0; f < u.fields.size(); ++f) {
        const QString name = Database::quoteName(u.fields[f]);
        if (u.addsToFields)
            sets << QStringLiteral("%1 = COALESCE(COALESCE(t.%1, 0) + %2, t.%1)").arg(name, column(keys + f));
        else
            sets << QStringLiteral("%1 = %2").arg(name, column(keys + f));
        if (leavesUnchanged(u)) {
            differs << QStringLiteral("t.%1%2 IS DISTINCT FROM %3")
                           .arg(name,
                                comparesAsWritten(u.types[size_t(keys + f)])
                                    ? QStringLiteral(" COLLATE \"C\"")
                                    : QString(),
                                column(keys + f));
        }
    }
    for (qsizetype k = 0; k < keys; ++k)
        join << QStringLiteral("t.%1 = %2").arg(Database::quoteName(u.keyFields[k]), column(k));
    // A server plans a join with a list of values as a pass over the whole table, each statement then
    // costing the table's size rather than its rows; the first key's values given again as a list of
    // their own let it find the rows through that key's index.
    const QString first = QStringLiteral("t.") + Database::quoteName(u.keyFields.front());
    const auto textFor = [&](size_t count) {
        QString sql = QStringLiteral("UPDATE %1 AS t SET %2 FROM (VALUES %3) AS v WHERE %4")
                          .arg(u.target, sets.join(QStringLiteral(", ")),
                               QStringList(qsizetype(count), tuple).join(QStringLiteral(", ")),
                               join.join(QStringLiteral(" AND ")));
        if (!differs.isEmpty()) sql += QStringLiteral(" AND (%1)").arg(differs.join(QStringLiteral(" OR ")));
        sql += QStringLiteral(" AND %1 IN (%2)")
                   .arg(first, QStringList(qsizetype(count), marks.front()).join(QStringLiteral(", ")));
        if (!u.condition.isEmpty()) sql += QStringLiteral(" AND (%1)").arg(u.condition);
        return sql;
    };
    const auto per = size_t(rowsPerStatement(int(width) + 1));
    QString full;
    int changed = 0;
    for (size_t from = 0; from < rows.size(); from += per) {
        const size_t count = std::min(rows.size() - from, per);
        if (count == per && full.isEmpty()) full = textFor(count);
        Statement st(db, count == per ? full : textFor(count));
        int mark = 0;
        for (size_t i = 0; i < count; ++i) {
            const QVariantList& row = *rows[from + i];
            for (qsizetype v = 0; v < width; ++v)
                st.bindAt(mark++, row.value(v));
        }
        for (size_t i = 0; i < count; ++i)
            st.bindAt(mark++, rows[from + i]->value(0));
        for (const QVariant& v : u.fixed)
            st.bindAt(mark++, v);
        st.exec();
        changed += st.rowsAffected();
    }
    return changed;
}

// On SQLite one prepared statement, bound by position and run a row. Its values are plain marks, so
// the statement's own checks hold each to its field as a single row's update holds it.
int updateOnSqlite(Database& db, const BatchUpdate& u, const std::vector<const QVariantList*>& rows)
{
    const qsizetype keys = u.keyFields.size();
    QStringList sets, where, differs;
    for (qsizetype f = 0; f < u.fields.size(); ++f) {
        const QString name = Database::quoteName(u.fields[f]);
        if (u.addsToFields)
            sets << QStringLiteral("%1 = COALESCE(COALESCE(%1, 0) + ?, %1)").arg(name);
        else
            sets << name + QStringLiteral(" = ?");
        // Each value is bound again for its own comparison with what the row holds.
        if (leavesUnchanged(u))
            differs << QStringLiteral("%1 IS NOT ?%2")
                           .arg(name, comparesAsWritten(u.types[size_t(keys + f)])
                                          ? QStringLiteral(" COLLATE BINARY")
                                          : QString());
    }
    for (const QString& k : u.keyFields)
        where << Database::quoteName(k) + QStringLiteral(" = ?");
    QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                      .arg(u.target, sets.join(QStringLiteral(", ")), where.join(QStringLiteral(" AND ")));
    if (!differs.isEmpty()) sql += QStringLiteral(" AND (%1)").arg(differs.join(QStringLiteral(" OR ")));
    if (!u.condition.isEmpty()) sql += QStringLiteral(" AND (%1)").arg(u.condition);
    // Prepared once for the job; each row's values are bound straight from the row.
    Shape shape;
    shape.q = prepare(db, sql);
    const Engine& engine = Engine::of(db);
    const qsizetype width = keys + u.fields.size();
    QVarLengthArray<const QVariant*, 64> marks;
    int changed = 0;
    for (const QVariantList* row : rows) {
        marks.clear();
        for (qsizetype v = keys; v < width; ++v)
            marks.push_back(&(*row)[v]);
        for (qsizetype k = 0; k < keys; ++k)
            marks.push_back(&(*row)[k]);
        if (!differs.isEmpty())
            for (qsizetype v = keys; v < width; ++v)
                marks.push_back(&(*row)[v]);
        for (const QVariant& v : u.fixed)
            marks.push_back(&v);
        changed += engine.runShapeInPlace(db, shape, marks).value_or(0);
    }
    return changed;
}

} // namespace

bool holdsNumbers(FieldType type)
{
    const Kind kind = kindOf(type);
    return kind == Kind::Whole || kind == Kind::Number;
}

std::vector<std::optional<FieldType>> fieldTypesOf(Database& db, const QString& table,
                                                   const QStringList& names)
{
    const TextSizes& sizes = textSizes(db, Engine::cacheOf(db), table);
    std::vector<std::optional<FieldType>> out;
    out.reserve(size_t(names.size()));
    for (const QString& n : names) {
        const auto f = sizes.fields.constFind(n.toLower());
        out.push_back(f == sizes.fields.constEnd() ? std::nullopt : std::optional<FieldType>(f->type));
    }
    return out;
}

std::vector<std::optional<FieldType>> sideFieldTypesOf(Database& db, const QString& schemaTable,
                                                       const QStringList& names)
{
    QHash<QString, FieldType> known;
    for (const FieldDef& f : ServerEngine::fieldsOf(db, schemaTable))
        known.insert(f.name.toLower(), f.type);
    return typesFrom(known, names);
}

void typeByFields(Database& db, const std::vector<std::optional<FieldType>>& types,
                  std::vector<QVariantList>& rows)
{
    if (!db.onServer()) return;
    for (size_t c = 0; c < types.size(); ++c) {
        if (!types[c]) continue; // the write names it as unknown
        const Kind kind = kindOf(types[c]);
        for (QVariantList& row : rows)
            if (qsizetype(c) < row.size()) typeValue(kind, row[qsizetype(c)]);
    }
}

std::vector<const QVariantList*> lastOfEachKey(Database& db, const BatchUpdate& u,
                                               const std::vector<QVariantList>& rows)
{
    const bool server = db.onServer();
    const qsizetype keys = u.keyFields.size();
    std::vector<const QVariantList*> last;
    last.reserve(rows.size());
    QHash<QString, size_t> placeOf;
    placeOf.reserve(qsizetype(rows.size()));
    QString key;
    for (const QVariantList& row : rows) {
        key.clear();
        bool empty = false;
        for (qsizetype k = 0; k < keys && !empty; ++k) {
            const QVariant& v = row[k];
            empty = isNullValue(v);
            // Each part led by its length (a key's part is never 65,535 characters long): no text a part
            // holds can make two keys one.
            const QString part = comparedText(v, u.types[size_t(k)], server);
            key += QChar(char16_t(std::min<qsizetype>(part.size(), 0xffff)));
            key += part;
        }
        if (empty) continue;
        if (const auto it = placeOf.constFind(key); it != placeOf.constEnd()) {
            last[*it] = &row;
            continue;
        }
        placeOf.insert(key, last.size());
        last.push_back(&row);
    }
    return last;
}

int runBatchUpdate(Database& db, const BatchUpdate& u, const std::vector<const QVariantList*>& rows)
{
    if (rows.empty() || u.fields.isEmpty() || u.keyFields.isEmpty()) return 0;
    return db.onServer() ? updateOnServer(db, u, rows) : updateOnSqlite(db, u, rows);
}

} // namespace kx::db::detail
