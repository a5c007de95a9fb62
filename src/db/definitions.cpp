#include "db/db.h"

#include "db/connection_p.h"
#include "db/field_types_p.h"
#include "db/statements_p.h"

#include <QHash>
#include <QSet>

#include <algorithm>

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

QString Database::literal(const QVariant& v) { return sqlLiteral(v); }

QString Database::quoteName(const QString& name)
{
    QString n = name.toLower();
    if (n.contains(QLatin1Char('"'))) n.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

namespace detail {

// Names as given, for SQLite's definitions, which keep them as written.
QString exactName(const QString& name)
{
    QString n = name;
    n.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

} // namespace detail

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

QString Database::likeCondition(const QString& column, const QString& param) const
{
    if (onServer())
        return QStringLiteral("UPPER(%1 COLLATE \"C\") LIKE UPPER(%2) ESCAPE '\\'").arg(column, param);
    return QStringLiteral("UPPER(%1) LIKE UPPER(%2) ESCAPE '\\'").arg(column, param);
}

// On a server, names are kept in lower case and their spelling as created in the comments of the
// table, column or index (a column's comment also carries its field type, which the column types
// alone cannot tell: Yes/No, Byte and Integer are all SMALLINT there).

namespace {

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
    for (int i = 0; i < static_cast<int>(std::size(detail::kTypeWords)); ++i)
        if (word == QLatin1String(detail::kTypeWords[i])) {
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

namespace {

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
                         f.name + QLatin1Char('|') + QLatin1String(detail::kTypeWords[static_cast<int>(f.type)]));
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

} // namespace kx::db
