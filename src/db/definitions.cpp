/*
 * Turns values, names and field definitions into SQL text and passes table, field and index
 * definitions to the connection's engine, which holds what differs between SQLite and a server.
 * Creating a table or adding a field first reads the definitions back through the engine, so that
 * a name already taken is refused before any change is asked for.
 */
#include "db/db.h"

#include "db/engine_p.h"

#include <QSet>

namespace kx::db {

using namespace detail;

QString Database::literal(const QVariant& v)
{
    // Tested before the type, since a null variant may still carry one: a null text gives NULL,
    // not ''.
    if (v.isNull()) return QStringLiteral("NULL");
    switch (v.typeId()) {
    // True is written as -1, so SQL that compares with 1 does not match it.
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double: return v.toString();
    default: {
        QString s = v.toString();
        // A quote inside the text is doubled so that it does not end the literal: O'Neil becomes
        // 'O''Neil'. Dates come this way too, as quoted text.
        s.replace(QLatin1Char('\''), QLatin1String("''"));
        return QLatin1Char('\'') + s + QLatin1Char('\'');
    }
    }
}

QString Database::quoteName(const QString& name)
{
    // Lower case is what PostgreSQL folds unquoted names to, so the quoted name meets the same
    // table or column.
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

// The stamp a read-back default expression is.
Stamp stampOf(const QString& expression)
{
    const QString e = expression.toLower();
    // Also matches PostgreSQL's localtimestamp. The text was lower-cased above, so SQLite's %H is
    // looked for as %h and HH24 as hh24; with neither present the stamp is a date alone.
    if (!e.contains(QLatin1String("localtime"))) return Stamp::None;
    return e.contains(QLatin1String("%h")) || e.contains(QLatin1String("hh24")) ? Stamp::DateTime
                                                                                : Stamp::Date;
}

} // namespace detail

QString Database::declaredType(const FieldDef& f, bool server) { return engineFor(server).declaredType(f); }

QString Database::likeCondition(const QString& column, const QString& param) const
{
    return m_engine->likeCondition(column, param);
}

QString Database::orderedAlike(const QString& column, FieldType type) const
{
    // Nulls first (SQLite's place for them; a server's is last), then the values; a text by its bytes,
    // where a server's case-blind collation would order punctuation and letters in its own way.
    const bool text = type == FieldType::Text || type == FieldType::Memo;
    // The result is two sort keys, so a DESC written after it turns only the second and leaves
    // nulls first.
    return QStringLiteral("CASE WHEN %1 IS NULL THEN 0 ELSE 1 END, ").arg(column) +
           (text ? m_engine->inByteOrder(column) : column);
}

QStringList Database::tables() { return m_engine->tables(*this); }

// Case counts here, unlike in fields and createTable: with a table Orders, "orders" is not found
// here but is taken there.
bool Database::hasTable(const QString& exactName) { return tables().contains(exactName, Qt::CaseSensitive); }

std::vector<FieldDef> Database::fields(const QString& table)
{
    if (!tables().contains(table, Qt::CaseInsensitive))
        throw Error(err::TableMissing,
                    QStringLiteral("The database engine cannot find the input table or query '%1'.").arg(table));
    return m_engine->fields(*this, table);
}

std::vector<IndexDef> Database::indexes(const QString& table) { return m_engine->indexes(*this, table); }

void Database::createTable(const TableDef& def)
{
    if (tables().contains(def.name, Qt::CaseInsensitive))
        throw Error(3010, QStringLiteral("Table '%1' already exists.").arg(def.name));
    const bool server = onServer();
    // Held in lower case, because an index may spell a field differently from its definition.
    QSet<QString> keys;
    // An index named so is the primary key, as the definitions read back.
    for (const IndexDef& ix : def.indexes)
        if (ix.primary || ix.name == QLatin1String("PrimaryKey"))
            for (const QString& f : ix.fields) keys.insert(f.toLower());
    QStringList cols;
    for (const FieldDef& f : def.fields)
        cols << m_engine->columnName(f.name) + QLatin1Char(' ') + m_engine->declaredType(f) +
                    columnChecks(def.name, f, keys.contains(f.name.toLower()), server);
    m_engine->createTable(*this, def, cols);
}

void Database::addField(const QString& table, const FieldDef& field)
{
    // A missing table is refused here too, as fields throws for it.
    for (const FieldDef& f : fields(table))
        if (f.name.compare(field.name, Qt::CaseInsensitive) == 0)
            throw Error(err::FieldExists,
                        QStringLiteral("Field '%1' already exists in table '%2'.").arg(field.name, table));
    m_engine->addField(*this, table, field);
}

void Database::createIndex(const QString& table, const IndexDef& index)
{
    m_engine->createIndex(*this, table, index);
}

} // namespace kx::db
