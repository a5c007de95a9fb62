#include "db/db.h"

#include "db/engine_p.h"
#include "db/field_types_p.h"

#include <QSet>

#include <optional>

namespace kx::db {

using namespace detail;

namespace {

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

// A text no longer than its field ("kxs:"), as a server's VARCHAR holds it, so that statements written
// by hand, INSERT ... SELECT and every copy of rows are held too, not only the write helpers' values.
// SQLite's length() counts characters, a number by the characters of its text; a Null passes.
void addTextLengthCheck(const QString& c, const FieldDef& f,
                        const std::function<void(char kind, const QString& condition)>& add)
{
    if (f.type == FieldType::Text)
        add('s', QStringLiteral("length(%1) <= %2").arg(c).arg(f.size > 0 ? f.size : 255));
}

// Physical index names are global in the file; the table name in front keeps them apart.
QString physicalIndexName(const QString& table, const QString& index) { return table + QLatin1Char(':') + index; }

} // namespace

namespace detail {

QString SqliteEngine::declaredType(const FieldDef& f) const
{
    QString t = typeName(f.type);
    if (f.type == FieldType::Text) t += QStringLiteral("(%1)").arg(f.size > 0 ? f.size : 255);
    if (f.type == FieldType::Counter) return t + QStringLiteral(" PRIMARY KEY AUTOINCREMENT");
    if (f.type == FieldType::Text || f.type == FieldType::Memo) t += QStringLiteral(" COLLATE NOCASE");
    if (f.required) t += QStringLiteral(" NOT NULL");
    if (f.stamp == Stamp::DateTime)
        return t + QStringLiteral(" DEFAULT (strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'))");
    if (f.stamp == Stamp::Date) return t + QStringLiteral(" DEFAULT (date('now', 'localtime'))");
    if (!f.defaultValue.isNull()) t += QStringLiteral(" DEFAULT ") + Database::literal(f.defaultValue);
    return t;
}

void SqliteEngine::addColumnChecks(const QString& c, const FieldDef& f,
                                   const std::function<void(char kind, const QString& condition)>& add) const
{
    const auto range = [&](const QString& low, const QString& high) {
        add('r', QStringLiteral("%1 BETWEEN %2 AND %3").arg(c, low, high));
    };
    // SQLite keeps whatever it is given where a column's type cannot take it: the checks see the value
    // after the column's own conversion ("5" is 5 in a number field).
    // Written without function calls where they can be, as every insert runs them (a text or a
    // fraction is never equal to its whole number; a text or a blob sorts above every number, even
    // infinity, which holds all the numbers the column can). A number field's type check names its
    // column once: each naming of a Double column costs a copy and a conversion at every row.
    addTextLengthCheck(c, f, add);
    if (wholeNumberType(f.type)) {
        add('t', QStringLiteral("%1 = CAST(%1 AS INTEGER)").arg(c));
        if (const auto r = wholeRange(f.type)) range(QString::number(r->first), QString::number(r->second));
    } else if (f.type == FieldType::Single || f.type == FieldType::Double || f.type == FieldType::Currency) {
        add('t', QStringLiteral("%1 <= 1e999").arg(c));
        if (f.type == FieldType::Currency) range(QLatin1String(kCurrencyLow), QLatin1String(kCurrencyHigh));
        if (f.type == FieldType::Single) range(QStringLiteral("-3.402823466e38"), QStringLiteral("3.402823466e38"));
    } else if (f.type == FieldType::Date) {
        const QString day = QStringLiteral("[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]");
        const QString time = QStringLiteral("[0-9][0-9]:[0-9][0-9]:[0-9][0-9]");
        add('t', QStringLiteral("%1 IS NULL OR %1 GLOB '%2' OR %1 GLOB '%2 %3' OR %1 GLOB '%3'").arg(c, day, time));
        add('d', calendarDayCondition(c));
    }
}

// A date is a day of the calendar and its time a time of day: a day or time SQLite's date functions
// move on when asked to add nothing ("2026-02-30" is "2026-03-02", "24:00:00" the next day) or cannot
// read at all ("2026-13-45", "0000-00-00") is none. Kept apart from the type check, whose pattern
// looks at the digits only; a time alone, as a time field keeps it, is read as a time.
QString SqliteEngine::calendarDayCondition(const QString& c)
{
    return QStringLiteral("%1 IS NULL OR (substr(%1, 1, 4) > '0000' AND date(%1, '+0 days') IS substr(%1, 1, 10)) OR "
                          "time(%1, '+0 seconds') IS %1")
        .arg(c);
}

QString SqliteEngine::likeCondition(const QString& column, const QString& param) const
{
    return QStringLiteral("UPPER(%1) LIKE UPPER(%2) ESCAPE '\\'").arg(column, param);
}

QString SqliteEngine::inByteOrder(const QString& column) const
{
    return column + QStringLiteral(" COLLATE BINARY");
}

QStringList SqliteEngine::tables(Database& db) const
{
    QStringList out;
    for (const Row& r : db.rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                               "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name")))
        out << r.value(QStringLiteral("name")).toString();
    return out;
}

std::vector<FieldDef> SqliteEngine::fields(Database& db, const QString& table) const
{
    std::vector<FieldDef> out;
    for (const Row& r : db.rows(QStringLiteral("SELECT name, type, dflt_value, \"notnull\", pk "
                                               "FROM pragma_table_info(:t)"),
                                {{QStringLiteral(":t"), table}})) {
        FieldDef f;
        f.name = r.value(QStringLiteral("name")).toString();
        const QString declared = r.value(QStringLiteral("type")).toString();
        f.type = typeFromDeclared(declared.section(QLatin1Char('('), 0, 0).trimmed(),
                                  r.value(QStringLiteral("pk")).toInt() > 0 &&
                                      declared.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0);
        if (f.type == FieldType::Text)
            f.size = declared.section(QLatin1Char('('), 1).section(QLatin1Char(')'), 0, 0).toInt();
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

std::vector<IndexDef> SqliteEngine::indexes(Database& db, const QString& table) const
{
    std::vector<IndexDef> out;
    for (const Row& r : db.rows(QStringLiteral("SELECT name, \"unique\" FROM pragma_index_list(:t)"),
                                {{QStringLiteral(":t"), table}})) {
        IndexDef ix;
        QString name = r.value(QStringLiteral("name")).toString();
        const QString prefix = table + QLatin1Char(':');
        if (name.startsWith(prefix, Qt::CaseInsensitive)) name = name.mid(prefix.size());
        ix.name = name;
        ix.unique = r.value(QStringLiteral("unique")).toInt() != 0;
        ix.primary = name == QLatin1String("PrimaryKey");
        for (const Row& c : db.rows(QStringLiteral("SELECT name FROM pragma_index_info(:i) ORDER BY seqno"),
                                    {{QStringLiteral(":i"), r.value(QStringLiteral("name"))}}))
            ix.fields << c.value(QStringLiteral("name")).toString();
        out.push_back(ix);
    }
    return out;
}

void SqliteEngine::createTable(Database& db, const TableDef& def, const QStringList& columns) const
{
    db.execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(exactName(def.name), columns.join(QStringLiteral(", "))));
    for (const IndexDef& ix : def.indexes) db.createIndex(def.name, ix);
}

namespace
{

// Where the column list of a definition made as this program makes tables ends: column definitions
// only, each starting with its quoted name, no table constraint, no comment, nothing after the list.
// There ALTER TABLE ADD COLUMN writes a column, before the closing parenthesis. Nothing for any other
// definition.
std::optional<qsizetype> plainColumnListEnd(const QString& sql)
{
    if (!sql.startsWith(QLatin1String("CREATE TABLE "), Qt::CaseInsensitive)) return std::nullopt;
    const qsizetype n = sql.size();
    int depth = 0;
    bool itemStarts = false; // the next thing met must be a quoted column name
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[')) {
            if (itemStarts && c != QLatin1Char('"')) return std::nullopt;
            itemStarts = false;
            // A doubled quote closes and opens again: read as two quoted texts in a row.
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            for (++i; i < n && sql[i] != close; ++i) {}
            if (i == n) return std::nullopt;
            continue;
        }
        if ((c == QLatin1Char('-') || c == QLatin1Char('/')) && i + 1 < n &&
            sql[i + 1] == (c == QLatin1Char('-') ? QLatin1Char('-') : QLatin1Char('*')))
            return std::nullopt;
        if (itemStarts) {
            if (c.isSpace()) continue;
            return std::nullopt;
        }
        if (c == QLatin1Char('(')) {
            if (++depth == 1) itemStarts = true;
        } else if (c == QLatin1Char(')')) {
            if (--depth == 0) return i == n - 1 ? std::optional<qsizetype>(i) : std::nullopt;
        } else if (c == QLatin1Char(',') && depth == 1) {
            itemStarts = true;
        }
    }
    return std::nullopt;
}

// A column added to a table with checks makes SQLite read every row and every index of the table
// after it (a quick_check, checks ignored or not), which for the biggest tables takes longer than all
// else a patch does to them. What it could find is a default that breaks the column's checks, which
// the caller tests, or a damaged file. So the column is written into the table's definition as ALTER
// TABLE writes it, the rows left as they are (a row made before reads the column's default, as after
// ALTER TABLE), the schema's version moved on so that every connection reads the definition again,
// and the new definition read back before it is kept. False, with nothing changed, for a table
// without checks (ALTER TABLE is quick there), a definition of another shape, or any failure: ALTER
// TABLE itself then.
bool addedInPlace(Database& db, const QString& table, const QString& column, const std::function<void()>& forgetStatements)
{
    const auto made = db.first(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'table' AND "
                                              "name = :t COLLATE NOCASE"),
                               {{QStringLiteral(":t"), table}});
    if (!made) return false;
    const QString sql = made->value(QStringLiteral("sql")).toString();
    const auto end = plainColumnListEnd(sql);
    if (!end || !sql.contains(QLatin1String(" CHECK "), Qt::CaseInsensitive)) return false;
    const QString name = made->value(QStringLiteral("name")).toString();
    const auto columns = [&] {
        return db.rows(QStringLiteral("SELECT name FROM pragma_table_info(:t)"), {{QStringLiteral(":t"), name}});
    };
    bool added = false;
    try {
        Transaction tx(db);
        const auto before = columns();
        const qlonglong version = db.scalar(QStringLiteral("PRAGMA schema_version")).toLongLong();
        db.execute(QStringLiteral("PRAGMA writable_schema = ON"));
        db.execute(QStringLiteral("UPDATE sqlite_master SET sql = :s WHERE type = 'table' AND name = :t"),
                   {{QStringLiteral(":s"), sql.left(*end) + QStringLiteral(", ") + column + sql.mid(*end)},
                    {QStringLiteral(":t"), name}});
        db.execute(QStringLiteral("PRAGMA schema_version = %1").arg(version + 1));
        db.execute(QStringLiteral("PRAGMA writable_schema = OFF"));
        forgetStatements();
        const auto after = columns();
        if (after.size() == before.size() + 1) {
            tx.commit();
            added = true;
        }
    } catch (const Error&) {
        // Left to ALTER TABLE.
    }
    if (!added) {
        db.execute(QStringLiteral("PRAGMA writable_schema = OFF"));
        forgetStatements();
    }
    return added;
}

} // namespace

void SqliteEngine::addField(Database& db, const QString& table, const FieldDef& field) const
{
    // SQLite adds no key column and no column whose default is an expression to a table.
    if (field.type == FieldType::Counter || field.stamp != Stamp::None) {
        db.addFieldByRebuild(table, field);
        return;
    }
    const QString column = exactName(field.name) + QLatin1Char(' ') + declaredType(field) +
                           Database::columnChecks(table, field, false, false);
    const QString add = QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(Database::quoteName(table), column);
    // A column added to a table with checks makes SQLite test every check of every row already there
    // (about as long as writing the table again, and a patch adds several columns to the biggest
    // tables). The rows' other fields were held to their checks when written; the new column holds
    // its default in every row, or Null, which passes any check. So the default alone is tested here,
    // in a row of one value, and only a default that breaks its checks takes the engine's own way,
    // which refuses it as before.
    QStringList conditions;
    if (!field.defaultValue.isNull())
        for (const auto& [name, condition] : Database::columnCheckList(table, field, false, false))
            conditions << condition;
    if (anyRowBreaks(db,
                     QStringLiteral("(SELECT %1 AS %2)")
                         .arg(Database::literal(field.defaultValue), exactName(field.name)),
                     conditions)) {
        db.execute(add);
        return;
    }
    // A required field without a default is refused by ALTER TABLE.
    if ((!field.required || !field.defaultValue.isNull()) && addedInPlace(db, table, column, [&] { db.forgetStatements(); }))
        return;
    runWithChecksIgnored(db, [&] { db.execute(add); });
}

namespace
{

struct CopiedTable {
    QString name;
    QString definition;
    QHash<QString, Row> columns; // pragma_table_info by lower-case name
};

std::optional<CopiedTable> copiedTable(Database& db, const QString& schema, const QString& table)
{
    const auto made =
        db.first(QStringLiteral("SELECT name, sql FROM %1.sqlite_master WHERE type = 'table' AND "
                                "name = :t COLLATE NOCASE")
                     .arg(schema),
                 {{QStringLiteral(":t"), table}});
    if (!made) return std::nullopt;
    CopiedTable out{
        made->value(QStringLiteral("name")).toString(), made->value(QStringLiteral("sql")).toString(), {}};
    for (const Row& c :
         db.rows(QStringLiteral("SELECT name, type, dflt_value, pk FROM pragma_table_info(:t, :s)"),
                 {{QStringLiteral(":t"), out.name}, {QStringLiteral(":s"), schema}}))
        out.columns.insert(c.value(QStringLiteral("name")).toString().toLower(), c);
    return out;
}

} // namespace

std::optional<QHash<QString, QString>> columnCheckTexts(const QString& definition, const QString& table)
{
    if (definition.contains(QLatin1String(kRowsNotHeld))) return std::nullopt;
    QHash<QString, QString> out;
    const qsizetype n = definition.size();
    QString name; // of the constraint the last words named
    bool named = false;
    qsizetype i = 0;
    // A quoted name or text from its opening quote on, doubled quotes in it taken as one (when kept).
    // Taken as a piece of the definition where it holds none (nearly every one), not a character at a
    // time.
    const auto quoted = [&](QChar quote, bool keep) {
        const qsizetype from = ++i;
        bool doubled = false;
        for (; i < n; ++i) {
            if (definition[i] != quote) continue;
            if (i + 1 < n && definition[i + 1] == quote) {
                doubled = true;
                ++i;
                continue;
            }
            break;
        }
        const qsizetype to = i;
        if (i < n) ++i;
        if (!keep) return QString();
        QString text = definition.mid(from, to - from);
        if (doubled) text.replace(QString(2, quote), QString(quote));
        return text;
    };
    const QString prefix = table + QLatin1Char('.');
    while (i < n) {
        const QChar c = definition[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const bool naming = named && name.isNull();
            const QString text = quoted(c, naming);
            if (naming) name = text;
            continue;
        }
        if (!c.isLetter()) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        while (i < n && (definition[i].isLetterOrNumber() || definition[i] == QLatin1Char('_')))
            ++i;
        const QStringView word = QStringView(definition).mid(start, i - start);
        if (named && name.isNull()) {
            name = word.toString();
            continue;
        }
        if (word.size() == 10 && word.compare(QLatin1String("CONSTRAINT"), Qt::CaseInsensitive) == 0) {
            named = true;
            name = QString();
            continue;
        }
        if (word.size() != 5 || word.compare(QLatin1String("CHECK"), Qt::CaseInsensitive) != 0) {
            named = false;
            continue;
        }
        while (i < n && definition[i].isSpace())
            ++i;
        if (i == n || definition[i] != QLatin1Char('(')) return std::nullopt;
        const qsizetype open = ++i;
        int depth = 1;
        while (i < n && depth > 0) {
            const QChar d = definition[i];
            if (d == QLatin1Char('\'') || d == QLatin1Char('"')) {
                quoted(d, false);
                continue;
            }
            if (d == QLatin1Char('(')) ++depth;
            if (d == QLatin1Char(')')) --depth;
            ++i;
        }
        if (depth > 0) return std::nullopt;
        const QString condition = definition.mid(open, i - 1 - open);
        // kx<kind>:<table>.<field>, as Database::checkName makes it.
        if (!named || name.size() <= 4 + prefix.size() || !name.startsWith(QLatin1String("kx")) ||
            name[3] != QLatin1Char(':') || !QStringLiteral("ntrds").contains(name[2]) ||
            !QStringView(name).mid(4).startsWith(prefix, Qt::CaseInsensitive))
            return std::nullopt;
        out.insert(name.mid(4 + prefix.size()).toLower() + name[2], condition);
        named = false;
    }
    return out;
}

namespace
{

// Whether a column's type check is the one of a whole-number field (addColumnChecks) on the field
// itself: a value it held is a whole number or Null, which the whole-number rounding leaves as it is.
bool holdsWholeNumbers(const QString& condition, const QString& field)
{
    const QLatin1String cast(" = CAST("), end(" AS INTEGER)");
    // "<column> = CAST(<column> AS INTEGER)"
    const qsizetype at = (condition.size() - cast.size() - end.size()) / 2;
    if (at <= 0 || 2 * at + cast.size() + end.size() != condition.size() || !condition.endsWith(end) ||
        QStringView(condition).mid(at, cast.size()) != cast)
        return false;
    const QStringView column = QStringView(condition).left(at);
    if (QStringView(condition).mid(at + cast.size(), at) != column) return false;
    const QStringView name = column.size() > 2 && column.front() == u'"' && column.back() == u'"'
                                 ? column.mid(1, column.size() - 2)
                                 : column;
    return name.compare(field, Qt::CaseInsensitive) == 0;
}

} // namespace

// The copy writes each copied column the value the side table's column of the same declared type
// holds, which passed the same conditions there (the conversion of a column's type leaves a value it
// made as it is); a column the copy does not name takes its default, tested here alone. Anything
// else keeps the checks: a side file of an older version, a field of another type or with other
// checks, a table whose rows were not all held to its checks.
bool SqliteEngine::copyHoldsChecks(Database& db, const QString& alias, const QString& table,
                                   const QStringList& fields, CopyProof& proof) const
{
    // A temporary table of that name would be the one written.
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_temp_master WHERE name = :t COLLATE NOCASE"),
                  {{QStringLiteral(":t"), table}})
            .toInt() > 0)
        return false;
    const auto into = copiedTable(db, QStringLiteral("main"), table);
    const auto from = copiedTable(db, alias, table);
    if (!into || !from) return false;
    const auto intoChecks = columnCheckTexts(into->definition, into->name);
    const auto fromChecks = columnCheckTexts(from->definition, from->name);
    if (!intoChecks || !fromChecks || intoChecks->isEmpty()) return false;
    QSet<QString> copied;
    for (const QString& f : fields)
        copied.insert(f.toLower());
    QStringList defaults, conditions; // of the columns the copy leaves at their defaults
    QSet<QString> defaulted;
    QSet<QString> whole; // copied fields held to the check that each value is a whole number
    for (auto it = intoChecks->cbegin(); it != intoChecks->cend(); ++it) {
        const QString field = it.key().chopped(1);
        const auto column = into->columns.constFind(field);
        if (column == into->columns.constEnd()) return false;
        if (!copied.contains(field)) {
            if (!defaulted.contains(field)) {
                defaulted.insert(field);
                const QVariant dflt = column->value(QStringLiteral("dflt_value"));
                defaults << QStringLiteral("%1 AS %2")
                                .arg(dflt.isNull() ? QStringLiteral("NULL")
                                                   : QStringLiteral("(%1)").arg(dflt.toString()),
                                     exactName(column->value(QStringLiteral("name")).toString()));
            }
            conditions << it.value();
            continue;
        }
        const auto source = from->columns.constFind(field);
        const auto same = fromChecks->constFind(it.key());
        if (source == from->columns.constEnd() || same == fromChecks->constEnd() || *same != it.value() ||
            source->value(QStringLiteral("type"))
                    .toString()
                    .compare(column->value(QStringLiteral("type")).toString(), Qt::CaseInsensitive) != 0)
            return false;
        if (it.key().endsWith(QLatin1Char('t')) && holdsWholeNumbers(it.value(), field)) whole << field;
    }
    if (!conditions.isEmpty() &&
        anyRowBreaks(db, QStringLiteral("(SELECT %1)").arg(defaults.join(QStringLiteral(", "))), conditions))
        return false;
    // Each copied field typed as the field's definition reads (SqliteEngine::fields).
    QSet<QString> amounts;
    bool typed = true;
    for (const QString& field : std::as_const(copied)) {
        const auto column = into->columns.constFind(field);
        if (column == into->columns.constEnd()) {
            typed = false;
            break;
        }
        const QString declared = column->value(QStringLiteral("type")).toString();
        const FieldType type =
            typeFromDeclared(declared.section(QLatin1Char('('), 0, 0).trimmed(),
                             column->value(QStringLiteral("pk")).toInt() > 0 &&
                                 declared.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0);
        if (type == FieldType::Currency)
            amounts.insert(field);
        else if (wholeNumberType(type) && type != FieldType::Counter && !whole.contains(field))
            typed = false;
    }
    proof.whole = whole;
    if (typed) proof.amounts = amounts;
    return true;
}

bool anyRowBreaks(Database& db, const QString& from, const QStringList& conditions)
{
    // In parts, as SQLite limits the depth of an expression.
    for (qsizetype at = 0; at < conditions.size(); at += 50) {
        QStringList broken;
        for (const QString& condition : conditions.mid(at, 50))
            broken << QStringLiteral("NOT (%1)").arg(condition);
        if (db.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE %2)")
                          .arg(from, broken.join(QStringLiteral(" OR "))))
                .toInt() != 0)
            return true;
    }
    return false;
}

void runWithChecksIgnored(Database& db, const std::function<void()>& run)
{
    db.execute(QStringLiteral("PRAGMA ignore_check_constraints = ON"));
    try {
        run();
    } catch (...) {
        db.execute(QStringLiteral("PRAGMA ignore_check_constraints = OFF"));
        throw;
    }
    db.execute(QStringLiteral("PRAGMA ignore_check_constraints = OFF"));
}

void SqliteEngine::createIndex(Database& db, const QString& table, const IndexDef& index) const
{
    QStringList cols;
    for (const QString& c : index.fields) cols << Database::quoteName(c);
    db.execute(QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                   .arg(index.unique || index.primary ? QStringLiteral("UNIQUE ") : QString(),
                        exactName(physicalIndexName(table, index.name)), Database::quoteName(table),
                        cols.join(QStringLiteral(", "))));
}

QString SqliteEngine::tableDefinition(Database& db, const QString& table) const
{
    return db.scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = :t"),
                     {{QStringLiteral(":t"), table}})
        .toString();
}

bool SqliteEngine::hasOutboxTable(Database& db) const
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND "
                                    "name = 'KX_Outbox' COLLATE NOCASE"))
               .toInt() > 0;
}

} // namespace detail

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

} // namespace kx::db
