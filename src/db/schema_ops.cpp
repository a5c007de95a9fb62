/*
 * Changes tables, fields, indexes and validation rules on either of two engines, SQLite or a
 * PostgreSQL server, as db.onServer() tells. Most entry points turn the caller's names into the
 * stored ones without regard to case, raise an Error for an item that is missing or there already,
 * and then run their statements. On the server a change is made by ALTER TABLE; on SQLite
 * defaults, rules and types go through rebuildTable(), which makes the whole table again. The
 * rules are kept as records in Schema_FieldProperties and rebuildTable() reads them there, so a
 * record must be stored before the rebuild that is to use it. ruleCondition() turns the text of a
 * rule into SQL for both engines.
 */
#include "db/schema_ops.h"

#include "db/engine_p.h"
#include "db/field_types_p.h"

#include "platform/error.h"

#include <QHash>
#include <QSet>

namespace kx::db {

namespace {

Error missing(const QString& what)
{
    return Error(err::ItemNotFound, QStringLiteral("Item not found in this collection. (%1)").arg(what));
}

// Gives the table's name in its stored spelling. Callers go on with that and not with what they
// were passed, since sqlite_master is searched by exact name and the records in
// Schema_FieldProperties are written under it.
QString requireTable(Database& db, const QString& table)
{
    const auto name = tableNamed(db, table);
    if (!name) throw missing(table);
    return *name;
}

// Names as SQLite keeps them, exactly as written.
QString exact(const QString& name)
{
    // A quote inside the name is doubled, so that it does not end the identifier: a"b becomes
    // "a""b".
    QString n = name;
    n.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

// The engine's expression for a default given as the functions the patches name, or nothing.
std::optional<QString> functionDefault(const QVariant& value, bool server)
{
    // Only text can name a function. Nothing returned tells the caller to treat the default as an
    // ordinary value; " Date() " with its blanks and capital is still taken as date().
    if (value.typeId() != QMetaType::QString) return std::nullopt;
    const QString f = value.toString().trimmed().toLower();
    // Both engines yield text of one form, such as 2024-03-05. SQLite takes an expression as a
    // default only in parentheses, which is why its variants carry them.
    if (f == QLatin1String("date()"))
        return server ? QStringLiteral("to_char(LOCALTIMESTAMP, 'YYYY-MM-DD')")
                      : QStringLiteral("(date('now', 'localtime'))");
    if (f == QLatin1String("now()"))
        return server ? QStringLiteral("to_char(LOCALTIMESTAMP, 'YYYY-MM-DD HH24:MI:SS')")
                      : QStringLiteral("(strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'))");
    if (f == QLatin1String("time()"))
        return server ? QStringLiteral("to_char(LOCALTIMESTAMP, 'HH24:MI:SS')")
                      : QStringLiteral("(strftime('%H:%M:%S', 'now', 'localtime'))");
    return std::nullopt;
}

// The SELECT, UPDATE and DELETE statements below spell this name out themselves, so it can't be
// changed here alone.
const QString kProperties = QStringLiteral("Schema_FieldProperties");

// The table is made when the first record is stored, not before. Code that reads or deletes
// records therefore asks tableNamed() for it first. Its key of table and field allows one record
// for a field.
void ensureProperties(Database& db)
{
    if (tableNamed(db, kProperties)) return;
    db.createTable(TableDef{kProperties,
                            {FieldDef{QStringLiteral("Table_Name"), FieldType::Text, 64, {}},
                             FieldDef{QStringLiteral("Field_Name"), FieldType::Text, 64, {}},
                             FieldDef{QStringLiteral("Allow_Zero_Length"), FieldType::YesNo, 0, 0},
                             FieldDef{QStringLiteral("Validation_Rule"), FieldType::Text, 255, {}},
                             FieldDef{QStringLiteral("Validation_Text"), FieldType::Text, 255, {}}},
                            {IndexDef{QStringLiteral("PrimaryKey"),
                                      {QStringLiteral("Table_Name"), QStringLiteral("Field_Name")}, true, true}}});
}

// The name of a rule's check: what its refusal tells (the data layer finds it by the "kxv:").
QString checkName(const QString& table, const QString& field, const FieldRules& r)
{
    // The name is built from the table, the field and the rule, so a check can be found again only
    // with the rules it was made from: setValidationRule() keeps the earlier ones for that.
    const QString said = !r.validationText.isEmpty()
                             ? r.validationText
                             : QStringLiteral("One or more values are prohibited by the validation rule '%1' set "
                                              "for '%2.%3'. Enter a value that the expression for this field can accept.")
                                   .arg(r.validationRule, table, field);
    return QStringLiteral("kxv:") + said;
}

// The rules of a table's fields, by field.
std::vector<std::pair<QString, FieldRules>> rulesOf(Database& db, const QString& table)
{
    // Fields with a record are listed even when the record holds just the zero-length flag, so
    // callers test validationRule for empty before they make a check of it.
    std::vector<std::pair<QString, FieldRules>> out;
    if (!tableNamed(db, kProperties)) return out;
    for (const Row& r : db.rows(QStringLiteral("SELECT Field_Name, Allow_Zero_Length, Validation_Rule, Validation_Text "
                                               "FROM Schema_FieldProperties WHERE Table_Name = :t"),
                                {{QStringLiteral(":t"), table}}))
        out.emplace_back(r.value(QStringLiteral("Field_Name")).toString(),
                         FieldRules{r.value(QStringLiteral("Allow_Zero_Length")).toInt() != 0,
                                    r.value(QStringLiteral("Validation_Rule")).toString(),
                                    r.value(QStringLiteral("Validation_Text")).toString()});
    return out;
}

// SQLite keeps a column's default and its checks in the table's definition: the table is made again
// with the new default, the checks every column of its type holds (Database::columnChecks; a table of
// an older folder gets them here) and the checks of its fields' rules, its rows copied in the order
// they were entered (rows already there are not tested against the checks: the validation lists
// those that break them) and its indexes made again. Every other column keeps its definition as it
// stands.
void rebuildTable(Database& db, const QString& table, const QString& field = {}, const QString& dflt = {},
                  const FieldDef* retyped = nullptr)
{
    // columns holds the definitions and, after the loop, the rules' constraints too; names holds
    // the quoted column names alone and serves as the column list of the copy.
    QStringList columns;
    QStringList names;
    QStringList conditions; // of the columns' checks
    QHash<QString, FieldDef> defs;
    for (const FieldDef& f : db.fields(table)) defs.insert(f.name.toLower(), f);
    if (retyped) {
        // The field of another type (changeFieldType): its declared type and its checks are the new type's.
        FieldDef& d = defs[retyped->name.toLower()];
        d.type = retyped->type;
        d.size = retyped->size;
    }
    // The fields of the primary key in lower case. columnChecks() and columnCheckList() are told
    // whether a field is one of them, and both must be told the same, or the conditions tested
    // would not be those written.
    QSet<QString> keys;
    for (const IndexDef& ix : db.indexes(table))
        if (ix.primary)
            for (const QString& f : ix.fields) keys.insert(f.toLower());
    // The order of cid keeps the columns in their places. dflt_value is the default as SQL text,
    // not its value, so it can go back into a definition.
    for (const Row& c : db.rows(QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk "
                                               "FROM pragma_table_info(:t) ORDER BY cid"),
                                {{QStringLiteral(":t"), table}})) {
        const QString name = c.value(QStringLiteral("name")).toString();
        QString type = c.value(QStringLiteral("type")).toString();
        // Only the first word of the declaration is the type: "VARCHAR(50) NOT NULL" would give
        // VARCHAR(50). Collation, NOT NULL and default are written below for this column as for
        // the others.
        if (retyped && name.compare(retyped->name, Qt::CaseInsensitive) == 0)
            type = detail::Engine::of(db).declaredType(FieldDef{name, retyped->type, retyped->size, {}, false})
                       .section(QLatin1Char(' '), 0, 0);
        names << exact(name);
        QString text = exact(name) + QLatin1Char(' ') + type;
        // In SQLite an INTEGER PRIMARY KEY is the rowid itself, so the copy keeps the counter's
        // values. Neither default nor checks are written for it. A key column of another type goes
        // on below without a PRIMARY KEY clause; its key comes back with the indexes.
        if (c.value(QStringLiteral("pk")).toInt() > 0 && type.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0) {
            columns << text + QStringLiteral(" PRIMARY KEY AUTOINCREMENT");
            continue;
        }
        const QString upper = type.toUpper();
        if (upper.startsWith(QLatin1String("VARCHAR")) || upper == QLatin1String("TEXT"))
            text += QStringLiteral(" COLLATE NOCASE");
        if (c.value(QStringLiteral("notnull")).toInt() != 0) text += QStringLiteral(" NOT NULL");
        // An empty dflt for the named field takes its default away, which is how setFieldDefault()
        // clears one. With no field named, the columns keep the defaults they have.
        QString d = !field.isEmpty() && name.compare(field, Qt::CaseInsensitive) == 0
                        ? dflt
                        : c.value(QStringLiteral("dflt_value")).toString();
        // The engine gives an expression back without the parentheses it must be written in.
        if (!d.isEmpty() && !d.startsWith(QLatin1Char('(')) && !d.startsWith(QLatin1Char('\'')) &&
            !d.front().isDigit() && !d.startsWith(QLatin1Char('-')) && d.compare(QLatin1String("NULL"), Qt::CaseInsensitive) != 0)
            d = QLatin1Char('(') + d + QLatin1Char(')');
        // By now the text can be written as it stands: date('now', 'localtime') has got its
        // parentheses back, while 0, -1, 'abc' and NULL are left alone. Empty means no DEFAULT
        // clause.
        if (!d.isEmpty()) text += QStringLiteral(" DEFAULT ") + d;
        // The checks are made from the field's definition, which for a retyped field already has
        // the new type, and not copied from the old table. Their conditions are collected to be
        // tried on the rows below.
        if (const auto def = defs.constFind(name.toLower()); def != defs.constEnd()) {
            text += Database::columnChecks(table, *def, keys.contains(name.toLower()));
            for (const auto& [check, condition] :
                 Database::columnCheckList(table, *def, keys.contains(name.toLower())))
                conditions << condition;
        }
        columns << text;
    }
    // Rows that break the checks the table is made with are kept (see above), but then a copy of
    // them must not trust the checks (SqliteEngine::copyHoldsChecks): the definition says so. The rows
    // of a table that held the same checks already need no look.
    bool held = false;
    if (const auto before =
            detail::columnCheckTexts(detail::Engine::of(db).tableDefinition(db, table), table)) {
        // Stays true only while each new condition is found in the old definition. After a change
        // of type the new type's conditions are usually not there, so the rows are looked at.
        held = true;
        QSet<QString> there(before->cbegin(), before->cend());
        for (const QString& condition : conditions)
            held = held && there.contains(condition);
    }
    // Asked while the rows still stand under the table's own name, before the rename. The
    // conditions are those of the column checks; the validation rules are added afterwards and
    // have no part in this answer.
    const bool breaking = !held && detail::anyRowBreaks(db, exact(table), conditions);
    // These are table constraints, which SQLite accepts only after the last column, so they are
    // appended when the loop is done.
    for (const auto& [f, rules] : rulesOf(db, table))
        if (!rules.validationRule.isEmpty())
            columns << QStringLiteral("CONSTRAINT %1 CHECK %2")
                           .arg(exact(checkName(table, f, rules)), ruleCondition(rules.validationRule, exact(f)));
    // Read before the rename, while the table still goes by its name. SQLite makes the
    // sqlite_autoindex ones itself for a constraint and lets nobody create an index under such a
    // name, so they are left out.
    std::vector<IndexDef> indexes;
    for (const IndexDef& ix : db.indexes(table))
        if (!ix.name.startsWith(QLatin1String("sqlite_autoindex"))) indexes.push_back(ix);
    const QString old = table + QStringLiteral("_kx_before");
    Transaction tx(db);
    db.execute(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(exact(table), exact(old)));
    // An index name is unique in a SQLite database and the indexes follow the renamed table. They
    // have to go before createIndex() can use a name such as "Orders:PrimaryKey" again.
    for (const IndexDef& ix : indexes)
        db.execute(QStringLiteral("DROP INDEX IF EXISTS %1").arg(exact(table + QLatin1Char(':') + ix.name)));
    // The arguments are passed in one arg() call, which does not look for place markers in text
    // already put in. In a chain of calls a rule with LIKE '%1' would have its %1 replaced.
    db.execute(QStringLiteral("CREATE TABLE %1 (%2%3)")
                   .arg(exact(table), columns.join(QStringLiteral(", ")),
                        breaking ? QLatin1Char(' ') + QLatin1String(detail::kRowsNotHeld) : QString()));
    // The same list names the columns on both sides of the copy, so values are matched by name.
    // Reading in rowid order gives the new rows their old sequence.
    const QString list = names.join(QStringLiteral(", "));
    detail::runWithChecksIgnored(db, [&] {
        db.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 ORDER BY rowid").arg(exact(table), list, exact(old)));
    });
    db.execute(QStringLiteral("DROP TABLE %1").arg(exact(old)));
    // The indexes are made once the rows are in, and the commit comes last: an Error on the way,
    // say from a unique index, leaves the function before the change is committed.
    for (const IndexDef& ix : indexes)
        db.createIndex(table, ix);
    tx.commit();
}

bool hasRules(Database& db, const QString& table)
{
    for (const auto& [f, rules] : rulesOf(db, table))
        if (!rules.validationRule.isEmpty()) return true;
    return false;
}

Error badRule(const QString& rule)
{
    return Error(3075, QStringLiteral("Syntax error in validation rule '%1'.").arg(rule));
}

// SQLite drops a column from 3.35 on; an older library would fail in the middle of the statement.
void requireColumnDrop(Database& db)
{
    // The parts are compared as numbers, since as text "3.9" would come after "3.35". A library at
    // 3.40.1 passes, one at 3.9 is refused; a missing part counts as 0.
    const QStringList parts = db.scalar(QStringLiteral("SELECT sqlite_version()")).toString().split(QLatin1Char('.'));
    const int major = parts.value(0).toInt();
    const int minor = parts.value(1).toInt();
    if (major > 3 || (major == 3 && minor >= 35)) return;
    throw Error(err::DatabaseGeneric, QStringLiteral("Deleting a field needs SQLite 3.35 or later; this program runs on SQLite %1.")
                                          .arg(parts.join(QLatin1Char('.'))));
}

} // namespace

// Returns the spelling the database keeps, or nothing when no table matches. Each call goes
// through the list of tables afresh, so a table made or dropped a moment ago is seen as it is now.
std::optional<QString> tableNamed(Database& db, const QString& name)
{
    for (const QString& t : db.tables())
        if (t.compare(name, Qt::CaseInsensitive) == 0) return t;
    return std::nullopt;
}

// Nothing comes back for a missing table as well as for a missing field. Callers that must tell
// the two apart call requireTable() first.
std::optional<FieldDef> fieldNamed(Database& db, const QString& table, const QString& field)
{
    const auto name = tableNamed(db, table);
    if (!name) return std::nullopt;
    for (const FieldDef& f : db.fields(*name))
        if (f.name.compare(field, Qt::CaseInsensitive) == 0) return f;
    return std::nullopt;
}

// Looks for the plain index name, such as PrimaryKey, without the "Table:" that dropIndexChecked()
// and rebuildTable() put before it to get the name used in the database.
std::optional<IndexDef> indexNamed(Database& db, const QString& table, const QString& index)
{
    const auto name = tableNamed(db, table);
    if (!name) return std::nullopt;
    for (const IndexDef& ix : db.indexes(*name))
        if (ix.name.compare(index, Qt::CaseInsensitive) == 0) return ix;
    return std::nullopt;
}

void createTableChecked(Database& db, const TableDef& def)
{
    if (tableNamed(db, def.name))
        throw Error(3010, QStringLiteral("Table '%1' already exists.").arg(def.name));
    // Defaults of the day or the time of the insert are given as the fields' own defaults are.
    TableDef plain = def;
    // The function defaults are kept aside here and cleared in the copy, so createTable() gets
    // just the constant ones; def itself stays unchanged.
    std::vector<std::pair<QString, QVariant>> functions;
    for (FieldDef& f : plain.fields)
        if (functionDefault(f.defaultValue, db.onServer())) {
            functions.emplace_back(f.name, f.defaultValue);
            f.defaultValue = QVariant();
        }
    // The table and its function defaults are one change. On SQLite each setFieldDefault()
    // rebuilds the table, still empty at this point, and opens a Transaction of its own inside
    // this one.
    Transaction tx(db);
    db.createTable(plain);
    for (const auto& [field, dflt] : functions) setFieldDefault(db, def.name, field, dflt);
    tx.commit();
}

// The definition is taken by value because a function default is removed from it before the column
// is made. A constant default goes along with addField(); a function goes the second way, at the
// end.
void addFieldChecked(Database& db, const QString& table, FieldDef field)
{
    const QString name = requireTable(db, table);
    if (fieldNamed(db, name, field.name))
        throw Error(err::FieldExists, QStringLiteral("Field '%1' already exists in table '%2'.").arg(field.name, name));
    const QVariant dflt = field.defaultValue;
    const auto function = functionDefault(dflt, db.onServer());
    if (!function) {
        Transaction tx(db);
        db.addField(name, field);
        // The data layer makes a table again for a counter or a stamped field, without the checks.
        if (!db.onServer() && (field.type == FieldType::Counter || field.stamp != Stamp::None) && hasRules(db, name))
            rebuildTable(db, name);
        tx.commit();
        return;
    }
    // The column first, then its default, so the rows already there stay empty.
    field.defaultValue = QVariant();
    // A default set after the column exists works for later inserts only. On SQLite
    // setFieldDefault() rebuilds the table and so writes the rules' checks again; this way needs
    // no separate rebuild for them.
    Transaction tx(db);
    db.addField(name, field);
    setFieldDefault(db, name, field.name, dflt);
    tx.commit();
}

void createIndexChecked(Database& db, const QString& table, const IndexDef& index)
{
    const QString name = requireTable(db, table);
    if (indexNamed(db, name, index.name))
        throw Error(3284, QStringLiteral("Index '%1' already exists on table '%2'.").arg(index.name, name));
    QStringList columns;
    // Each field is looked up before any SQL is run, so a misspelt one is reported as Table.Field
    // and not as an error of the engine.
    for (const QString& f : index.fields) {
        if (!fieldNamed(db, name, f)) throw missing(name + QLatin1Char('.') + f);
        columns << Database::quoteName(f);
    }
    if (index.unique || index.primary) {
        // Rows with an empty key field are not in a unique index's way.
        QStringList filled;
        // Rows with a Null in any of the fields are left out before grouping. For an index on two
        // fields, the rows (1, 2) and (1, 2) are refused, but (1, Null) twice is accepted. Looking
        // first lets the message name the index and the table.
        for (const QString& c : columns) filled << c + QStringLiteral(" IS NOT NULL");
        const auto twice = db.first(QStringLiteral("SELECT 1 AS twice FROM %1 WHERE %2 GROUP BY %3 HAVING COUNT(*) > 1")
                                        .arg(Database::quoteName(name), filled.join(QStringLiteral(" AND ")),
                                             columns.join(QStringLiteral(", "))));
        if (twice)
            throw Error(err::DuplicateKey,
                        QStringLiteral("The changes you requested to the table were not successful because they "
                                       "would create duplicate values in the index '%1' of '%2'.")
                            .arg(index.name, name));
    }
    db.createIndex(name, index);
}

void dropTableChecked(Database& db, const QString& table)
{
    const QString name = requireTable(db, table);
    Transaction tx(db);
    db.execute(QStringLiteral("DROP TABLE %1").arg(db.onServer() ? Database::quoteName(name) : exact(name)));
    // Asked after the drop, because the table dropped may have been Schema_FieldProperties itself.
    // Records left behind would give their rules to a later table of the same name at its next
    // rebuild.
    if (tableNamed(db, kProperties))
        db.execute(QStringLiteral("DELETE FROM Schema_FieldProperties WHERE Table_Name = :t"), {{QStringLiteral(":t"), name}});
    tx.commit();
}

void dropFieldChecked(Database& db, const QString& table, const QString& field)
{
    const QString name = requireTable(db, table);
    const auto f = fieldNamed(db, name, field);
    if (!f) throw missing(name + QLatin1Char('.') + field);
    // A field of an index is refused on both engines, the primary key included. The index has to
    // be dropped first.
    for (const IndexDef& ix : db.indexes(name))
        for (const QString& c : ix.fields)
            if (c.compare(f->name, Qt::CaseInsensitive) == 0)
                throw Error(3280, QStringLiteral("Can't delete a field that is part of an index (%1 in %2).")
                                      .arg(f->name, ix.name));
    // Asked before the transaction begins and before the rule is taken away, so an older library
    // leaves the table untouched.
    if (!db.onServer()) requireColumnDrop(db);
    Transaction tx(db);
    if (db.onServer()) {
        db.execute(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(Database::quoteName(name), Database::quoteName(f->name)));
    } else {
        // SQLite drops no column a check names: the rule goes first.
        if (const auto rules = fieldRules(db, name, f->name); rules && !rules->validationRule.isEmpty())
            setValidationRule(db, name, f->name, {}, {});
        // The rule's check stood as a table constraint and would have stopped this statement; the
        // rebuild has left it out. Checks written in the column's own definition go with the
        // column.
        db.execute(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(exact(name), exact(f->name)));
    }
    // Removes the whole record, which may still hold a zero-length flag, so a field added later
    // under this name starts without rules.
    if (tableNamed(db, kProperties))
        db.execute(QStringLiteral("DELETE FROM Schema_FieldProperties WHERE Table_Name = :t AND Field_Name = :f"),
                   {{QStringLiteral(":t"), name}, {QStringLiteral(":f"), f->name}});
    tx.commit();
}

void dropIndexChecked(Database& db, const QString& table, const QString& index)
{
    const QString name = requireTable(db, table);
    const auto ix = indexNamed(db, name, index);
    if (!ix) throw missing(name + QLatin1Char('.') + index);
    // On SQLite the index is stored as table, colon and name, for example "Orders:PrimaryKey", and
    // can be dropped without a search.
    if (!db.onServer()) {
        db.execute(QStringLiteral("DROP INDEX %1").arg(exact(name + QLatin1Char(':') + ix->name)));
        return;
    }
    // On the server the index is found through the catalogue: either its comment holds the plain
    // name, or its own name is table, colon and index in lower case. The search keeps to the
    // indexes of this one table.
    const auto physical = db.scalar(QStringLiteral("SELECT i.relname FROM pg_catalog.pg_index x JOIN pg_catalog.pg_class i "
                                                   "ON i.oid = x.indexrelid WHERE x.indrelid = to_regclass(:t) "
                                                   "AND (obj_description(i.oid, 'pg_class') = :n OR i.relname = :p)"),
                                    {{QStringLiteral(":t"), Database::quoteName(name)},
                                     {QStringLiteral(":n"), ix->name},
                                     {QStringLiteral(":p"), (name + QLatin1Char(':') + ix->name).toLower()}});
    db.execute(QStringLiteral("DROP INDEX %1").arg(Database::quoteName(physical.toString())));
}

void renameFieldChecked(Database& db, const QString& table, const QString& from, const QString& to)
{
    const QString name = requireTable(db, table);
    const auto f = fieldNamed(db, name, from);
    if (!f) throw missing(name + QLatin1Char('.') + from);
    // A change of letter case alone, qty to Qty, finds the field itself under the new name and
    // must not be refused as a duplicate.
    if (f->name.compare(to, Qt::CaseInsensitive) != 0 && fieldNamed(db, name, to))
        throw Error(err::FieldExists, QStringLiteral("Field '%1' already exists in table '%2'.").arg(to, name));
    Transaction tx(db);
    // The record is renamed before the column because a rebuild below writes each rule's check on
    // the column that Field_Name gives. With the old name there, the check would point to a column
    // no longer in the table.
    if (tableNamed(db, kProperties))
        db.execute(QStringLiteral("UPDATE Schema_FieldProperties SET Field_Name = :to WHERE Table_Name = :t AND Field_Name = :f"),
                   {{QStringLiteral(":to"), to}, {QStringLiteral(":t"), name}, {QStringLiteral(":f"), f->name}});
    if (!db.onServer()) {
        // The checks name the column: SQLite renames it in them as well, but not in the names of the
        // column's own checks, which a table made again takes from the new name.
        db.execute(QStringLiteral("ALTER TABLE %1 RENAME COLUMN %2 TO %3").arg(exact(name), exact(f->name), exact(to)));
        // The names of a column's own checks end in table, dot, field and a quote: for Qty in
        // Orders the definition is searched for :Orders.Qty" with the old field name. Only when
        // that is found is the table made again.
        if (f->name != to &&
            db.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = :t AND "
                                     "instr(sql, :c) > 0"),
                      {{QStringLiteral(":t"), name}, {QStringLiteral(":c"), QStringLiteral(":%1.%2\"").arg(name, f->name)}})
                    .toInt() > 0)
            rebuildTable(db, name);
        tx.commit();
        return;
    }
    // RENAME CONSTRAINT has no IF EXISTS, so the catalogue is asked about each kind first.
    // Database::checkName() gives the name in quotes while conname holds it bare, hence the first
    // and last characters are cut off for the search.
    if (f->name != to)
        for (const char kind : {'n', 't', 'd', 'r'})
            if (db.scalar(QStringLiteral("SELECT count(*) FROM pg_catalog.pg_constraint WHERE conrelid = to_regclass(:t) "
                                         "AND conname = :c"),
                          {{QStringLiteral(":t"), Database::quoteName(name)},
                           {QStringLiteral(":c"), Database::checkName(kind, name, f->name).mid(1).chopped(1)}})
                    .toInt() > 0)
                db.execute(QStringLiteral("ALTER TABLE %1 RENAME CONSTRAINT %2 TO %3")
                               .arg(Database::quoteName(name), Database::checkName(kind, name, f->name),
                                    Database::checkName(kind, name, to)));
    const QString column = Database::quoteName(name) + QLatin1Char('.') + Database::quoteName(to);
    // The column's comment holds the name as written and a word for its type, parted by a bar. It
    // carries the upper and lower case of the name when the column itself is not renamed.
    const QString comment = to + QLatin1Char('|') + QLatin1String(detail::kTypeWords[static_cast<int>(f->type)]);
    // COMMENT takes no bound values, so the text is written into the statement and an apostrophe
    // doubled: O'Hara becomes O''Hara.
    QString quoted = comment;
    quoted.replace(QLatin1Char('\''), QLatin1String("''"));
    // Names that differ in letter case alone need no new column name on the server; the comment
    // below records the new spelling.
    if (f->name.toLower() != to.toLower())
        db.execute(QStringLiteral("ALTER TABLE %1 RENAME COLUMN %2 TO %3")
                       .arg(Database::quoteName(name), Database::quoteName(f->name), Database::quoteName(to)));
    db.execute(QStringLiteral("COMMENT ON COLUMN %1 IS '%2'").arg(column, quoted));
    tx.commit();
}

void setFieldDefault(Database& db, const QString& table, const QString& field, const QVariant& value)
{
    const QString name = requireTable(db, table);
    const auto f = fieldNamed(db, name, field);
    if (!f) throw missing(name + QLatin1Char('.') + field);
    const bool server = db.onServer();
    QVariant stored = value;
    // A yes/no value is stored as -1 or 0, so a default of true is written as -1 to agree with the
    // values in the rows.
    if (!value.isNull() && f->type == FieldType::YesNo) stored = value.toBool() ? -1 : 0;
    // Three outcomes: a function gives its expression, any other value its literal, and Null an
    // empty text, which removes the default on either engine.
    const QString expression = functionDefault(value, server).value_or(value.isNull() ? QString() : Database::literal(stored));
    if (server) {
        const QString column = Database::quoteName(f->name);
        db.execute(expression.isEmpty()
                       ? QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 DROP DEFAULT").arg(Database::quoteName(name), column)
                       : QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 SET DEFAULT %3")
                             .arg(Database::quoteName(name), column, expression));
        return;
    }
    // SQLite has no statement that changes a default, so the table is made again. The rows are
    // copied with the values they have; as on the server, the new default concerns later inserts.
    rebuildTable(db, name, f->name, expression);
}

// Nothing means that the table or the field's record is not there. A record may also exist with an
// empty rule, so a result alone does not mean that the field has a validation rule.
std::optional<FieldRules> fieldRules(Database& db, const QString& table, const QString& field)
{
    const auto name = tableNamed(db, table);
    if (!name) return std::nullopt;
    for (const auto& [f, rules] : rulesOf(db, *name))
        if (f.compare(field, Qt::CaseInsensitive) == 0) return rules;
    return std::nullopt;
}

namespace {
// Writes the record whole, so callers read the present one first and change their part of it. Both
// callers have a Transaction open, which keeps the update and the insert together.
void storeRules(Database& db, const QString& table, const QString& field, const FieldRules& r)
{
    ensureProperties(db);
    const Row key{{QStringLiteral("Table_Name"), table}, {QStringLiteral("Field_Name"), field}};
    const Row values{{QStringLiteral("Allow_Zero_Length"), r.allowZeroLength ? -1 : 0},
                     {QStringLiteral("Validation_Rule"), r.validationRule},
                     {QStringLiteral("Validation_Text"), r.validationText}};
    if (db.update(kProperties, key, values) > 0) return;
    // The copy shares its list of names with key until set() adds one; set() then gives row a list
    // of its own, so key is not changed.
    Row row = key;
    for (const QString& name : values.names()) row.set(name, values.value(name));
    db.insert(kProperties, row);
}
} // namespace

// Changes the record only; the table's definition holds nothing of this flag, so no rebuild or
// ALTER TABLE follows. The field's validation rule and text are read first and written back as
// they were.
void setAllowZeroLength(Database& db, const QString& table, const QString& field, bool allow)
{
    const QString name = requireTable(db, table);
    const auto f = fieldNamed(db, name, field);
    if (!f) throw missing(name + QLatin1Char('.') + field);
    FieldRules r = fieldRules(db, name, f->name).value_or(FieldRules{});
    r.allowZeroLength = allow;
    Transaction tx(db);
    storeRules(db, name, f->name, r);
    tx.commit();
}

void setValidationRule(Database& db, const QString& table, const QString& field, const QString& rule,
                       const QString& text)
{
    const QString name = requireTable(db, table);
    const auto f = fieldNamed(db, name, field);
    if (!f) throw missing(name + QLatin1Char('.') + field);
    const bool server = db.onServer();
    const QString column = server ? Database::quoteName(f->name) : exact(f->name);
    // Worked out before anything is stored, so a rule that can't be read raises its Error with the
    // old one still in force. SQLite's rebuild makes the condition again for itself; there this
    // call serves to test the rule.
    const QString condition = rule.trimmed().isEmpty() ? QString() : ruleCondition(rule, column);
    // The old rules are kept because the old constraint's name is derived from them. The
    // zero-length flag passes over to the new record unchanged.
    const FieldRules before = fieldRules(db, name, f->name).value_or(FieldRules{});
    FieldRules after = before;
    after.validationRule = rule.trimmed();
    after.validationText = rule.trimmed().isEmpty() ? QString() : text;
    Transaction tx(db);
    // Must come before the rebuild, which takes the rules from the stored records. An empty rule
    // is stored too, and the rebuild then writes no check for the field.
    storeRules(db, name, f->name, after);
    if (!server) {
        rebuildTable(db, name);
    } else {
        // PostgreSQL shortens long names. The drop here and the add below cut theirs to 63
        // characters in the same way, so a constraint added by one call is found by the next.
        if (!before.validationRule.isEmpty())
            db.execute(QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT IF EXISTS %2")
                           .arg(Database::quoteName(name), exact(checkName(name, f->name, before).left(63))));
        // Rows already there are not tested.
        if (!condition.isEmpty())
            db.execute(QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT %2 CHECK %3 NOT VALID")
                           .arg(Database::quoteName(name), exact(checkName(name, f->name, after).left(63)), condition));
    }
    tx.commit();
}

// Reads the rule from left to right and returns it in parentheses, ready to follow CHECK. For the
// column "Qty", >0 And <100 gives ("Qty" > 0 AND "Qty" < 100). The column must come already quoted
// for the engine. An empty rule or a sign or word not listed here raises an Error.
QString ruleCondition(const QString& rule, const QString& column)
{
    // The rule's words one by one, each written out in SQL; a comparison, Is, Between, In or Like
    // without a left side compares the field itself.
    QStringList out;
    bool operandNext = true; // nothing yet that a comparison could take as its left side
    const auto field = [&] {
        if (operandNext) out << column;
        operandNext = false;
    };
    const QString r = rule;
    qsizetype i = 0;
    while (i < r.size()) {
        const QChar c = r[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (c == QLatin1Char('(') || c == QLatin1Char(')') || c == QLatin1Char(',')) {
            out << QString(c);
            // After an opening parenthesis or a comma a value is still to come, so in In (-1,2)
            // the minus is read as a sign. A closing one ends an operand, and a comparison after
            // it takes the parentheses as its left side.
            operandNext = c != QLatin1Char(')');
            ++i;
            continue;
        }
        if (c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('=')) {
            QString op(c);
            // Takes the second character of <=, >=, == and <> along, so that it is not read as a
            // comparison of its own.
            if (i + 1 < r.size() && (r[i + 1] == QLatin1Char('=') || (c == QLatin1Char('<') && r[i + 1] == QLatin1Char('>'))))
                op += r[++i];
            ++i;
            field();
            out << op;
            operandNext = true;
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'') || c == QLatin1Char('#')) {
            // The text runs to the next mark of the same kind; there is no way to write that mark
            // inside it. The other kind may stand there: "it's" is read whole.
            const qsizetype close = r.indexOf(c, i + 1);
            if (close < 0) throw badRule(rule);
            QString value = r.mid(i + 1, close - i - 1);
            if (c == QLatin1Char('#')) {
                // Dates are read with the month first, whatever the system's settings: #3/5/2024#
                // becomes the text 2024-03-05. A day that does not exist, such as #2/30/2024#, is
                // refused.
                const QDate d = QDate::fromString(value, QStringLiteral("M/d/yyyy"));
                if (!d.isValid()) throw badRule(rule);
                value = d.toString(Qt::ISODate);
            }
            out << Database::literal(value);
            operandNext = false;
            i = close + 1;
            continue;
        }
        if (c == QLatin1Char('[')) {
            // Brackets name a field, which may then hold blanks. It counts as an operand, so
            // [Min_Qty] < 5 does not get the rule's own column put before it.
            const qsizetype close = r.indexOf(QLatin1Char(']'), i + 1);
            if (close < 0) throw badRule(rule);
            out << Database::quoteName(r.mid(i + 1, close - i - 1));
            operandNext = false;
            i = close + 1;
            continue;
        }
        // A minus is a sign only where an operand is due. In 5-3 the 5 is already one, so the
        // minus finds no branch and the rule is refused: there is no arithmetic.
        if (c.isDigit() || c == QLatin1Char('.') ||
            (c == QLatin1Char('-') && operandNext && i + 1 < r.size() && r[i + 1].isDigit())) {
            qsizetype j = i + 1;
            while (j < r.size() && (r[j].isDigit() || r[j] == QLatin1Char('.'))) ++j;
            bool number = false;
            // The loop gathers digits and points freely, and this conversion sorts out what is no
            // number, such as 1.2.3. The number is then written as it was typed.
            r.mid(i, j - i).toDouble(&number);
            if (!number) throw badRule(rule);
            out << r.mid(i, j - i);
            operandNext = false;
            i = j;
            continue;
        }
        if (c.isLetter()) {
            qsizetype j = i + 1;
            while (j < r.size() && (r[j].isLetterOrNumber() || r[j] == QLatin1Char('_'))) ++j;
            const QString word = r.mid(i, j - i).toUpper();
            i = j;
            // The And of Between comes here as well: Between 1 And 10 gives "Qty" BETWEEN 1 AND
            // 10. The column is put in only by a comparison word or sign, so the 10 stays a plain
            // value.
            if (word == QLatin1String("AND") || word == QLatin1String("OR")) {
                out << word;
                operandNext = true;
            } else if (word == QLatin1String("NOT")) {
                out << word;
                // "Is Not Null" keeps the field it has; otherwise a negation, then an operand.
                if (out.size() < 2 || out[out.size() - 2] != QLatin1String("IS")) operandNext = true;
            } else if (word == QLatin1String("IS") || word == QLatin1String("BETWEEN") || word == QLatin1String("IN") ||
                       word == QLatin1String("LIKE")) {
                // Not In (1,2) becomes NOT "Qty" IN ( 1 , 2 ), because Not left the operand still
                // due. Is awaits no operand: Null or Not Null must follow it without another
                // column between.
                field();
                out << word;
                operandNext = word != QLatin1String("IS");
            } else if (word == QLatin1String("NULL")) {
                out << word;
                operandNext = false;
            } else {
                // Words outside the list are refused, functions and bare field names among them; a
                // field has to stand in brackets.
                throw badRule(rule);
            }
            continue;
        }
        if (c == QLatin1Char('*') || c == QLatin1Char('?')) throw badRule(rule);
        throw badRule(rule);
    }
    // Like's wildcards as SQL writes them.
    for (qsizetype k = 1; k < out.size(); ++k)
        if (out[k - 1] == QLatin1String("LIKE")) {
            // Only the piece straight after LIKE is changed: Like "A*" ends up as LIKE 'A%', while
            // an asterisk in any other text stays as it is.
            out[k].replace(QLatin1Char('*'), QLatin1Char('%'));
            out[k].replace(QLatin1Char('?'), QLatin1Char('_'));
        }
    if (out.isEmpty()) throw badRule(rule);
    return QLatin1Char('(') + out.join(QLatin1Char(' ')) + QLatin1Char(')');
}

namespace
{
// What a field must not hold, as conditions on the column, and what is wrong then: the opposite of its
// checks (a server's column types hold the rest), a Null in a required field and a text too long.
std::vector<std::pair<QString, QString>> breaches(const QString& table, const FieldDef& f, const QString& c, bool key,
                                                  bool server)
{
    std::vector<std::pair<QString, QString>> out;
    // Conditions here are true for the rows at fault. A Null has to be asked for by itself: NOT
    // (condition) is then mostly Null too, and such a row is not selected.
    if (f.required && !key) out.emplace_back(c + QStringLiteral(" IS NULL"), QStringLiteral("is Null"));
    // A server's text type holds its size; SQLite's write helpers do, and an older row may not.
    if (f.type == FieldType::Text && !server)
        out.emplace_back(QStringLiteral("length(%1) > %2").arg(c).arg(f.size > 0 ? f.size : 255),
                         QStringLiteral("is longer than %1 characters").arg(f.size > 0 ? f.size : 255));
    for (const auto& [name, condition] : Database::columnCheckList(table, f, key, server)) {
        // The name comes with its opening quote, so the letter for the kind is the fourth
        // character: in "kxn: it is n. A name too short to have one falls to the last wording.
        const char kind = name.size() > 3 ? name[3].toLatin1() : 0; // "kxn:...
        if (kind == 's') continue; // the text's length, above
        out.emplace_back(QStringLiteral("NOT (%1)").arg(condition),
                         kind == 'n'   ? QStringLiteral("is Null")
                         : kind == 't' ? QStringLiteral("holds a value of another type")
                         : kind == 'd' ? QStringLiteral("holds a date that is no day of the calendar")
                                       : QStringLiteral("is outside its range"));
    }
    return out;
}
} // namespace

// Lists at most limit lines such as Orders (Order_ID = 7): Qty is Null. It only reads; this is
// where the rows show up that rebuildTable() copied without testing them.
QStringList rowsBreakingDefinitions(Database& db, const QString& table, int limit)
{
    QStringList out;
    const QString name = requireTable(db, table);
    const bool server = db.onServer();
    // Stays empty for a table without a primary key; its rows are then named by their place alone.
    QStringList keys;
    for (const IndexDef& ix : db.indexes(name))
        if (ix.primary) keys = ix.fields;
    const auto column = [&](const QString& f) { return server ? Database::quoteName(f) : exact(f); };
    QStringList shown;
    for (const QString& k : keys) shown << column(k);
    // The row's place when its key cannot name it.
    shown << (server ? QStringLiteral("CAST(ctid AS text) AS kx_place") : QStringLiteral("rowid AS kx_place"));
    const QString from = server ? Database::quoteName(name) : exact(name);
    QSet<QString> told; // a row's field once, by its first breach
    for (const FieldDef& f : db.fields(name)) {
        // A counter is left out, as rebuildTable() writes no checks for one either.
        if (f.type == FieldType::Counter) continue;
        const bool key = keys.contains(f.name, Qt::CaseInsensitive);
        for (const auto& [condition, wrong] : breaches(name, f, column(f.name), key, server)) {
            for (const Row& r : db.rows(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY kx_place")
                                            .arg(shown.join(QStringLiteral(", ")), from, condition))) {
                // Tested before a line is added, so the list never grows beyond the limit and a
                // limit of 0 gives an empty one.
                if (out.size() >= limit) return out;
                QStringList named;
                // With a Null in any part of the key, or no key at all, the key would not point to
                // one row, and the text falls back to row and its place.
                bool whole = !keys.isEmpty();
                for (const QString& k : keys) {
                    if (r.isNull(k)) whole = false;
                    named << QStringLiteral("%1 = %2").arg(k, r.value(k).toString());
                }
                const QString row = whole ? named.join(QStringLiteral(", "))
                                          : QStringLiteral("row %1").arg(r.value(QStringLiteral("kx_place")).toString());
                // Place and field together mark what has been told. A value that breaks two
                // conditions gets a line for the first, in the order breaches() gives them;
                // another field of the same row still gets its own.
                const QString place = r.value(QStringLiteral("kx_place")).toString() + QLatin1Char('|') + f.name;
                if (told.contains(place)) continue;
                told.insert(place);
                out << QStringLiteral("%1 (%2): %3 %4").arg(name, row, f.name, wrong);
            }
        }
    }
    return out;
}

void changeFieldType(Database& db, const QString& table, const QString& field, FieldType type, int size)
{
    const QString name = requireTable(db, table);
    const auto f = fieldNamed(db, name, field);
    if (!f) throw missing(name + QLatin1Char('.') + field);
    FieldDef to = *f;
    to.type = type;
    // A size has a meaning for text only; for another type the one given is ignored.
    to.size = type == FieldType::Text ? size : 0;
    if (!db.onServer()) {
        // No field is named for a new default, so the column keeps the one it has. Values that do
        // not suit the new type are copied all the same and turn up in rowsBreakingDefinitions().
        rebuildTable(db, name, {}, {}, &to);
        return;
    }
    FieldDef plain{f->name, type, to.size, {}, false};
    const QString declared = detail::Engine::of(db).declaredType(plain);
    const QString column = Database::quoteName(f->name);
    Transaction tx(db);
    // The checks written for the old type go before the type changes, as PostgreSQL would
    // otherwise apply them to the new one. The n check stays: whether Null is allowed does not
    // depend on the type.
    for (const char kind : {'t', 'd', 'r', 's'})
        db.execute(QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT IF EXISTS %2")
                       .arg(Database::quoteName(name), Database::checkName(kind, name, f->name)));
    // The cast takes the first word of the declaration, the bare type. A value that can't be cast
    // makes the statement fail, and the commit is not reached.
    db.execute(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TYPE %3 USING %2::%4")
                   .arg(Database::quoteName(name), column, declared, declared.section(QLatin1Char(' '), 0, 0)));
    // The n check was not dropped above and would clash with itself if added again. There is no
    // NOT VALID here, so the rows already there must pass the new checks.
    for (const auto& [check, condition] : Database::columnCheckList(name, to, false, true))
        if (!check.startsWith(QLatin1String("\"kxn:")))
            db.execute(QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT %2 CHECK (%3)").arg(Database::quoteName(name), check, condition));
    QString comment = f->name + QLatin1Char('|') + QLatin1String(detail::kTypeWords[static_cast<int>(type)]);
    comment.replace(QLatin1Char('\''), QLatin1String("''"));
    db.execute(QStringLiteral("COMMENT ON COLUMN %1.%2 IS '%3'").arg(Database::quoteName(name), column, comment));
    tx.commit();
}

void holdPageFill(Database& db, const QString& table, int percent)
{
    // Page fill is a setting of the server's tables; on SQLite the call does nothing.
    if (!db.onServer()) return;
    const QString option = QStringLiteral("fillfactor=%1").arg(percent);
    // The options are split into whole entries, so fillfactor=70 does not pass for fillfactor=7. A
    // table without options gives one empty entry, which matches nothing.
    const QStringList have =
        db.scalar(QStringLiteral("SELECT array_to_string(c.reloptions, ',') FROM pg_catalog.pg_class c WHERE "
                                 "c.relname = :t AND c.relnamespace = to_regnamespace(current_schema())"),
                  {{QStringLiteral(":t"), table.toLower()}})
            .toString()
            .split(QLatin1Char(','));
    if (have.contains(option)) return;
    // Takes no lock that keeps other workstations' reads and writes of the table waiting.
    db.execute(QStringLiteral("ALTER TABLE %1 SET (fillfactor = %2)").arg(Database::quoteName(table)).arg(percent));
}

// Adds the column checks that older tables lack and returns the names of the tables it changed.
// SQLite can do that only by a rebuild, so without rebuild it returns at once there; the server
// ignores the flag.
QStringList holdDefinitions(Database& db, bool rebuild)
{
    QStringList changed;
    const bool server = db.onServer();
    if (!server && !rebuild) return changed;
    QSet<QString> have; // the checks there, by lower-case name
    // A schema whose columns have all been given their checks says so: every table and field made
    // later comes with its own, so the next start-up reads no definitions.
    // A schema marked before dates were held to the calendar is looked at once more.
    const QString checked = QStringLiteral("kx: every column holds its checks, a date its calendar day");
    QString schema;
    if (server) {
        const auto here = db.first(QStringLiteral("SELECT n.nspname AS name, obj_description(n.oid, 'pg_namespace') AS note "
                                                  "FROM pg_catalog.pg_namespace n WHERE n.nspname = current_schema()"));
        if (!here) return changed;
        // The note is compared as a whole, so a change in its wording makes each schema be looked
        // through once more.
        if (here->value(QStringLiteral("note")).toString() == checked) return changed;
        schema = here->value(QStringLiteral("name")).toString();
        for (const Row& r : db.rows(QStringLiteral("SELECT c.conname FROM pg_catalog.pg_constraint c JOIN "
                                                   "pg_catalog.pg_namespace n ON n.oid = c.connamespace WHERE "
                                                   "n.nspname = current_schema() AND c.contype = 'c'")))
            have.insert(r.value(QStringLiteral("conname")).toString().toLower());
    }
    for (const QString& table : db.tables()) {
        if (table.startsWith(QLatin1String("sqlite_"))) continue;
        QString definition;
        if (!server)
            definition = db.scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = :t"),
                                   {{QStringLiteral(":t"), table}})
                             .toString();
        QSet<QString> keys;
        for (const IndexDef& ix : db.indexes(table))
            if (ix.primary)
                for (const QString& f : ix.fields) keys.insert(f.toLower());
        bool lacking = false;
        // On SQLite one check missing from the definition is enough, since the rebuild writes all
        // of them; on the server each missing one is added by itself.
        for (const FieldDef& f : db.fields(table))
            for (const auto& [name, condition] : Database::columnCheckList(table, f, keys.contains(f.name.toLower()), server)) {
                if (!server) {
                    lacking = lacking || !definition.contains(name);
                    continue;
                }
                // The server keeps 63 characters of a name.
                if (have.contains(name.mid(1).chopped(1).left(63).toLower())) continue;
                // NOT VALID leaves the rows already there untested, so old data can't make this
                // fail; inserts and updates from now on are held to the check.
                db.execute(QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT %2 CHECK (%3) NOT VALID")
                               .arg(Database::quoteName(table), name, condition));
                lacking = true;
            }
        if (!lacking) continue;
        if (!server) rebuildTable(db, table);
        changed << table;
    }
    // Written last, when the tables have all been gone through. If an Error ends the loop earlier
    // the note is missing, and the next call begins again and passes over the checks already
    // added.
    if (server)
        db.execute(QStringLiteral("COMMENT ON SCHEMA %1 IS %2").arg(Database::quoteName(schema), Database::literal(checked)));
    return changed;
}

} // namespace kx::db
