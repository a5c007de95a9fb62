/*
 * Finds every value an INSERT, REPLACE or UPDATE writes into a named field, with the range of the
 * statement's text it occupies. tokensOf first cuts the whole text into tokens; Reader then walks
 * them by index, and writtenValues drives it in the order of the statement's clauses. Each value
 * passes through value, which finds its span of tokens, and add, which turns the span into text
 * offsets and a kind. The steps that read lists return false on a form they cannot follow, and
 * writtenValues then gives an empty result instead of a partial one.
 */
#include "db/written_fields.h"

#include <QStringList>

#include <array>

namespace kx::db
{
namespace
{
// Apart from the names of the other readers of statements built with this one.
namespace valuetext
{

// Word is a bare word, keyword or name alike, and Name a quoted one. Keyword tests match Word
// alone, so a field written as "from" in quotes does not end a value.
enum class Kind { End, Word, Name, Number, Text, Mark, Punct };

// Offsets into the statement's text, start included and end excluded, with quotes and a mark's
// prefix inside the range.
struct Token {
    Kind kind = Kind::End;
    qsizetype start = 0;
    qsizetype end = 0;
};

bool wordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// The statement as SQLite reads its tokens: comments and spaces left out, quoted texts and names
// whole (a doubled quote inside), marks ("?", "?7", ":name", "@name", "$name") as one.
std::vector<Token> tokensOf(const QString& s)
{
    std::vector<Token> out;
    const qsizetype n = s.size();
    qsizetype i = 0;
    // Called with i on the opening quote, and leaves i just past the closing one, or at n when the
    // text ends first. A bracketed name has no doubled form, so its first "]" closes it.
    const auto quoted = [&](QChar close) {
        for (++i; i < n; ++i)
            if (s[i] == close) {
                if (close != QLatin1Char(']') && i + 1 < n && s[i + 1] == close) {
                    ++i;
                    continue;
                }
                ++i;
                return;
            }
    };
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < n && s[i + 1] == QLatin1Char('-')) {
            while (i < n && s[i] != QLatin1Char('\n'))
                ++i;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && s[i + 1] == QLatin1Char('*')) {
            const qsizetype close = s.indexOf(QLatin1String("*/"), i + 2);
            i = close < 0 ? n : close + 2;
            continue;
        }
        // One character of punctuation unless a branch below says otherwise. Each branch moves i
        // past its token, and the end is set from i afterwards.
        Token t{Kind::Punct, i, i + 1};
        if (c == QLatin1Char('\'')) {
            t.kind = Kind::Text;
            quoted(c);
        } else if (c == QLatin1Char('"') || c == QLatin1Char('`')) {
            t.kind = Kind::Name;
            quoted(c);
        } else if (c == QLatin1Char('[')) {
            t.kind = Kind::Name;
            quoted(QLatin1Char(']'));
        } else if (c == QLatin1Char('?')) {
            t.kind = Kind::Mark;
            for (++i; i < n && s[i].isDigit(); ++i) {
            }
        } else if ((c == QLatin1Char(':') || c == QLatin1Char('@') || c == QLatin1Char('$')) && i + 1 < n &&
                   wordChar(s[i + 1])) {
            t.kind = Kind::Mark;
            for (++i; i < n && wordChar(s[i]); ++i) {
            }
        } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && s[i + 1].isDigit())) {
            t.kind = Kind::Number;
            // Letters are taken too, so "1e5" stays one token. A sign right after the e belongs to
            // the number: "1e+5" is one token, while "1+5" is three.
            for (; i < n && (s[i].isLetterOrNumber() || s[i] == QLatin1Char('.')); ++i)
                if ((s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E')) && i + 1 < n &&
                    (s[i + 1] == QLatin1Char('+') || s[i + 1] == QLatin1Char('-')))
                    ++i;
        } else if (c.isLetter() || c == QLatin1Char('_')) {
            t.kind = Kind::Word;
            for (; i < n && wordChar(s[i]); ++i) {
            }
        } else {
            ++i;
        }
        t.end = std::min(i, n);
        out.push_back(t);
    }
    // The closing End token keeps the list from being empty, which at relies on when it holds an
    // index to the last entry.
    out.push_back(Token{Kind::End, n, n});
    return out;
}

// The words that end a value of a select list or of SET at its own level, and those that are never
// the alias of a value.
constexpr std::array kListEnds{"FROM",  "WHERE", "GROUP",     "HAVING", "WINDOW",    "ORDER",
                               "LIMIT", "UNION", "INTERSECT", "EXCEPT", "RETURNING", "ON"};
// Without these, the last word of "CASE WHEN a THEN b ELSE c END" or of "a IS NULL" would be cut
// off as an alias.
constexpr std::array kNoAlias{"AND",    "OR",      "NOT",     "IS",     "NULL",     "CASE",
                              "WHEN",   "THEN",    "ELSE",    "END",    "IN",       "LIKE",
                              "GLOB",   "BETWEEN", "COLLATE", "ESCAPE", "DISTINCT", "EXISTS",
                              "ISNULL", "NOTNULL", "REGEXP",  "MATCH"};

class Reader
{
public:
    explicit Reader(const QString& sql) : m_s(sql), m_t(tokensOf(sql)) {}

    // An index past the end gives the End token, so looking ahead needs no check of its own.
    const Token& at(std::size_t k) const { return m_t[std::min(k, m_t.size() - 1)]; }
    const Token& peek() const { return at(m_p); }
    bool word(const char* w, std::size_t k) const
    {
        const Token& t = at(k);
        return t.kind == Kind::Word && QStringView(m_s)
                                               .mid(t.start, t.end - t.start)
                                               .compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    }
    bool word(const char* w) const { return word(w, m_p); }
    template <std::size_t N> bool anyWord(const std::array<const char*, N>& words, std::size_t k) const
    {
        for (const char* w : words)
            if (word(w, k)) return true;
        return false;
    }
    bool punct(char c, std::size_t k) const
    {
        // The kind is tested before the character is read: End starts at the length of the text,
        // where there is no character.
        const Token& t = at(k);
        return t.kind == Kind::Punct && m_s[t.start] == QLatin1Char(c);
    }
    bool punct(char c) const { return punct(c, m_p); }
    bool take(const char* w)
    {
        if (!word(w)) return false;
        ++m_p;
        return true;
    }
    bool take(char c)
    {
        if (!punct(c)) return false;
        ++m_p;
        return true;
    }
    // A semicolon ends the reading as the end of the text does, so a second statement after it is
    // not looked at.
    bool atEnd() const { return peek().kind == Kind::End || punct(';'); }

    // A name, bare or quoted, without its quotes; empty when the token is none.
    QString name()
    {
        const Token& t = peek();
        // Any bare word passes as a name, keywords included. writtenValues relies on this to step
        // over the word after OR, such as REPLACE or IGNORE.
        if (t.kind == Kind::Word) {
            ++m_p;
            return m_s.mid(t.start, t.end - t.start);
        }
        if (t.kind != Kind::Name || t.end - t.start < 2) return {};
        ++m_p;
        const QChar quote = m_s[t.start];
        QString n = m_s.mid(t.start + 1, t.end - t.start - 2);
        // Two quotes inside the name stand for one: "a""b" gives a"b. A bracketed name is taken as
        // it stands.
        if (quote != QLatin1Char('[')) n.replace(QString(2, quote), QString(quote));
        return n;
    }

    // One value from here to the comma, closing bracket or ending word at its own level; the tokens
    // it spans as [first, last).
    std::pair<std::size_t, std::size_t> value(bool listEnds)
    {
        const std::size_t first = m_p;
        int depth = 0;
        // Commas and ending words count at depth 0 alone, so "coalesce(a, b)" is one value and a
        // FROM inside a subquery does not end it. The ending token is left for the caller.
        // listEnds is false inside the brackets of VALUES, where a comma or the closing bracket
        // ends a value.
        for (; !atEnd(); ++m_p) {
            if (punct('(')) {
                ++depth;
            } else if (punct(')')) {
                if (depth == 0) break;
                --depth;
            } else if (depth == 0 && (punct(',') || (listEnds && anyWord(kListEnds, m_p)))) {
                break;
            }
        }
        return {first, m_p};
    }

    // The value as written into a field: its text, less an alias in a select list.
    void add(WrittenValues& out, const QString& field, std::size_t first, std::size_t last, bool aliased)
    {
        if (field.isEmpty() || first >= last) return;
        if (aliased && last - first >= 2) {
            const std::size_t end = last - 1;
            // ":x AS a" is three tokens; dropping the last two leaves the mark alone, so it can
            // still be told as a Mark.
            if (word("AS", end - 1)) {
                last = end - 1;
            } else {
                const Token& alias = at(end);
                const Token& before = at(end - 1);
                const bool named =
                    alias.kind == Kind::Name || (alias.kind == Kind::Word && !anyWord(kNoAlias, end));
                // An alias without AS must follow something that can end a value. In ":x a" the a
                // is dropped; in "a || b" the b follows punctuation and stays, as does NOCASE in
                // "a COLLATE NOCASE", since COLLATE is in kNoAlias.
                const bool operand = before.kind == Kind::Name || before.kind == Kind::Number ||
                                     before.kind == Kind::Text || before.kind == Kind::Mark ||
                                     punct(')', end - 1) ||
                                     (before.kind == Kind::Word && !anyWord(kNoAlias, end - 1));
                if (named && operand) last = end;
            }
        }
        // Tested again because a span of just "AS x" is empty once the alias is gone, and at(last
        // - 1) would then be a token before the value.
        if (first >= last) return;
        // The range runs from the first token's start to the last one's end, so spaces and
        // comments between them are inside it and those around it are not.
        WrittenValue v{field, at(first).start, at(last - 1).end, WrittenValue::Kind::Expression};
        // Only a single token can be a Mark or Plain. "12" is Plain; "1.5", "1e5" and a quoted
        // text stay Expression, and so does "-5", which is two tokens.
        if (last - first == 1) {
            const Token& t = at(first);
            const QStringView text = QStringView(m_s).mid(t.start, t.end - t.start);
            if (t.kind == Kind::Mark)
                v.kind = WrittenValue::Kind::Mark;
            else if ((t.kind == Kind::Number && !text.contains(QLatin1Char('.')) &&
                      !text.contains(QLatin1Char('e'), Qt::CaseInsensitive)) ||
                     word("NULL", first) || word("DEFAULT", first))
                v.kind = WrittenValue::Kind::Plain;
        }
        out.values.push_back(std::move(v));
    }

    // "a = ..., b = ..." up to its end; false for a form not read here (a list of fields at once).
    bool setList(WrittenValues& out)
    {
        do {
            const QString field = name();
            if (field.isEmpty() || !take('=')) return false;
            const auto [first, last] = value(true);
            add(out, field, first, last, false);
        } while (take(','));
        return true;
    }

    // "(...), (...)" of VALUES, value by value to the fields in order.
    bool tuples(WrittenValues& out, const QStringList& fields)
    {
        // Each tuple starts again at the first field, so a field has one entry for each row.
        // Values beyond the fields are read, to reach the closing bracket, but not kept.
        do {
            if (!take('(')) return false;
            qsizetype k = 0;
            do {
                const auto [first, last] = value(false);
                if (k < fields.size()) add(out, fields[k], first, last, false);
                ++k;
            } while (take(','));
            if (!take(')')) return false;
        } while (take(','));
        return true;
    }

    // The values of a SELECT's list to the fields in order; false for "*".
    bool selectList(WrittenValues& out, const QStringList& fields)
    {
        if (!take("DISTINCT")) take("ALL");
        qsizetype k = 0;
        do {
            const auto [first, last] = value(true);
            // An empty span must be refused before the next test, which looks at the token before
            // last.
            if (first == last) return false;
            // Looking at the last token catches "t.*" as well as "*", while "count(*)" ends in a
            // bracket and passes.
            if (punct('*', last - 1)) return false;
            if (k < fields.size()) add(out, fields[k], first, last, true);
            ++k;
        } while (take(','));
        return true;
    }

    // The parts of a compound select after the first, each a list or a VALUES of its own; then an
    // upsert's "DO UPDATE SET".
    bool rest(WrittenValues& out, const QStringList& fields)
    {
        int depth = 0;
        // Walks over what the lists left unread, such as FROM, WHERE or ON CONFLICT. The depth
        // keeps a UNION inside a bracketed subquery from being taken for a part of the INSERT's
        // own select, whose values go to the same fields.
        while (!atEnd()) {
            if (take('(')) {
                ++depth;
                continue;
            }
            if (take(')')) {
                --depth;
                continue;
            }
            if (depth == 0 && (word("UNION") || word("INTERSECT") || word("EXCEPT"))) {
                ++m_p;
                take("ALL");
                if (take("SELECT")) {
                    if (!selectList(out, fields)) return false;
                } else if (take("VALUES")) {
                    if (!tuples(out, fields)) return false;
                } else {
                    return false;
                }
                continue;
            }
            // All three words are needed: "DO NOTHING" writes no value and is passed over token by
            // token.
            if (depth == 0 && word("DO") && word("UPDATE", m_p + 1) && word("SET", m_p + 2)) {
                m_p += 3;
                if (!setList(out)) return false;
                continue;
            }
            ++m_p;
        }
        return true;
    }

    bool table(WrittenValues& out)
    {
        out.table = name();
        // The first name turns out to be the schema once a dot follows: main.t gives schema main
        // and table t.
        if (take('.')) {
            out.schema = out.table;
            out.table = name();
        }
        return !out.table.isEmpty();
    }

private:
    // The tokens hold offsets and no text of their own, so the string given to the constructor
    // must outlive the reader.
    const QString& m_s;
    std::vector<Token> m_t;

public:
    // Index of the next token. A take that does not match leaves it where it is, so alternatives
    // can be tried one after another.
    std::size_t m_p = 0;
};

} // namespace valuetext
} // namespace

WrittenValues writtenValues(const QString& sql)
{
    valuetext::Reader r(sql);
    WrittenValues out;
    if (r.take("INSERT") || r.take("REPLACE")) {
        if (r.take("OR")) r.name();
        if (!r.take("INTO") || !r.table(out)) return {};
        if (r.take("AS")) r.name();
        // The list of fields is required, since values are matched to fields by their order in it.
        if (!r.take('(')) return {};
        QStringList fields;
        do {
            const QString f = r.name();
            if (f.isEmpty()) return {};
            fields << f;
        } while (r.take(','));
        if (!r.take(')')) return {};
        if (r.take("VALUES")) {
            if (!r.tuples(out, fields)) return {};
        } else if (r.take("SELECT")) {
            if (!r.selectList(out, fields)) return {};
        } else {
            return {};
        }
        // Also run after VALUES, because an upsert's SET can follow either form.
        if (!r.rest(out, fields)) return {};
        return out;
    }
    if (r.take("UPDATE")) {
        if (r.take("OR")) r.name();
        if (!r.table(out)) return {};
        if (r.take("AS")) r.name();
        // SQLite allows "INDEXED BY name" or "NOT INDEXED" between the table and SET; both are
        // stepped over.
        if (r.take("INDEXED")) {
            r.take("BY");
            r.name();
        } else if (r.take("NOT")) {
            r.take("INDEXED");
        }
        // Reading stops where the SET list ends, so values compared in a WHERE are not reported.
        if (!r.take("SET") || !r.setList(out)) return {};
        return out;
    }
    return {};
}

} // namespace kx::db
