/*
 * Writes a database's layout as lines of text and builds tables from such text. schemaDump quotes
 * each name or value that wordsOf would otherwise split or lose, and createFromSchemaDump reads
 * the lines back through wordsOf. The reader collects all tables and field rules before it opens
 * its transaction, so a line it cannot read leaves the database untouched. Both directions take a
 * type's name from its position in one shared table.
 */
#include "data/schema_dump.h"

#include "platform/error.h"
#include "db/schema_ops.h"

#include <QFile>
#include <algorithm>

namespace kx::data {

namespace {

// The position of a name is the numeric value of its db::FieldType, for writing and for reading:
// value 4 is written as "Long", and "Long" is read back as value 4. The order must follow the
// enum, and a type added there needs its name here at the same position.
const char* const kTypeNames[] = {"Text",   "Memo",     "Byte", "Integer", "Long",    "Single",
                                  "Double", "Currency", "Date", "YesNo",   "Counter", "BigInt"};

bool plainWord(const QString& s)
{
    // An empty word has to be written as "", or it would vanish between the blanks and the words
    // after it would move up.
    if (s.isEmpty()) return false;
    for (const QChar c : s)
        if (c.isSpace() || c == QLatin1Char('"') || c == QLatin1Char('\\') || c == QLatin1Char('=')) return false;
    return true;
}

QString quoted(const QString& s)
{
    QString out = s;
    // Backslashes are doubled first; the other way round, those put before the quotes would be
    // doubled too. The text 5" is written as "5\"".
    out.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

QString word(const QString& s) { return plainWord(s) ? s : quoted(s); }

// A line's words: blank-separated, a quoted part keeping its blanks ("a b" or key="a b").
QStringList wordsOf(const QString& line)
{
    QStringList out;
    QString cur;
    bool inWord = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == QLatin1Char('"')) {
            // Set even when nothing stands between the quotes, so that "" gives an empty word and
            // not none. The quotes themselves are dropped: text="a b" comes out as the one word
            // text=a b.
            inWord = true;
            for (++i; i < line.size() && line[i] != QLatin1Char('"'); ++i) {
                // The character after a backslash is taken as it is, so \" does not end the quoted
                // part.
                if (line[i] == QLatin1Char('\\') && i + 1 < line.size()) ++i;
                cur += line[i];
            }
            if (i >= line.size()) throw Error(3075, QStringLiteral("An unended quote in the layout line: ") + line);
        } else if (c.isSpace()) {
            if (inWord) out << cur;
            cur.clear();
            inWord = false;
        } else {
            cur += c;
            inWord = true;
        }
    }
    if (inWord) out << cur;
    return out;
}

bool byName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; }

QVariant defaultOfType(db::FieldType type, const QString& text)
{
    // The field's type decides how the same text is read: a default of 0 is the number 0 on a Long
    // field and the string "0" on a Text field. Dates stay text.
    switch (type) {
    case db::FieldType::Text:
    case db::FieldType::Memo:
    case db::FieldType::Date: return text;
    case db::FieldType::Single:
    case db::FieldType::Double:
    case db::FieldType::Currency: return text.toDouble();
    default: return text.toLongLong();
    }
}

} // namespace

QString schemaDump(db::Database& db)
{
    QStringList tables;
    for (const QString& t : db.tables())
        if (!t.startsWith(QLatin1String("Schema_"), Qt::CaseInsensitive)) tables << t;
    std::sort(tables.begin(), tables.end(), byName);
    QString out;
    for (const QString& t : tables) {
        out += QStringLiteral("table ") + word(t) + QLatin1Char('\n');
        for (const db::FieldDef& f : db.fields(t)) {
            QString line = QStringLiteral("field ") + word(f.name) + QLatin1Char(' ') +
                           QLatin1String(kTypeNames[int(f.type)]) + QLatin1Char(' ') + QString::number(f.size);
            // The rules are looked up apart from the field definition and may be absent; the line
            // then has neither zl nor rule.
            const auto rules = db::fieldRules(db, t, f.name);
            if (rules && rules->allowZeroLength) line += QStringLiteral(" zl");
            if (f.required) line += QStringLiteral(" required");
            if (f.stamp == db::Stamp::Date) line += QStringLiteral(" stamp=date");
            if (f.stamp == db::Stamp::DateTime) line += QStringLiteral(" stamp=datetime");
            // A null default writes nothing, while an empty text default writes default="", so the
            // two can be told apart in the dump. Text and Memo defaults are quoted even when
            // plain: default="N", but default=0 on a Long field.
            if (!f.defaultValue.isNull()) {
                const QString value = f.defaultValue.toString();
                line += QStringLiteral(" default=") + (f.type == db::FieldType::Text || f.type == db::FieldType::Memo
                                                           ? quoted(value)
                                                           : word(value));
            }
            if (rules && !rules->validationRule.isEmpty())
                line += QStringLiteral(" rule=") + quoted(rules->validationRule) + QStringLiteral(" text=") +
                        quoted(rules->validationText);
            out += line + QLatin1Char('\n');
        }
        std::vector<db::IndexDef> indexes;
        for (const db::IndexDef& ix : db.indexes(t))
            // A server's own key of a counter field comes with the field.
            if (!ix.name.endsWith(QLatin1String("_pkey"))) indexes.push_back(ix);
        std::sort(indexes.begin(), indexes.end(), [](const db::IndexDef& a, const db::IndexDef& b) { return byName(a.name, b.name); });
        for (const db::IndexDef& ix : indexes) {
            QString line = QStringLiteral("index ") + word(ix.name);
            if (ix.unique) line += QStringLiteral(" unique");
            if (ix.primary) line += QStringLiteral(" primary");
            line += QStringLiteral(" :");
            for (const QString& f : ix.fields) line += QLatin1Char(' ') + word(f);
            out += line + QLatin1Char('\n');
        }
    }
    return out;
}

void createFromSchemaDump(db::Database& db, const QString& dump)
{
    // What a field line says beyond its db::FieldDef. It is held back with the table's name
    // because it can only be set once the table exists.
    struct Rules {
        QString table;
        QString field;
        bool zeroLength = false;
        QString rule;
        QString text;
    };
    std::vector<db::TableDef> tables;
    std::vector<Rules> rules;
    const auto unreadable = [](const QString& line) {
        return Error(3075, QStringLiteral("A layout line that cannot be read: ") + line);
    };
    for (const QString& raw : dump.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        // Blank lines and lines starting with # are skipped. What is left has at least one word,
        // so w[0] below is there.
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const QStringList w = wordsOf(line);
        // A table line opens a new definition, and the field and index lines after it go to the
        // last one opened. Before the first table line they fall through to the error.
        if (w[0] == QLatin1String("table") && w.size() == 2) {
            tables.push_back(db::TableDef{w[1], {}, {}});
        } else if (w[0] == QLatin1String("field") && w.size() >= 4 && !tables.empty()) {
            const auto type = std::find_if(std::begin(kTypeNames), std::end(kTypeNames),
                                           [&](const char* n) { return w[2] == QLatin1String(n); });
            bool sized = false;
            const int size = w[3].toInt(&sized);
            if (type == std::end(kTypeNames) || !sized) throw unreadable(line);
            // The distance from the start of the name table is the type's value, the reverse of
            // the lookup in schemaDump.
            db::FieldDef f{w[1], db::FieldType(type - std::begin(kTypeNames)), size, {}};
            Rules r{tables.back().name, f.name, false, {}, {}};
            for (qsizetype i = 4; i < w.size(); ++i) {
                // Split at the first equals sign only, so a value may hold more of them:
                // rule="(>=1)" gives the key rule and the value (>=1).
                const QString key = w[i].section(QLatin1Char('='), 0, 0);
                const QString value = w[i].section(QLatin1Char('='), 1);
                if (w[i] == QLatin1String("zl")) r.zeroLength = true;
                else if (w[i] == QLatin1String("required")) f.required = true;
                else if (w[i] == QLatin1String("stamp=date")) f.stamp = db::Stamp::Date;
                else if (w[i] == QLatin1String("stamp=datetime")) f.stamp = db::Stamp::DateTime;
                else if (key == QLatin1String("default")) f.defaultValue = defaultOfType(f.type, value);
                else if (key == QLatin1String("rule")) r.rule = value;
                else if (key == QLatin1String("text")) r.text = value;
                else throw unreadable(line);
            }
            tables.back().fields.push_back(f);
            // A text without a rule is not kept, since it is only handed on together with a rule.
            if (r.zeroLength || !r.rule.isEmpty()) rules.push_back(r);
        } else if (w[0] == QLatin1String("index") && w.size() >= 3 && !tables.empty()) {
            db::IndexDef ix{w[1], {}, false, false};
            qsizetype i = 2;
            // Flags end at the lone colon. If the colon is left out, the first field name is taken
            // for a flag and the line is refused.
            for (; i < w.size() && w[i] != QLatin1String(":"); ++i) {
                if (w[i] == QLatin1String("unique")) ix.unique = true;
                else if (w[i] == QLatin1String("primary")) ix.primary = true;
                else throw unreadable(line);
            }
            for (++i; i < w.size(); ++i) ix.fields << w[i];
            // Catches a line that ends at the colon and also one with flags but no colon, such as
            // "index A unique".
            if (ix.fields.isEmpty()) throw unreadable(line);
            tables.back().indexes.push_back(ix);
        } else {
            throw unreadable(line);
        }
    }
    // All tables are made first and the rules set after them, since a rule names a table and field
    // that must be there. An exception on the way leaves before commit is reached.
    db::Transaction tx(db);
    for (const db::TableDef& t : tables) db::createTableChecked(db, t);
    for (const Rules& r : rules) {
        if (r.zeroLength) db::setAllowZeroLength(db, r.table, r.field, true);
        if (!r.rule.isEmpty()) db::setValidationRule(db, r.table, r.field, r.rule, r.text);
    }
    tx.commit();
}

QString layoutBeforePatches()
{
    QFile f(QStringLiteral(":/data/layout_before_patches.txt"));
    // A missing resource has to be an error: an empty text would pass as a valid dump and make no
    // tables.
    if (!f.open(QIODevice::ReadOnly)) throw Error(3024, QStringLiteral("The layout of the first patch's databases is missing."));
    return QString::fromUtf8(f.readAll());
}

} // namespace kx::data
