#include "db/db.h"
#include "db/statements_p.h"

namespace kx::db {

namespace {

bool partOfName(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c.unicode() >= 0x80;
}

// Reads SQL text as the engine's tokenizer does, as far as a statement's end is concerned: quotes,
// quoted names and comments hide a semicolon.
class StatementReader
{
public:
    // plainBackslashes: the server's plain quotes read as its escape quotes, as a server set to take
    // strings the old way (standard_conforming_strings off) reads them.
    StatementReader(const QString& text, SqlDialect dialect, bool plainBackslashes)
        : m_s(text), m_server(dialect == SqlDialect::Server), m_plainBackslashes(plainBackslashes)
    {
    }

    bool atComment() const
    {
        const QChar c = m_s[m_at];
        return (c == QLatin1Char('-') && peek(1) == QLatin1Char('-')) ||
               (c == QLatin1Char('/') && peek(1) == QLatin1Char('*'));
    }

    // Moves past what starts at the current place when it hides a semicolon; false when nothing does.
    // An opening that never closes takes the rest of the text.
    bool skipHidden()
    {
        const QChar c = m_s[m_at];
        if (c == QLatin1Char('-') && peek(1) == QLatin1Char('-')) {
            // The server's line comment ends at a carriage return too; SQLite's only at a line feed.
            m_at += 2;
            while (m_at < m_s.size() && m_s[m_at] != QLatin1Char('\n') &&
                   !(m_server && m_s[m_at] == QLatin1Char('\r')))
                ++m_at;
            if (m_at < m_s.size()) ++m_at;
            return true;
        }
        if (c == QLatin1Char('/') && peek(1) == QLatin1Char('*')) {
            skipComment();
            return true;
        }
        if (c == QLatin1Char('\'')) {
            skipQuoted(QLatin1Char('\''), m_server && (m_plainBackslashes || escapePrefix()));
            return true;
        }
        if (c == QLatin1Char('"')) {
            skipQuoted(QLatin1Char('"'), false);
            return true;
        }
        if (!m_server && (c == QLatin1Char('`') || c == QLatin1Char('['))) {
            skipQuoted(c == QLatin1Char('[') ? QLatin1Char(']') : c, false);
            return true;
        }
        if (m_server && c == QLatin1Char('$')) return skipDollarQuoted();
        return false;
    }

    bool atEnd() const { return m_at >= m_s.size(); }
    QChar current() const { return m_s[m_at]; }
    void next() { ++m_at; }
    qsizetype at() const { return m_at; }

    // The length of the program's mark that starts here (":name" or "?"), or 0. A mark is one only
    // where the server's parameter written in its place ($1) stands as a token of its own: after a
    // name's character or a "$" it would join them ("a$1" is a name, "$$1" opens a quote), and before
    // a digit or a "$" it would read on; before a quote, a mark ending in E would be read here as the
    // prefix of an escape quote the server does not see. Elsewhere the text is left as it is, for the
    // server to read (and refuse) as written.
    qsizetype markLength() const
    {
        const QChar c = m_s[m_at];
        qsizetype end = m_at + 1;
        if (c == QLatin1Char(':')) {
            if (m_at > 0 && m_s[m_at - 1] == QLatin1Char(':')) return 0;
            while (end < m_s.size() && markChar(m_s[end]))
                ++end;
            if (end == m_at + 1) return 0;
        } else if (c != QLatin1Char('?')) {
            return 0;
        }
        if (m_at > 0 && (partOfName(m_s[m_at - 1]) || m_s[m_at - 1] == QLatin1Char('$'))) return 0;
        if (end < m_s.size() &&
            (partOfName(m_s[end]) || m_s[end] == QLatin1Char('$') || m_s[end] == QLatin1Char('\'')))
            return 0;
        return end - m_at;
    }
    QStringView text(qsizetype from, qsizetype to) const { return QStringView(m_s).mid(from, to - from); }

private:
    // The characters of a mark's name, as Qt's drivers took them.
    static bool markChar(QChar c)
    {
        const char16_t u = c.unicode();
        return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_';
    }

    QChar peek(qsizetype ahead) const
    {
        return m_at + ahead < m_s.size() ? m_s[m_at + ahead] : QChar();
    }

    // The server's block comments nest; SQLite's end at the first "*/".
    void skipComment()
    {
        int depth = 0;
        while (m_at < m_s.size()) {
            if (m_s[m_at] == QLatin1Char('/') && peek(1) == QLatin1Char('*')) {
                if (depth == 0 || m_server) ++depth;
                m_at += 2;
            } else if (m_s[m_at] == QLatin1Char('*') && peek(1) == QLatin1Char('/')) {
                m_at += 2;
                if (--depth == 0) return;
            } else {
                ++m_at;
            }
        }
    }

    // Whether the name characters and "$"s before the current place are a number's digits or a
    // parameter ("$" and digits) rather than a name.
    bool afterNumber() const
    {
        qsizetype start = m_at;
        while (start > 0 && (partOfName(m_s[start - 1]) || m_s[start - 1] == QLatin1Char('$'))) --start;
        const qsizetype digits = m_s[start] == QLatin1Char('$') ? start + 1 : start;
        if (digits >= m_at) return false;
        for (qsizetype i = digits; i < m_at; ++i)
            if (m_s[i].unicode() < u'0' || m_s[i].unicode() > u'9') return false;
        return true;
    }

    // E'...' on the server: a backslash takes the next character, a quote included.
    bool escapePrefix() const
    {
        if (m_at == 0) return false;
        const QChar e = m_s[m_at - 1];
        if (e != QLatin1Char('E') && e != QLatin1Char('e')) return false;
        // "x$E" is a name as much as "xE" is.
        return m_at == 1 || !(partOfName(m_s[m_at - 2]) || m_s[m_at - 2] == QLatin1Char('$'));
    }

    // A doubled closing character stands for itself, in every kind of quote. On the server a quote
    // followed by blanks holding a line end (and "--" comments ending on their lines) and another
    // quote goes on in that one, read the same way.
    void skipQuoted(QChar close, bool backslashes)
    {
        for (;;) {
            ++m_at;
            bool closed = false;
            while (m_at < m_s.size()) {
                const QChar c = m_s[m_at];
                if (backslashes && c == QLatin1Char('\\')) {
                    m_at += 2;
                } else if (c == close) {
                    ++m_at;
                    if (close == QLatin1Char(']') || m_at >= m_s.size() || m_s[m_at] != close) {
                        closed = true;
                        break;
                    }
                    ++m_at;
                } else {
                    ++m_at;
                }
            }
            m_at = std::min(m_at, m_s.size());
            if (!closed || !m_server || close != QLatin1Char('\'')) return;
            const qsizetype next = continuation(m_at);
            if (next < 0) return;
            m_at = next;
        }
    }

    // Where a quote ending before from goes on: the place of the next opening quote, or -1.
    qsizetype continuation(qsizetype from) const
    {
        const auto blank = [](QChar c) {
            return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\f');
        };
        const auto lineEnd = [](QChar c) { return c == QLatin1Char('\n') || c == QLatin1Char('\r'); };
        // Blanks and "--" comments, then a line end.
        qsizetype i = from;
        while (i < m_s.size()) {
            if (blank(m_s[i])) {
                ++i;
            } else if (m_s[i] == QLatin1Char('-') && i + 1 < m_s.size() && m_s[i + 1] == QLatin1Char('-')) {
                while (i < m_s.size() && !lineEnd(m_s[i]))
                    ++i;
            } else {
                break;
            }
        }
        if (i >= m_s.size() || !lineEnd(m_s[i])) return -1;
        while (i < m_s.size()) {
            const QChar c = m_s[i];
            if (blank(c) || lineEnd(c) || c == QLatin1Char('\v')) {
                ++i;
            } else if (c == QLatin1Char('-') && i + 1 < m_s.size() && m_s[i + 1] == QLatin1Char('-')) {
                while (i < m_s.size() && !lineEnd(m_s[i]))
                    ++i;
                if (i >= m_s.size()) return -1; // a comment goes on a quote only up to its line end
            } else {
                break;
            }
        }
        return i < m_s.size() && m_s[i] == QLatin1Char('\'') ? i : -1;
    }

    // $tag$ ... $tag$, the tag empty or a name; a $ inside a name or before a digit (a parameter) is
    // no quote. Right after a number or a parameter ("1$$", "$1$$") it is: neither takes a "$".
    bool skipDollarQuoted()
    {
        if (m_at > 0 && (partOfName(m_s[m_at - 1]) || m_s[m_at - 1] == QLatin1Char('$')) && !afterNumber())
            return false;
        qsizetype end = m_at + 1;
        if (end < m_s.size() && m_s[end].isDigit()) return false;
        while (end < m_s.size() && partOfName(m_s[end])) ++end;
        if (end >= m_s.size() || m_s[end] != QLatin1Char('$')) return false;
        const QString tag = m_s.mid(m_at, end - m_at + 1);
        const qsizetype close = m_s.indexOf(tag, end + 1);
        m_at = close < 0 ? m_s.size() : close + tag.size();
        return true;
    }

    const QString& m_s;
    const bool m_server;
    const bool m_plainBackslashes;
    qsizetype m_at = 0;
};

} // namespace

namespace {
bool oneStatementAsRead(StatementReader r)
{
    bool ended = false;
    while (!r.atEnd()) {
        // After the end, a quote is the start of another statement; only comments may follow.
        if ((!ended || r.atComment()) && r.skipHidden()) continue;
        const QChar c = r.current();
        if (c == QLatin1Char(';'))
            ended = true;
        else if (ended && !c.isSpace())
            return false;
        r.next();
    }
    return true;
}
} // namespace

std::vector<SqlWord> sqlWords(const QString& sql, SqlDialect dialect)
{
    const bool server = dialect == SqlDialect::Server;
    StatementReader r(sql, dialect, false);
    std::vector<SqlWord> out;
    std::vector<bool> groups; // of each open parenthesis: whether it only filters rows
    const auto beforeDot = [&](qsizetype from) {
        while (from < sql.size() && sql[from].isSpace())
            ++from;
        return from < sql.size() && sql[from] == QLatin1Char('.');
    };
    const auto filteringKeyword = [&] {
        if (out.empty() || out.back().quoted || out.back().depth != int(groups.size())) return false;
        const QString& w = out.back().text;
        for (const char* k : {"IN", "EXISTS", "ANY", "ALL", "SOME"})
            if (w.compare(QLatin1String(k), Qt::CaseInsensitive) == 0) return true;
        return false;
    };
    while (!r.atEnd()) {
        const QChar c = r.current();
        const int depth = int(groups.size());
        const bool filtering = !groups.empty() && groups.back();
        const bool quotedName =
            c == QLatin1Char('"') || (!server && (c == QLatin1Char('`') || c == QLatin1Char('[')));
        if (quotedName) {
            const qsizetype from = r.at();
            r.skipHidden();
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            qsizetype to = r.at();
            if (to > from + 1 && sql[to - 1] == close) --to;
            QString name = r.text(from + 1, to).toString();
            if (close != QLatin1Char(']')) name.replace(QString(2, close), QString(close));
            out.push_back({name, true, depth, filtering, beforeDot(r.at())});
            continue;
        }
        if (r.skipHidden()) continue;
        if (c == QLatin1Char(';')) break;
        if (partOfName(c)) {
            const qsizetype from = r.at();
            const bool number = c.isDigit();
            while (!r.atEnd() &&
                   (partOfName(r.current()) || (server && !number && r.current() == QLatin1Char('$'))))
                r.next();
            if (!number)
                out.push_back({r.text(from, r.at()).toString(), false, depth, filtering, beforeDot(r.at())});
            continue;
        }
        if (c == QLatin1Char('('))
            groups.push_back(filtering || filteringKeyword());
        else if (c == QLatin1Char(')') && !groups.empty())
            groups.pop_back();
        r.next();
    }
    return out;
}

bool oneStatement(const QString& sql, SqlDialect dialect)
{
    // A server's way with backslashes is its setting: the text must be one statement either way (the
    // two read alike where no backslash is).
    return oneStatementAsRead(StatementReader(sql, dialect, false)) &&
           (dialect == SqlDialect::Sqlite || !sql.contains(QLatin1Char('\\')) ||
            oneStatementAsRead(StatementReader(sql, dialect, true)));
}

namespace detail
{

std::optional<QString> statementBody(const QString& sql)
{
    StatementReader r(sql, SqlDialect::Server, false);
    qsizetype end = -1;
    while (!r.atEnd()) {
        if ((end < 0 || r.atComment()) && r.skipHidden()) continue;
        const QChar c = r.current();
        if (c == QLatin1Char(';')) {
            if (end < 0) end = r.at();
        } else if (end >= 0 && !c.isSpace()) {
            return std::nullopt;
        }
        r.next();
    }
    return end < 0 ? sql : sql.left(end);
}

std::optional<QString> serverStatement(const QString& sql, QStringList& marks)
{
    marks.clear();
    // Read as the program's connections read it (standard_conforming_strings on); the reading with
    // backslashes in plain quotes is asked only of a text that holds one.
    StatementReader r(sql, SqlDialect::Server, false);
    QString out;
    qsizetype copied = 0; // sql up to here is in out
    bool ended = false;
    while (!r.atEnd()) {
        if ((!ended || r.atComment()) && r.skipHidden()) continue;
        const QChar c = r.current();
        if (c == QLatin1Char(';')) {
            ended = true;
        } else if (ended) {
            if (!c.isSpace()) return std::nullopt;
        } else if (const qsizetype length = r.markLength()) {
            if (out.isNull()) out.reserve(sql.size() + 16);
            out += r.text(copied, r.at());
            marks << r.text(r.at(), r.at() + length).toString();
            out += QLatin1Char('$') + QString::number(marks.size());
            copied = r.at() + length;
            for (qsizetype i = 0; i < length; ++i)
                r.next();
            continue;
        }
        r.next();
    }
    if (sql.contains(QLatin1Char('\\')) &&
        !oneStatementAsRead(StatementReader(sql, SqlDialect::Server, true)))
        return std::nullopt;
    if (out.isNull()) return sql;
    out += QStringView(sql).mid(copied);
    return out;
}

} // namespace detail

} // namespace kx::db
