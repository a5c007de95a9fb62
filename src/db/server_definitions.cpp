/*
 * Translates table, field and index definitions into PostgreSQL statements and reads them back
 * from the server's catalog. The two directions have to agree: the writing side puts spelling and
 * type word into comments, and the reading side takes them from there, falling back to the
 * physical name and column type where a comment does not help. The free functions build or parse
 * single pieces, and the ServerEngine methods combine them into statements sent through runDirect
 * or into catalog queries. Names, comments and defaults are quoted by Database::quoteName and
 * Database::literal before they enter the SQL text.
 */
#include "db/db.h"

#include "db/connection_p.h"
#include "db/engine_p.h"
#include "db/field_types_p.h"

#include <QHash>

#include <algorithm>

namespace kx::db {

using namespace detail;

// On a server, names are kept in lower case and their spelling as created in the comments of the
// table, column or index (a column's comment also carries its field type, which the column types
// alone cannot tell: Yes/No, Byte and Integer are all SMALLINT there).
namespace {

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
        // The longest value is a date with a time: 10 characters, a space and 8 more make 19, as
        // in '2024-01-31 10:20:30'.
        return QStringLiteral("VARCHAR(19)");
    case FieldType::Counter:
        return QStringLiteral("INTEGER");
    case FieldType::BigInt:
        return QStringLiteral("BIGINT");
    }
    return QStringLiteral("TEXT");
}

// The default expression of a stamped date field: the server's local time as ISO text.
QString serverStamp(Stamp stamp)
{
    return stamp == Stamp::DateTime ? QStringLiteral("to_char(LOCALTIMESTAMP, 'YYYY-MM-DD HH24:MI:SS')")
                                    : QStringLiteral("to_char(LOCALTIMESTAMP, 'YYYY-MM-DD')");
}

// Takes the part of the comment before the first '|', but only if it is the physical name in
// another case. For the column custname, a comment starting 'CustName|' gives CustName, while a
// comment reading 'Name of the customer' is ignored and custname is returned, so the result still
// finds the column.
QString spelled(const QString& physical, const QString& comment)
{
    const QString name = comment.section(QLatin1Char('|'), 0, 0);
    return name.toLower() == physical ? name : physical;
}

// Index names are one name space per schema there, 63 bytes at most.
QString serverIndexName(const QString& table, const QString& index)
{
    // The table goes in front because two tables may each have an index of the same name: ByDate
    // on Orders becomes orders:bydate.
    const QString name = (table + QLatin1Char(':') + index).toLower();
    if (name.toUtf8().size() <= 63) return name;
    // 50 characters, an underscore and 8 hex digits make 59. The hash is taken over the whole
    // lower-case name, so long names that share their first 50 characters still get different
    // endings unless their hashes meet.
    return name.left(50) + QStringLiteral("_%1").arg(hash32(name), 8, 16, QLatin1Char('0'));
}

// Finds the field type from the word after the '|' in the comment, and from the column's own type
// only when that word is not known. size is written for character columns alone and otherwise
// keeps the caller's value.
FieldType serverType(const QString& formatted, const QString& comment, bool identity, int& size)
{
    const QString word = comment.section(QLatin1Char('|'), 1, 1);
    // The position of a word in kTypeWords is the number of its FieldType. Reordering one without
    // the other would make comments already stored read as different types.
    for (int i = 0; i < static_cast<int>(std::size(detail::kTypeWords)); ++i)
        if (word == QLatin1String(detail::kTypeWords[i])) {
            const auto t = static_cast<FieldType>(i);
            if (t == FieldType::Text)
                size = formatted.section(QLatin1Char('('), 1).section(QLatin1Char(')'), 0, 0).toInt();
            return t;
        }
    if (identity) return FieldType::Counter;
    if (formatted.startsWith(QLatin1String("character varying"))) {
        // From 'character varying(40)' the two cuts leave '40'. Without a length they leave an
        // empty text, which toInt turns into 0, and the column counts as a Memo.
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
        // Reads up to the closing quote; two quotes in a row stand for one in the value, so
        // 'it''s'::character varying gives it's.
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
        // The cast decides whether quoted digits are a number: '-1'::integer gives the number -1,
        // but '007'::character varying stays the text 007 and keeps its zeros.
        if (number && !type.contains(QLatin1String("char")) && type != QLatin1String("text")) return n;
        return out;
    }
    const QString bare = expr.section(QLatin1String("::"), 0, 0);
    // A NULL default comes back as an invalid QVariant, the same as a column without a default.
    if (bare.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0) return {};
    bool number = false;
    const qlonglong n = bare.toLongLong(&number);
    if (number) return n;
    const double d = bare.toDouble(&number);
    // An expression that is not a number, such as a function call, is returned as its own text up
    // to the first '::'.
    return number ? QVariant(d) : QVariant(bare);
}

// Starts with the semicolon, so it can only follow another statement in the same text.
QString commentOn(const QString& what, const QString& object, const QString& text)
{
    return QStringLiteral("; COMMENT ON %1 %2 IS %3").arg(what, object, Database::literal(text));
}

// A primary index is written as a plain UNIQUE index, not as a PRIMARY KEY constraint; indexes()
// later knows it by the name PrimaryKey kept in the comment.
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

// Writes the 'name|type word' form that spelled and serverType take apart again. A field added
// without it would come back in lower case, and a Yes/No or Byte field as an Integer.
QString serverColumnComments(const QString& table, const std::vector<FieldDef>& fields)
{
    QString out;
    for (const FieldDef& f : fields)
        out += commentOn(QStringLiteral("COLUMN"),
                         Database::quoteName(table) + QLatin1Char('.') + Database::quoteName(f.name),
                         f.name + QLatin1Char('|') + QLatin1String(detail::kTypeWords[static_cast<int>(f.type)]));
    return out;
}

} // namespace

// Names the schema outright, so a catalog lookup with it does not depend on the session's search
// path.
QString Database::qualified(const QString& table)
{
    return quoteName(m_schema) + QLatin1Char('.') + quoteName(table);
}

namespace detail {

// Builds the text after the column name. The order of the tests matters: a Counter returns before
// collation, NOT NULL and defaults are reached, and a stamp returns before defaultValue, so a
// field with both gets the stamp. A Text field without a size becomes VARCHAR(255).
QString ServerEngine::declaredType(const FieldDef& f) const
{
    QString t = serverTypeName(f.type);
    if (f.type == FieldType::Text) t += QStringLiteral("(%1)").arg(f.size > 0 ? f.size : 255);
    if (f.type == FieldType::Counter) return t + QStringLiteral(" GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY");
    // openOnServer creates this collation along with the schema; in a schema without it the
    // declaration fails.
    if (f.type == FieldType::Text || f.type == FieldType::Memo) t += QStringLiteral(" COLLATE kx_nocase");
    // ISO dates compare as they are written.
    if (f.type == FieldType::Date) t += QStringLiteral(" COLLATE \"C\"");
    if (f.required) t += QStringLiteral(" NOT NULL");
    if (f.stamp != Stamp::None) return t + QStringLiteral(" DEFAULT ") + serverStamp(f.stamp);
    if (!f.defaultValue.isNull()) t += QStringLiteral(" DEFAULT ") + Database::literal(f.defaultValue);
    return t;
}

// Hands each condition to add with a letter for its kind: 'r' for a range, 't' for the shape of a
// date text, 'd' for the calendar. A Null passes them, since a CHECK refuses a row only when its
// condition is false. Byte needs its range because SMALLINT would also take -1 or 300.
void ServerEngine::addColumnChecks(const QString& c, const FieldDef& f,
                                   const std::function<void(char kind, const QString& condition)>& add) const
{
    const auto range = [&](const QString& low, const QString& high) {
        add('r', QStringLiteral("%1 BETWEEN %2 AND %3").arg(c, low, high));
    };
    // The server's column types refuse other values and whole numbers beyond them themselves.
    if (f.type == FieldType::Byte) range(QStringLiteral("0"), QStringLiteral("255"));
    if (f.type == FieldType::Currency) range(QLatin1String(kCurrencyLow), QLatin1String(kCurrencyHigh));
    if (f.type == FieldType::Date) {
        // Accepts a date, a date with a time, or a time alone, by shape only: 2024-02-31 passes
        // here and is refused by the 'd' condition.
        add('t', c + QStringLiteral(" ~ '^([0-9]{4}-[0-9]{2}-[0-9]{2}( [0-9]{2}:[0-9]{2}:[0-9]{2})?"
                                    "|[0-9]{2}:[0-9]{2}:[0-9]{2})$'"));
        add('d', calendarDayCondition(c));
    }
}

// A date is a day of the calendar (no year 0, a month 01 to 12, a day up to the month's last, 29
// February in leap years only) and its time a time of day; a time alone is read as a time. Written
// with text comparisons alone, so that no value makes the check fail with an error of its own: the
// year is read as a number only once it is four digits.
QString ServerEngine::calendarDayCondition(const QString& c)
{
    // Two-digit parts compare as text in the same order as numbers. For 1900-02-29 the year
    // divides by 4 and by 100 but not by 400, so the last day is '28' and the date is refused; for
    // 2000-02-29 it is '29' and the date passes. The time starts at character 12, after the space,
    // and a length of 10 means there is none. That each part is made of digits is left to the 't'
    // condition.
    const QString time = QStringLiteral("'^([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9]$'");
    return QStringLiteral(
               "%1 IS NULL OR CASE WHEN %1 ~ '^[0-9]{4}-' THEN substr(%1, 1, 4) <> '0000' AND "
               "substr(%1, 6, 2) BETWEEN '01' AND '12' AND substr(%1, 9, 2) BETWEEN '01' AND CASE "
               "WHEN substr(%1, 6, 2) IN ('04', '06', '09', '11') THEN '30' WHEN substr(%1, 6, 2) <> '02' THEN '31' "
               "WHEN substr(%1, 1, 4)::integer % 4 = 0 AND (substr(%1, 1, 4)::integer % 100 <> 0 OR "
               "substr(%1, 1, 4)::integer % 400 = 0) THEN '29' ELSE '28' END AND "
               "(length(%1) = 10 OR substr(%1, 12) ~ %2) ELSE %1 !~ '^[0-9]{2}:' OR %1 ~ %2 END")
        .arg(c, time);
}

QString ServerEngine::likeCondition(const QString& column, const QString& param) const
{
    // The column leaves kx_nocase for "C" because a server may refuse LIKE under a
    // nondeterministic collation; UPPER on both sides brings back the disregard for case. The
    // escape sign reaches the server as a single backslash, which is a whole literal there because
    // connectTo turns standard_conforming_strings on.
    return QStringLiteral("UPPER(%1 COLLATE \"C\") LIKE UPPER(%2) ESCAPE '\\'").arg(column, param);
}

// Under kx_nocase 'abc' and 'ABC' are equal; in byte order they differ, and 'Z' sorts before 'a'.
QString ServerEngine::inByteOrder(const QString& column) const
{
    return column + QStringLiteral(" COLLATE \"C\"");
}

QStringList ServerEngine::tables(Database& db) const
{
    QStringList out;
    // Kinds 'r' and 'p' are ordinary and partitioned tables, so views and indexes stay out.
    // to_regnamespace gives Null for a schema that does not exist, which leaves the list empty
    // instead of raising an error.
    for (const Row& r :
         db.rows(QStringLiteral("SELECT c.relname AS name, obj_description(c.oid, 'pg_class') AS note "
                                "FROM pg_catalog.pg_class c WHERE c.relkind IN ('r', 'p') "
                                "AND c.relnamespace = to_regnamespace(:s)"),
                 {{QStringLiteral(":s"), db.m_schema}}))
        out << spelled(r.value(QStringLiteral("name")).toString(), r.value(QStringLiteral("note")).toString());
    // Sorted here because the names now carry their created spelling, which can order differently
    // from the lower-case names on the server.
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<FieldDef> ServerEngine::fields(Database& db, const QString& table) const
{
    return fieldsOf(db, db.qualified(table));
}

// Returns the fields in column order. A table that does not exist gives an empty list, since
// to_regclass yields Null for it. System columns have numbers below 1, and dropped columns keep a
// catalog row, so both are filtered out.
std::vector<FieldDef> ServerEngine::fieldsOf(Database& db, const QString& qualifiedTable)
{
    std::vector<FieldDef> out;
    for (const Row& r : db.rows(
             QStringLiteral(
                 "SELECT a.attname AS name, format_type(a.atttypid, a.atttypmod) AS type, a.attnotnull AS "
                 "required, "
                 "pg_get_expr(d.adbin, d.adrelid) AS dflt, col_description(a.attrelid, a.attnum) AS note, "
                 "a.attidentity AS ident FROM pg_catalog.pg_attribute a LEFT JOIN pg_catalog.pg_attrdef d "
                 "ON d.adrelid = a.attrelid AND d.adnum = a.attnum WHERE a.attrelid = to_regclass(:t) "
                 "AND a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attnum"),
             {{QStringLiteral(":t"), qualifiedTable}})) {
        FieldDef f;
        const QString note = r.value(QStringLiteral("note")).toString();
        f.name = spelled(r.value(QStringLiteral("name")).toString(), note);
        const bool identity = !r.value(QStringLiteral("ident")).toString().trimmed().isEmpty();
        f.type = serverType(r.value(QStringLiteral("type")).toString(), note, identity, f.size);
        // The server marks an identity column NOT NULL by itself; this is not reported as the
        // field being required.
        f.required = r.value(QStringLiteral("required")).toBool() && !identity;
        const QString dflt = r.value(QStringLiteral("dflt")).toString();
        f.stamp = stampOf(dflt);
        // The stamp is looked for first: otherwise serverDefault would return its to_char
        // expression as if it were an ordinary text default.
        if (!identity && f.stamp == Stamp::None) f.defaultValue = serverDefault(dflt);
        out.push_back(f);
    }
    return out;
}

std::vector<IndexDef> ServerEngine::indexes(Database& db, const QString& table) const
{
    std::vector<IndexDef> out;
    QHash<QString, QString> names; // physical column name -> as created
    for (const FieldDef& f : db.fields(table))
        names.insert(f.name.toLower(), f.name);
    for (const Row& r :
         db.rows(QStringLiteral("SELECT i.relname AS name, x.indisunique AS uniq, obj_description(i.oid, "
                                "'pg_class') AS note, x.indexrelid AS id, x.indnatts AS n FROM "
                                "pg_catalog.pg_index x JOIN pg_catalog.pg_class i ON i.oid = x.indexrelid "
                                "WHERE x.indrelid = to_regclass(:t) ORDER BY i.relname"),
                 {{QStringLiteral(":t"), db.qualified(table)}})) {
        IndexDef ix;
        const QString physical = r.value(QStringLiteral("name")).toString();
        const QString note = r.value(QStringLiteral("note")).toString();
        // Without a comment the part after the colon serves, so orders:bydate gives bydate. A name
        // without a colon, such as the orders_pkey the server makes for a Counter's primary key,
        // leaves nothing there and is used whole by the next line.
        ix.name = note.isEmpty() ? physical.section(QLatin1Char(':'), 1) : note;
        if (ix.name.isEmpty()) ix.name = physical;
        ix.unique = r.value(QStringLiteral("uniq")).toBool();
        ix.primary = ix.name == QLatin1String("PrimaryKey");
        // pg_get_indexdef counts an index's columns from 1; given 0 it would return the whole
        // CREATE INDEX statement.
        for (int k = 1; k <= r.value(QStringLiteral("n")).toInt(); ++k) {
            QString c =
                db.scalar(QStringLiteral("SELECT pg_get_indexdef(CAST(:i AS oid), CAST(:k AS integer), true)"),
                          {{QStringLiteral(":i"), r.value(QStringLiteral("id"))}, {QStringLiteral(":k"), k}})
                    .toString();
            // The server puts names that need it in double quotes; they come off so that the name
            // matches the keys of names.
            if (c.startsWith(QLatin1Char('"'))) c = c.mid(1, c.size() - 2);
            ix.fields << names.value(c, c);
        }
        out.push_back(ix);
    }
    return out;
}

void ServerEngine::createTable(Database& db, const TableDef& def, const QStringList& columns) const
{
    // One round trip for the table, its comments and its indexes.
    const QString table = Database::quoteName(def.name);
    // The table has to come first in the text, as the comments and indexes after it refer to it.
    // columns holds finished declarations, while def.fields is used here only for the comments.
    QString sql = QStringLiteral("CREATE TABLE %1 (%2)").arg(table, columns.join(QStringLiteral(", "))) +
                  commentOn(QStringLiteral("TABLE"), table, def.name) + serverColumnComments(def.name, def.fields);
    for (const IndexDef& ix : def.indexes)
        sql += QStringLiteral("; ") + serverIndexText(def.name, ix);
    db.runDirect(sql);
}

void ServerEngine::addField(Database& db, const QString& table, const FieldDef& field) const
{
    // A stamp goes on after the column is there, so the rows already there stay empty.
    FieldDef plain = field;
    // Only the stamp is taken off. An ordinary default stays in the declaration, and the server
    // fills it into the rows already there.
    plain.stamp = Stamp::None;
    db.runDirect(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3%4")
                     .arg(Database::quoteName(table), Database::quoteName(field.name), declaredType(plain),
                          Database::columnChecks(table, field, false, true)) +
                 serverColumnComments(table, {field}));
    if (field.stamp != Stamp::None)
        db.runDirect(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 SET DEFAULT %3")
                         .arg(Database::quoteName(table), Database::quoteName(field.name), serverStamp(field.stamp)));
}

// The index is built first. For a key, each field's check list is then searched for the constraint
// whose name begins with kxn:, and that one alone is added. Dropping it first lets the method run
// for a field that already has the constraint, and NOT VALID still holds later inserts and updates
// to it.
void ServerEngine::createIndex(Database& db, const QString& table, const IndexDef& index) const
{
    db.runDirect(serverIndexText(table, index));
    // The key's fields refuse Nulls from now on (rows already there are not read: the validation
    // lists those that break it). SQLite takes no check without the table made again: its write
    // helpers hold the key until then.
    if (index.primary || index.name == QLatin1String("PrimaryKey"))
        for (const QString& field : index.fields)
            for (const auto& [name, condition] :
                 Database::columnCheckList(table, FieldDef{field, FieldType::Text, 0, {}}, true, true))
                if (name.startsWith(QLatin1String("\"kxn:")))
                    db.runDirect(QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT IF EXISTS %2; ALTER TABLE %1 ADD "
                                                "CONSTRAINT %2 CHECK (%3) NOT VALID")
                                     .arg(Database::quoteName(table), name, condition));
}

// current_schema() is the schema connectTo put on the search path. If that schema does not exist
// it is Null, nothing matches, and the answer is false.
bool ServerEngine::hasOutboxTable(Database& db) const
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_catalog.pg_tables WHERE schemaname = "
                                    "current_schema() AND tablename = 'kx_outbox'"))
               .toInt() > 0;
}

} // namespace detail

} // namespace kx::db
