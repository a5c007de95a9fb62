/*
 * Reads the text of an INSERT or UPDATE to find which fields are filled straight from a mark, and
 * supplies the text field sizes and the error for holding a value against its field. writtenFields
 * reads the opening keyword and hands one Reader to readInsert or readUpdate, which move its
 * single position forward through the text. A form they do not expect gives an empty result,
 * whatever was gathered before it. The table name is set last, once the reading has succeeded.
 */
#include "db/written_fields.h"

#include "db/db.h"
#include "platform/error.h"

namespace kx::db
{
namespace
{
// A plain reading of SQL text: names (bare or in double quotes), string literals, marks and the
// punctuation between them. Enough for the shapes of statement the program writes.
class Reader
{
public:
    explicit Reader(const QString& sql) : m_s(sql) {}

    void skipSpace()
    {
        while (m_i < m_s.size() && m_s[m_i].isSpace())
            ++m_i;
    }
    bool atEnd()
    {
        skipSpace();
        return m_i >= m_s.size();
    }
    // Gives a null QChar at the end of the text, which matches none of the punctuation the readers
    // ask take for.
    QChar peek()
    {
        skipSpace();
        return m_i < m_s.size() ? m_s[m_i] : QChar();
    }
    bool take(QChar c)
    {
        if (peek() != c) return false;
        ++m_i;
        return true;
    }
    bool keyword(QLatin1String word)
    {
        skipSpace();
        if (m_s.size() - m_i < word.size() ||
            QStringView(m_s).mid(m_i, word.size()).compare(word, Qt::CaseInsensitive) != 0)
            return false;
        const qsizetype end = m_i + word.size();
        // The word must end here, so SET is not found at the start of a longer name such as
        // "settled".
        if (end < m_s.size() && (m_s[end].isLetterOrNumber() || m_s[end] == QLatin1Char('_'))) return false;
        m_i = end;
        return true;
    }
    // A name, or a schema-qualified one (then qualified is set). Empty when there is none.
    QString name(bool* qualified = nullptr)
    {
        QString n = part();
        if (n.isEmpty()) return n;
        // Each dot replaces the name so far with the next part: main.t gives t, with qualified
        // set.
        while (m_i < m_s.size() && m_s[m_i] == QLatin1Char('.')) {
            ++m_i;
            n = part();
            if (qualified) *qualified = true;
        }
        return n;
    }
    // One value up to a comma or closing bracket at its own level; a mark alone is returned as written
    // (":name" or "?"), anything else as empty. Counts the "?" marks it passes.
    QString value(int& questionMarks)
    {
        skipSpace();
        const qsizetype start = m_i;
        int depth = 0;
        int marksHere = 0;
        for (; m_i < m_s.size(); ++m_i) {
            const QChar c = m_s[m_i];
            if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
                // Marks, commas and brackets inside quotes are passed over uncounted. A doubled
                // quote closes the text and opens it again at once, which comes to the same.
                for (++m_i; m_i < m_s.size() && m_s[m_i] != c; ++m_i) {
                }
            } else if (c == QLatin1Char('?')) {
                ++marksHere;
            } else if (c == QLatin1Char('(')) {
                ++depth;
            } else if (c == QLatin1Char(')')) {
                if (depth == 0) break;
                --depth;
            } else if (c == QLatin1Char(',') && depth == 0) {
                break;
            } else if (depth == 0 && (c == QLatin1Char('W') || c == QLatin1Char('w')) &&
                       QStringView(m_s).mid(m_i, 5).compare(QLatin1String("WHERE"), Qt::CaseInsensitive) ==
                           0 &&
                       m_i > 0 && m_s[m_i - 1].isSpace()) {
                // Ends the last value of a SET: in "b = ? WHERE id = ?" the value is "?", and the
                // mark after WHERE is not counted.
                break;
            }
        }
        const QString text = m_s.mid(start, m_i - start).trimmed();
        // Marks inside an expression count too, though the expression itself comes back empty: in
        // "(lower(?), ?)" the second value stands at position 1.
        questionMarks += marksHere;
        if (text == QLatin1String("?")) return text;
        if (text.size() > 1 && text[0] == QLatin1Char(':')) {
            // ":x + 1" begins like a mark but is an expression, so one character that cannot
            // belong to a name gives an empty result.
            for (qsizetype k = 1; k < text.size(); ++k)
                if (!text[k].isLetterOrNumber() && text[k] != QLatin1Char('_')) return {};
            return text;
        }
        return {};
    }

private:
    QString part()
    {
        skipSpace();
        if (m_i < m_s.size() && m_s[m_i] == QLatin1Char('"')) {
            const qsizetype end = m_s.indexOf(QLatin1Char('"'), m_i + 1);
            if (end < 0) return {};
            const QString n = m_s.mid(m_i + 1, end - m_i - 1);
            m_i = end + 1;
            return n;
        }
        const qsizetype start = m_i;
        while (m_i < m_s.size() && (m_s[m_i].isLetterOrNumber() || m_s[m_i] == QLatin1Char('_')))
            ++m_i;
        return m_s.mid(start, m_i - start);
    }

    // Held by reference, so the statement's text must outlive the reader.
    const QString& m_s;
    qsizetype m_i = 0;
};

// A "?" mark alone stands at the position of the marks counted before it.
void add(WrittenFields& out, const QString& field, const QString& mark, int marksBefore)
{
    if (field.isEmpty() || mark.isEmpty()) return;
    if (mark == QLatin1String("?"))
        out.fields.push_back({field, {}, marksBefore});
    else
        out.fields.push_back({field, mark, -1});
}

WrittenFields readInsert(Reader& r)
{
    WrittenFields out;
    bool qualified = false;
    const QString table = r.name(&qualified);
    if (table.isEmpty() || qualified || !r.take(QLatin1Char('('))) return {};
    QStringList columns;
    do {
        const QString c = r.name();
        if (c.isEmpty()) return {};
        columns << c;
    } while (r.take(QLatin1Char(',')));
    if (!r.take(QLatin1Char(')')) || !r.keyword(QLatin1String("VALUES"))) return {};
    int questionMarks = 0;
    do {
        if (!r.take(QLatin1Char('('))) return {};
        // Each row starts at the first column again while the count of marks runs on: for columns
        // a and b, "(?, ?), (?, ?)" gives a at 0 and 2, b at 1 and 3. Values beyond the columns
        // are read but not kept.
        for (qsizetype k = 0;; ++k) {
            const int before = questionMarks;
            const QString mark = r.value(questionMarks);
            if (k < columns.size()) add(out, columns[k], mark, before);
            if (!r.take(QLatin1Char(','))) break;
        }
        if (!r.take(QLatin1Char(')'))) return {};
    } while (r.take(QLatin1Char(',')));
    out.table = table;
    return out;
}

WrittenFields readUpdate(Reader& r)
{
    WrittenFields out;
    bool qualified = false;
    const QString table = r.name(&qualified);
    if (table.isEmpty() || qualified || !r.keyword(QLatin1String("SET"))) return {};
    int questionMarks = 0;
    do {
        const QString field = r.name();
        if (field.isEmpty() || !r.take(QLatin1Char('='))) return {};
        // Copied before the call below, because value raises questionMarks past its own marks and
        // C++ does not fix the order in which arguments are evaluated.
        const int before = questionMarks;
        add(out, field, r.value(questionMarks), before);
    } while (r.take(QLatin1Char(',')));
    out.table = table;
    return out;
}
} // namespace

WrittenFields writtenFields(const QString& sql)
{
    Reader r(sql);
    if (r.keyword(QLatin1String("INSERT"))) {
        if (r.keyword(QLatin1String("OR"))) r.name(); // OR REPLACE, OR IGNORE
        if (!r.keyword(QLatin1String("INTO"))) return {};
        return readInsert(r);
    }
    if (r.keyword(QLatin1String("UPDATE"))) return readUpdate(r);
    return {};
}

std::map<QString, int> textFieldSizes(Database& db, const QString& table)
{
    std::map<QString, int> out;
    // Asked first because fields raises 3078 for a missing table, where this function gives an
    // empty map.
    if (!db.tables().contains(table, Qt::CaseInsensitive)) return out;
    // A text field with no positive size counts as 255 characters. Keys are lower-case, so a
    // lookup must lower its name first.
    for (const FieldDef& f : db.fields(table))
        if (f.type == FieldType::Text) out[f.name.toLower()] = f.size > 0 ? f.size : 255;
    return out;
}

void refuseTooLong(const QString& table, const QString& field, int size)
{
    throw Error(3163,
                QStringLiteral("The field is too small to accept the amount of data you attempted to add. "
                               "(%1.%2: at most %3 characters)")
                    .arg(table, field)
                    .arg(size));
}

} // namespace kx::db
