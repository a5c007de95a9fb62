/*
 * Turns a report definition, a further selection and the chosen sorts into the SQL that reads the
 * rows and the SQL that counts them. Schema checks the tables against the database, then resolves
 * field references to the database's spelling and type. Resolved fields collect in q.columns
 * without duplicates, first the definition's fields, then groups, then sorts; the position there
 * gives the alias c0, c1 and so on, and is what indexOf returns. Joins and selections add
 * conditions and parameters but no columns. The select list and GROUP BY are written last, once
 * the columns are complete.
 */
#include "reportengine/report_query.h"

#include "platform/error.h"

#include <map>

namespace kx::report {

namespace {

// Ignores case, but includes the aggregate, so a field and its sum are two columns. buildQuery and
// indexOf have to share this key for a selected column to be found again.
QString key(const QString& table, const QString& field, Aggregate a)
{
    return (table + QLatin1Char('.') + field).toLower() + QLatin1Char('/') + QString::number(static_cast<int>(a));
}

// The same text serves in SELECT, GROUP BY and ORDER BY, so the expressions match.
QString sqlName(const ResolvedField& f)
{
    const QString name = db::Database::quoteName(f.table) + QLatin1Char('.') + db::Database::quoteName(f.field);
    if (f.aggregate == Aggregate::None) return name;
    return aggregateName(f.aggregate).toUpper() + QLatin1Char('(') + name + QLatin1Char(')');
}

// The database's tables and fields, read once per run.
class Schema
{
public:
    // Holds db and def by reference, so both must outlive it.
    Schema(db::Database& db, const Definition& def) : m_db(db), m_def(def)
    {
        // Must be filled before the loop, because realTable searches it.
        m_all = db.tables();
        for (const QString& t : def.tables()) {
            // The report's own table may be read under another name.
            const QString real =
                realTable(t == def.table && !def.tableSource.isEmpty() ? def.tableSource : t);
            // The maps hold one entry per lower-case name, so a table joined to itself cannot be
            // told apart and is refused.
            if (m_report.count(t.toLower()))
                throw Error(err::ReportDefinition,
                            QStringLiteral("The report definition %1 reads the table %2 twice.")
                                .arg(def.fileName, t));
            // A table read under another name is named by that name in the query too.
            m_report[t.toLower()] = real == t || t != def.table ? real : t;
            // With Orders read from OrdersView, m_report maps orders to Orders for use in the
            // query, and m_real maps it to OrdersView, where the fields are looked up. Both maps
            // get the same keys, which resolve relies on.
            m_real[t.toLower()] = real;
        }
    }

    // A field of one of the report's tables; throws with a description of what is missing.
    ResolvedField resolve(const FieldRef& f, int tableMissing, int fieldMissing)
    {
        const auto t = m_report.find(f.table.toLower());
        if (t == m_report.end()) {
            // Tells a table that exists but is not part of this report from one the database
            // lacks.
            const bool known = m_all.contains(f.table, Qt::CaseInsensitive);
            throw Error(
                tableMissing,
                known
                    ? QStringLiteral("the report %1 does not read the table %2").arg(m_def.fileName, f.table)
                    : QStringLiteral("the database has no table %1").arg(f.table));
        }
        // Fields are read at a table's first use and kept for later references; an empty list
        // counts as not read yet.
        auto& fields = m_fields[t->first];
        if (fields.empty()) fields = m_db.fields(m_real.at(t->first));
        // The result takes the database's spelling of the field. A count is Long whatever the
        // field holds, while other aggregates keep the field's type.
        for (const db::FieldDef& fd : fields)
            if (fd.name.compare(f.field, Qt::CaseInsensitive) == 0)
                return ResolvedField{t->second, fd.name,
                                     f.aggregate == Aggregate::Count ? db::FieldType::Long : fd.type,
                                     f.aggregate};
        throw Error(fieldMissing, QStringLiteral("the table %1 has no field %2").arg(t->second, f.field));
    }

    // A field the definition names; failures carry the engine's numbers for a missing table or field.
    ResolvedField definitionField(const FieldRef& f)
    {
        try {
            return resolve(f, err::TableMissing, err::ItemNotFound);
        } catch (const Error& e) {
            // The number is passed on unchanged, so callers can still tell a missing table from a
            // missing field.
            throw Error(e.number(),
                        QStringLiteral("Report %1: %2 (%3).").arg(m_def.fileName, e.description(), f.text()));
        }
    }

    QString realTable(const QString& name) const
    {
        for (const QString& t : m_all)
            if (t.compare(name, Qt::CaseInsensitive) == 0) return t;
        throw Error(err::TableMissing,
                    QStringLiteral("Report %1: the database has no table %2.").arg(m_def.fileName, name));
    }

private:
    db::Database& m_db;
    const Definition& m_def;
    QStringList m_all;
    std::map<QString, QString> m_report; // lower-case name -> the name the query uses
    std::map<QString, QString> m_real;   // lower-case name -> the table read
    std::map<QString, std::vector<db::FieldDef>> m_fields;
};

} // namespace

// Gives -1 for a field that was not selected.
int Query::indexOf(const FieldRef& f) const
{
    const QString k = key(f.table, f.field, f.aggregate);
    for (size_t i = 0; i < columns.size(); ++i)
        if (key(columns[i].table, columns[i].field, columns[i].aggregate) == k) return static_cast<int>(i);
    return -1;
}

Query buildQuery(db::Database& db, const Definition& def, const Formula& selection,
                 const std::vector<SortField>& sorts, const FormulaValues& formulas)
{
    Schema schema(db, def);
    Query q;
    std::map<QString, int> selected;
    // Adds a column at its first appearance and returns its SQL either way. Sorting through it
    // puts each sort field in the select list as well, which SELECT DISTINCT requires of ORDER BY
    // in standard SQL.
    auto select = [&](const ResolvedField& r) {
        const QString k = key(r.table, r.field, r.aggregate);
        if (!selected.count(k)) {
            selected[k] = static_cast<int>(q.columns.size());
            q.columns.push_back(r);
        }
        return sqlName(r);
    };

    for (const FieldRef& f : def.fields())
        select(schema.definitionField(f));

    QStringList order;
    // Groups lead the ORDER BY, which keeps the rows of a group together; the sorts then order the
    // rows within it.
    for (const Group& g : def.groups)
        order << select(schema.definitionField(g.field));
    // Sorts on computed formulas are the document's: it sorts the rows once they are computed.
    if (!sorts.empty()) {
        // Sorts passed in replace the definition's entirely, even if all of them are on formulas
        // and add nothing to ORDER BY.
        for (const SortField& s : sorts) {
            if (!s.formula.isEmpty()) continue;
            ResolvedField r;
            try {
                r = schema.resolve(s.field, err::ReportFormula, err::ReportFormula);
            } catch (const Error& e) {
                throw Error(err::ReportFormula,
                            QStringLiteral("Error in sort field %1%2: %3")
                                .arg(s.descending ? QStringLiteral("-") : QStringLiteral("+"), s.field.text(),
                                     e.description()));
            }
            order << select(r) + (s.descending ? QStringLiteral(" DESC") : QString());
        }
    } else {
        for (const SortField& s : def.sorts)
            if (s.formula.isEmpty())
                order << select(schema.definitionField(s.field)) +
                             (s.descending ? QStringLiteral(" DESC") : QString());
    }

    QString from =
        db::Database::quoteName(schema.realTable(def.tableSource.isEmpty() ? def.table : def.tableSource));
    if (!def.tableSource.isEmpty()) from += QStringLiteral(" AS ") + db::Database::quoteName(def.table);
    for (size_t n = 0; n < def.joins.size(); ++n) {
        const Join& j = def.joins[n];
        // The fields of a join are the definition's own: a missing one fails with the engine's number.
        for (const FieldRef& f : j.on.fields())
            schema.definitionField(f);
        // Join parameters enter q.params before those of WHERE, in the order in which the
        // conditions stand in the statement.
        const SqlFilter on = j.on.toSql([&](const FieldRef& f) { return schema.definitionField(f); }, formulas,
                                        QStringLiteral("j%1_").arg(n), db.onServer(), def.rowFormulas);
        q.params.insert(q.params.end(), on.params.begin(), on.params.end());
        from += QStringLiteral(" %1 JOIN %2 ON %3")
                    .arg(j.left ? QStringLiteral("LEFT") : QStringLiteral("INNER"),
                         db::Database::quoteName(schema.realTable(j.table)), on.sql);
    }

    // Resolves without select, so a field used just to filter adds no column and does not split
    // the groups of a report that sums.
    auto formulaField = [&](const FieldRef& f) {
        return schema.resolve(f, err::ReportFormula, err::ReportFormula);
    };
    QStringList where;
    for (const SqlFilter& f :
         {def.selection.toSql(formulaField, formulas, QStringLiteral("d"), db.onServer(), def.rowFormulas),
          selection.toSql(formulaField, formulas, QStringLiteral("s"), db.onServer(), def.rowFormulas)}) {
        // An empty selection is left out. The brackets keep an OR inside one selection from
        // reaching into the other when AND joins them.
        if (f.sql.isEmpty()) continue;
        where << QLatin1Char('(') + f.sql + QLatin1Char(')');
        q.params.insert(q.params.end(), f.params.begin(), f.params.end());
    }

    QStringList list;
    // Two tables may both have a field of the same name; the alias keeps the columns distinct, as
    // the count query needs when it wraps this list in a subquery.
    for (size_t i = 0; i < q.columns.size(); ++i)
        list << sqlName(q.columns[i]) + QStringLiteral(" AS ") +
                    db::Database::quoteName(QStringLiteral("c%1").arg(i));
    // A report that names no field still needs something to select.
    if (list.isEmpty()) list << QStringLiteral("1");
    QString whereSql =
        where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    // A report that sums up its rows groups them by every field it reads as it stands.
    QStringList groupBy;
    bool sums = false;
    for (const ResolvedField& c : q.columns)
        if (c.aggregate == Aggregate::None)
            groupBy << sqlName(c);
        else
            sums = true;
    // Region with a sum of amounts is grouped by region; sums alone get no GROUP BY and give a
    // single row.
    if (sums && !groupBy.isEmpty()) whereSql += QStringLiteral(" GROUP BY ") + groupBy.join(QStringLiteral(", "));
    // Grouped rows already differ in the fields they are grouped by, all of which are selected, so
    // DISTINCT would change nothing.
    const QString distinct = def.distinct && !sums ? QStringLiteral("DISTINCT ") : QString();
    const QString statement =
        QStringLiteral("SELECT %1%2 FROM %3%4").arg(distinct, list.join(QStringLiteral(", ")), from, whereSql);
    q.sql = statement;
    if (!order.isEmpty()) q.sql += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
    // DISTINCT, GROUP BY and sums change the number of rows, so the finished statement is counted
    // as a subquery; otherwise the rows are counted directly. Both forms leave out ORDER BY, which
    // does not affect a count, and keep the conditions that q.params belongs to.
    q.countSql = sums || !distinct.isEmpty()
                     ? QStringLiteral("SELECT COUNT(*) FROM (%1) %2")
                           .arg(statement, db::Database::quoteName(QStringLiteral("rows_read")))
                     : QStringLiteral("SELECT COUNT(*) FROM %1%2").arg(from, whereSql);
    return q;
}

} // namespace kx::report
