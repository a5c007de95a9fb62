/*
 * Turns formula text into a tree of Node values in two passes: the lexer cuts the whole text into
 * tokens, then a recursive-descent parser consumes them with one token of lookahead, or two to
 * recognise a call. Each precedence level is a method that calls the next tighter one, from "or"
 * down to single values. Callers choose the entry point by how much of the language they accept: a
 * full condition, a row value or a lone literal. Errors are thrown as formulaError with the user's
 * text and, where there is one, a position. Field references and sort fields outside formulas are
 * matched by regular expressions instead.
 */
#include "reportengine/report_formula.h"

#include "platform/convert.h"
#include "reportengine/report_formula_values.h"

#include <QRegularExpression>
#include <cmath>

// The formula language read: its tokens, the parser that builds the tree of a formula, and the small
// texts (named formulas, fields, sort fields) the windows hand over.

namespace kx::report {

namespace {

using namespace detail;

// ---------------------------------------------------------------- lexer

enum class Tok {
    End,
    Field,
    FormulaRef,
    Text,
    Number,
    Word,
    Op,
    LParen,
    RParen,
    LBracket,
    RBracket,
    Comma,
    Minus
};

// One token with its payload: text for names, words, operators and quoted texts, number for
// numbers, field for braces. The position is a zero-based index into the text, and messages add 1
// to it.
struct Token {
    Tok kind = Tok::End;
    QString text;
    double number = 0;
    FieldRef field;
    int pos = 0;
};

// Holds references to both strings, so they must outlive it. The callers here use it as a
// temporary and keep only the token vector. The first string is what is scanned, the second what
// errors quote; they differ for named formulas.
class Lexer
{
public:
    Lexer(const QString& s, const QString& formula) : m_s(s), m_formula(formula) {}

    // The list always ends with exactly one End token. The parser depends on that: it can look at
    // the current token without checking bounds.
    std::vector<Token> tokens()
    {
        std::vector<Token> out;
        for (;;) {
            Token t = next();
            out.push_back(t);
            if (t.kind == Tok::End) return out;
        }
    }

private:
    [[noreturn]] void fail(const QString& what, int pos) const
    {
        throw formulaError(m_formula, QStringLiteral("%1 at position %2").arg(what).arg(pos + 1));
    }

    Token next()
    {
        while (m_i < m_s.size() && m_s[m_i].isSpace())
            ++m_i;
        Token t;
        t.pos = static_cast<int>(m_i);
        if (m_i >= m_s.size()) return t;
        const QChar c = m_s[m_i];
        if (c == QLatin1Char('{')) return braces(t);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) return quoted(t, c);
        // A number may start with a point if a digit follows, and may end with one, so ".5" and
        // "5." both pass. A sign is never part of it; '-' is a token of its own that the parser
        // joins to the number.
        if (c.isDigit() || (c == QLatin1Char('.') && m_i + 1 < m_s.size() && m_s[m_i + 1].isDigit())) {
            qsizetype j = m_i;
            while (j < m_s.size() && m_s[j].isDigit())
                ++j;
            if (j < m_s.size() && m_s[j] == QLatin1Char('.')) {
                ++j;
                while (j < m_s.size() && m_s[j].isDigit())
                    ++j;
            }
            t.kind = Tok::Number;
            t.text = m_s.mid(m_i, j - m_i);
            t.number = t.text.toDouble();
            m_i = j;
            return t;
        }
        if (c.isLetter() || c == QLatin1Char('_')) {
            qsizetype j = m_i;
            while (j < m_s.size() && (m_s[j].isLetterOrNumber() || m_s[j] == QLatin1Char('_')))
                ++j;
            t.kind = Tok::Word;
            t.text = m_s.mid(m_i, j - m_i);
            m_i = j;
            return t;
        }
        // The two-character operators must come first. With "<" ahead of "<=", the text "<=" would
        // be split into two operators and the comparison would fail to parse.
        for (const char* op : {"<>", "<=", ">=", "=", "<", ">"}) {
            const QLatin1String o(op);
            if (QStringView(m_s).mid(m_i).startsWith(o)) {
                t.kind = Tok::Op;
                t.text = o;
                m_i += o.size();
                return t;
            }
        }
        static const std::pair<char, Tok> singles[] = {{'(', Tok::LParen},   {')', Tok::RParen},
                                                       {'[', Tok::LBracket}, {']', Tok::RBracket},
                                                       {',', Tok::Comma},    {'-', Tok::Minus}};
        // Steps past the character before it is known to be valid; the error below therefore
        // reports t.pos and not m_i.
        ++m_i;
        for (const auto& [ch, kind] : singles)
            if (c == QLatin1Char(ch)) {
                t.kind = kind;
                return t;
            }
        fail(QStringLiteral("unexpected '%1'").arg(c), t.pos);
    }

    // Reads "{@name}" as a formula reference and "{table.field}" as a field, with blanks around
    // each part removed. The split is at the first dot, so in "{a.b.c}" the table is "a" and the
    // field "b.c". A missing dot or an empty half is an error.
    Token braces(Token t)
    {
        const qsizetype close = m_s.indexOf(QLatin1Char('}'), m_i);
        if (close < 0) fail(QStringLiteral("a '{' is not closed"), t.pos);
        const QString inside = m_s.mid(m_i + 1, close - m_i - 1).trimmed();
        m_i = close + 1;
        if (inside.startsWith(QLatin1Char('@'))) {
            t.kind = Tok::FormulaRef;
            t.text = inside.mid(1).trimmed();
            if (t.text.isEmpty()) fail(QStringLiteral("a formula name is missing after '@'"), t.pos);
            return t;
        }
        const qsizetype dot = inside.indexOf(QLatin1Char('.'));
        const QString table = dot < 0 ? QString() : inside.left(dot).trimmed();
        const QString field = dot < 0 ? QString() : inside.mid(dot + 1).trimmed();
        if (table.isEmpty() || field.isEmpty())
            fail(QStringLiteral("{%1} is not a field; fields are written {table.field}").arg(inside), t.pos);
        t.kind = Tok::Field;
        t.field = FieldRef{table, field};
        return t;
    }

    // The quote that opened the text also closes it, and doubled it stands for itself: 'O''Brien'
    // gives O'Brien. The other kind of quote is an ordinary character inside.
    Token quoted(Token t, QChar quote)
    {
        QString value;
        for (qsizetype j = m_i + 1; j < m_s.size(); ++j) {
            if (m_s[j] != quote) {
                value += m_s[j];
                continue;
            }
            if (j + 1 < m_s.size() && m_s[j + 1] == quote) {
                value += quote;
                ++j;
                continue;
            }
            m_i = j + 1;
            t.kind = Tok::Text;
            t.text = value;
            return t;
        }
        fail(QStringLiteral("a text is not closed"), t.pos);
    }

    const QString& m_s;
    const QString& m_formula;
    qsizetype m_i = 0;
};

// ---------------------------------------------------------------- parser

bool isWord(const Token& t, const char* w)
{
    return t.kind == Tok::Word && t.text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
}

// Words the complaint about a token that does not fit; the callers pass the same token to fail(),
// which adds the position.
QString describe(const Token& t)
{
    switch (t.kind) {
    case Tok::End:
        return QStringLiteral("the formula ends too early");
    case Tok::Field:
        return QStringLiteral("unexpected %1").arg(t.field.text());
    case Tok::FormulaRef:
        return QStringLiteral("unexpected {@%1}").arg(t.text);
    case Tok::Text:
        return QStringLiteral("unexpected text '%1'").arg(t.text);
    case Tok::Number:
        return QStringLiteral("unexpected number %1").arg(t.text);
    case Tok::Word:
        return QStringLiteral("unexpected word '%1'").arg(t.text);
    case Tok::Op:
        return QStringLiteral("unexpected '%1'").arg(t.text);
    case Tok::LParen:
        return QStringLiteral("unexpected '('");
    case Tok::RParen:
        return QStringLiteral("unexpected ')'");
    case Tok::LBracket:
        return QStringLiteral("unexpected '['");
    case Tok::RBracket:
        return QStringLiteral("unexpected ']'");
    case Tok::Comma:
        return QStringLiteral("unexpected ','");
    case Tok::Minus:
        return QStringLiteral("unexpected '-'");
    }
    return {};
}

// Works through the token list once, without backing up. It keeps a reference to the formula text
// for its messages, so that text must outlive the parser.
class Parser
{
public:
    Parser(std::vector<Token> tokens, const QString& formula) : m_t(std::move(tokens)), m_formula(formula) {}

    // The check for End catches leftovers that no level consumed. There is no arithmetic, so "5-3"
    // stops after the 5 and reports an unexpected '-'.
    Node parseAll()
    {
        Node n = orExpr();
        if (peek().kind != Tok::End) fail(describe(peek()), peek());
        return n;
    }

    // A field or a part of one, for the row formulas of a definition.
    Node parseRowValue()
    {
        // Starting at primary() keeps operators out: "{t.a} = 1" reads the field and then fails on
        // the '='. A field in parentheses still passes, because parentheses leave no node behind.
        Node n = primary();
        if (n.kind != Node::Kind::Field && n.kind != Node::Kind::DatePart)
            fail(QStringLiteral("a row formula is a field, Year({table.field}) or Month({table.field})"), m_t[0]);
        if (peek().kind != Tok::End) fail(describe(peek()), peek());
        return n;
    }

    // A single value, for named formulas.
    Node parseValue()
    {
        Node n = primary();
        // A negative number and a complete Date(2024,1,31) are already literals when they get
        // here. A date with a formula reference among its parts is still a MakeDate node and is
        // refused.
        if (n.kind != Node::Kind::Literal)
            fail(QStringLiteral("the value must be a text, a number, true, false or a date"), m_t[0]);
        if (peek().kind != Tok::End) fail(describe(peek()), peek());
        return n;
    }

private:
    // Parentheses and "not" inside one another. The limit keeps the parser's recursion short and the
    // SQL within what every engine's parser takes (SQLite's stops at about 30 such levels); chains
    // of one operator are flat and do not count.
    static constexpr int MaxNesting = 20;

    [[noreturn]] void fail(const QString& what, const Token& at) const
    {
        // The End token has no character to point at, so its message goes without a position.
        if (at.kind == Tok::End) throw formulaError(m_formula, what);
        throw formulaError(m_formula, QStringLiteral("%1 at position %2").arg(what).arg(at.pos + 1));
    }
    const Token& peek() const { return m_t[m_i]; }
    // The final End token is handed out but never passed, so m_i stays inside the vector however
    // often this is called.
    Token take() { return m_t[m_i < m_t.size() - 1 ? m_i++ : m_i]; }
    void expect(Tok kind, const QString& what)
    {
        if (peek().kind != kind) fail(QStringLiteral("%1 expected").arg(what), peek());
        take();
    }

    // Counts one level for as long as it is in scope, so the limit applies to depth and not to the
    // total: "(a) and (b)" reaches 1, "not (not a)" reaches 3. Any new construct that recurses
    // should hold one as well.
    struct Nesting {
        Nesting(Parser& p, const Token& at) : m_p(p)
        {
            if (++m_p.m_depth > MaxNesting)
                m_p.fail(QStringLiteral("more than %1 parentheses and nots stand inside one another")
                             .arg(MaxNesting),
                         at);
        }
        ~Nesting() { --m_p.m_depth; }
        Parser& m_p;
    };

    // a op b op c ... as one node with every operand a child, however long the chain.
    Node chain(Node::Kind kind, const char* word, Node (Parser::*sub)())
    {
        Node first = (this->*sub)();
        // A lone operand is returned as it is, so And and Or nodes have at least two children.
        if (!isWord(peek(), word)) return first;
        Node n;
        n.kind = kind;
        n.children.push_back(std::move(first));
        while (isWord(peek(), word)) {
            take();
            n.children.push_back((this->*sub)());
        }
        return n;
    }

    // "and" binds tighter because it is the operand of "or": a or b and c becomes Or(a, And(b,
    // c)).
    Node orExpr() { return chain(Node::Kind::Or, "or", &Parser::andExpr); }
    Node andExpr() { return chain(Node::Kind::And, "and", &Parser::notExpr); }

    // Stands above comparison, so not {t.a} = 1 negates the whole comparison and not just the
    // field.
    Node notExpr()
    {
        if (isWord(peek(), "not")) {
            Nesting nesting(*this, take());
            Node n;
            n.kind = Node::Kind::Not;
            n.children.push_back(notExpr());
            return n;
        }
        return comparison();
    }

    // Takes at most one operator. In a = b = c the second '=' is left over and ends as an error in
    // the caller. A value with no operator after it is returned bare.
    Node comparison()
    {
        Node left = primary();
        if (peek().kind == Tok::Op) {
            Node n;
            n.kind = Node::Kind::Compare;
            n.op = take().text;
            n.children.push_back(std::move(left));
            n.children.push_back(primary());
            return n;
        }
        if (isWord(peek(), "in")) {
            take();
            Node n;
            n.kind = Node::Kind::In;
            // The tested value is child 0 and the list follows from child 1. An empty list "[]" is
            // accepted and leaves that single child.
            n.children.push_back(std::move(left));
            expect(Tok::LBracket, QStringLiteral("'['"));
            if (peek().kind != Tok::RBracket) {
                n.children.push_back(primary());
                while (peek().kind == Tok::Comma) {
                    take();
                    n.children.push_back(primary());
                }
            }
            expect(Tok::RBracket, QStringLiteral("']'"));
            return n;
        }
        return left;
    }

    // Reads a part of a date. A point anywhere in the number is refused, even "2024.". Digits too
    // large for an int become 0, which no year, month or day can be, so an all-literal date then
    // fails its validity check.
    int wholeNumber()
    {
        bool negative = false;
        if (peek().kind == Tok::Minus) {
            take();
            negative = true;
        }
        const Token t = peek();
        if (t.kind != Tok::Number || t.text.contains(QLatin1Char('.')))
            fail(QStringLiteral("a whole number expected"), t);
        take();
        return negative ? -t.text.toInt() : t.text.toInt();
    }

    Node literal(Value v)
    {
        Node n;
        n.kind = Node::Kind::Literal;
        n.literal = std::move(v);
        return n;
    }

    // Reads one operand: a field, a reference, a literal, a parenthesised expression or a call.
    // Anything else, including the end of the text, is reported here.
    Node primary()
    {
        const Token t = peek();
        switch (t.kind) {
        case Tok::Field: {
            take();
            Node n;
            n.kind = Node::Kind::Field;
            n.field = t.field;
            return n;
        }
        case Tok::FormulaRef: {
            take();
            Node n;
            n.kind = Node::Kind::FormulaRef;
            n.name = t.text;
            return n;
        }
        case Tok::Text:
            take();
            return literal(Value::text(t.text));
        case Tok::Number:
            take();
            return literal(Value::number(t.number));
        case Tok::Minus: {
            take();
            // A minus is accepted only directly before a number, where it folds into the literal;
            // there is no negation of fields or expressions.
            if (peek().kind != Tok::Number) fail(QStringLiteral("a number expected after '-'"), peek());
            return literal(Value::number(-take().number));
        }
        case Tok::LParen: {
            // Inside parentheses the grammar starts over at "or". The inner node is returned
            // without a wrapper, since the shape of the tree already records the grouping.
            Nesting nesting(*this, take());
            Node inner = orExpr();
            expect(Tok::RParen, QStringLiteral("')'"));
            return inner;
        }
        case Tok::Word:
            if (isWord(t, "true") || isWord(t, "false")) {
                take();
                return literal(Value::boolean(isWord(t, "true")));
            }
            // Dates are handled apart from the other functions because their parts are limited to
            // whole numbers and formula references, and because a date of literals alone is folded
            // into one value while parsing. The children are year, month and day, in that order.
            if (isWord(t, "date")) {
                take();
                expect(Tok::LParen, QStringLiteral("'(' after Date"));
                Node parts;
                parts.kind = Node::Kind::MakeDate;
                for (int i = 0; i < 3; ++i) {
                    if (i > 0) expect(Tok::Comma, QStringLiteral("','"));
                    if (peek().kind == Tok::FormulaRef) {
                        Node ref;
                        ref.kind = Node::Kind::FormulaRef;
                        ref.name = take().text;
                        parts.children.push_back(std::move(ref));
                    } else {
                        parts.children.push_back(literal(Value::number(wholeNumber())));
                    }
                }
                expect(Tok::RParen, QStringLiteral("')'"));
                for (const Node& part : parts.children)
                    if (part.kind == Node::Kind::FormulaRef) return parts; // made when the values are known
                const int y = static_cast<int>(parts.children[0].literal.value.toDouble());
                const int m = static_cast<int>(parts.children[1].literal.value.toDouble());
                const int dd = static_cast<int>(parts.children[2].literal.value.toDouble());
                const QDate date(y, m, dd);
                // Catches impossible dates such as Date(2024,2,30) while parsing, with the
                // position of the word Date.
                if (!date.isValid())
                    fail(QStringLiteral("Date(%1,%2,%3) is not a date").arg(y).arg(m).arg(dd), t);
                return literal(Value::date(date));
            }
            if (isWord(t, "isnull")) return ofOneField(Node::Kind::IsNull, QStringLiteral("IsNull"),
                                                       QStringLiteral("a field"));
            // A word counts as a function only if '(' comes next. Otherwise it is an unknown word,
            // which is also what a stray "and" in place of an operand gives.
            if (m_i + 1 < m_t.size() && m_t[m_i + 1].kind == Tok::LParen) return call();
            fail(QStringLiteral("unknown word '%1'").arg(t.text), t);
        default:
            fail(describe(t), t);
        }
    }

    // A function and its arguments. Uppercase, Year and Month of a field alone keep their own nodes,
    // which the row formulas of a definition take.
    Node call()
    {
        const Token word = take();
        const QString name = word.text.toLower();
        const auto known =
            std::find_if(std::begin(kFunctions), std::end(kFunctions),
                         [&](const FunctionArity& f) { return name == QLatin1String(f.name); });
        if (known == std::end(kFunctions)) fail(QStringLiteral("unknown function '%1'").arg(word.text), word);
        // Calls count toward the nesting limit too, since their arguments recurse through
        // orExpr().
        Nesting nesting(*this, peek());
        expect(Tok::LParen, QStringLiteral("'(' after %1").arg(word.text));
        Node n;
        n.kind = Node::Kind::Call;
        n.name = name;
        if (peek().kind != Tok::RParen) {
            n.children.push_back(orExpr());
            while (peek().kind == Tok::Comma) {
                take();
                n.children.push_back(orExpr());
            }
        }
        expect(Tok::RParen, QStringLiteral("')'"));
        // The number of arguments is checked after all are read, so the message can name the
        // function and its range; Mid, for instance, takes 2 to 3.
        const int count = static_cast<int>(n.children.size());
        if (count < known->least || count > known->most)
            fail(known->least == known->most
                     ? QStringLiteral("%1 takes %2 argument(s)").arg(word.text).arg(known->least)
                     : QStringLiteral("%1 takes %2 to %3 arguments")
                           .arg(word.text)
                           .arg(known->least)
                           .arg(known->most),
                 word);
        // Uppercase folds into the field's own flag. A field that already has the flag is left
        // out, so Uppercase(Uppercase({t.f})) is a Call around an upper field, and Year of an
        // upper field stays a Call as well.
        if (count == 1 && n.children[0].kind == Node::Kind::Field && !n.children[0].upper) {
            if (name == QLatin1String("uppercase")) {
                Node f = std::move(n.children[0]);
                f.upper = true;
                return f;
            }
            // Only the kind changes; n.name still says whether the part is the year or the month.
            if (name == QLatin1String("year") || name == QLatin1String("month"))
                n.kind = Node::Kind::DatePart;
        }
        return n;
    }

    struct FunctionArity {
        const char* name;
        int least;
        int most;
    };
    // Names must be in lower case, because call() lowers the typed word and then compares exactly.
    // The numbers are the least and the most arguments allowed.
    static constexpr FunctionArity kFunctions[] = {{"left", 2, 2},      {"right", 2, 2}, {"mid", 2, 3},
                                                   {"totext", 1, 4},    {"trim", 1, 1},  {"len", 1, 1},
                                                   {"uppercase", 1, 1}, {"year", 1, 1},  {"month", 1, 1},
                                                   {"day", 1, 1},       {"iif", 3, 3}};

    // A function of one field, such as IsNull({t.f}), its name the word just seen.
    Node ofOneField(Node::Kind kind, const QString& name, const QString& takes)
    {
        take();
        expect(Tok::LParen, QStringLiteral("'(' after %1").arg(name));
        if (peek().kind != Tok::Field) fail(QStringLiteral("%1 takes %2").arg(name, takes), peek());
        Node f;
        f.kind = Node::Kind::Field;
        f.field = take().field;
        expect(Tok::RParen, QStringLiteral("')'"));
        Node n;
        n.kind = kind;
        n.children.push_back(std::move(f));
        return n;
    }

    std::vector<Token> m_t;
    size_t m_i = 0;
    int m_depth = 0;
    const QString& m_formula;
};

// Walks the tree depth first and from left to right, so fields come out in the order they are
// written. One used twice is listed twice.
void collectFields(const Node& n, std::vector<FieldRef>& out)
{
    if (n.kind == Node::Kind::Field) out.push_back(n.field);
    for (const Node& c : n.children)
        collectFields(c, out);
}

} // namespace

QString Value::display() const
{
    switch (type) {
    case ValueType::Text:
        return value.toString();
    case ValueType::Number:
        return value::numberText(value.toDouble());
    case ValueType::Date:
        return value.toDate().toString(QStringLiteral("MM/dd/yyyy"));
    case ValueType::Boolean:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    }
    return {};
}

std::optional<NamedFormula> parseNamedFormula(const QString& text)
{
    if (text.trimmed().isEmpty()) return std::nullopt;
    // Only the first '=' separates name from value, so a quoted value may contain more of them, as
    // in x='a=b'.
    const qsizetype eq = text.indexOf(QLatin1Char('='));
    const QString name = eq < 0 ? QString() : text.left(eq).trimmed();
    static const QRegularExpression validName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!validName.match(name).hasMatch())
        throw formulaError(text, QStringLiteral("a named formula is written name=value"));
    const QString valueText = text.mid(eq + 1);
    if (valueText.trimmed().isEmpty())
        throw formulaError(text, QStringLiteral("the formula %1 has no value").arg(name));
    // Blanks in place of the name, so that positions in a message count in the whole text.
    const QString padded = QString(eq + 1, QLatin1Char(' ')) + valueText;
    Parser p(Lexer(padded, text).tokens(), text);
    return NamedFormula{name, p.parseValue().literal};
}

QString aggregateName(Aggregate a)
{
    switch (a) {
    case Aggregate::None:
        return {};
    case Aggregate::Sum:
        return QStringLiteral("Sum");
    case Aggregate::Count:
        return QStringLiteral("Count");
    case Aggregate::Min:
        return QStringLiteral("Min");
    case Aggregate::Max:
        return QStringLiteral("Max");
    }
    return {};
}

QString FieldRef::text() const
{
    const QString plain = QLatin1Char('{') + table + QLatin1Char('.') + field + QLatin1Char('}');
    return aggregate == Aggregate::None ? plain : aggregateName(aggregate) + QLatin1Char('(') + plain + QLatin1Char(')');
}

// Accepts {table.field}, alone or inside Sum, Count, Min or Max, and returns nothing instead of
// throwing, so the caller words the error. Unlike the lexer, it allows no second dot in the field.
std::optional<FieldRef> parseFieldRef(const QString& text)
{
    static const QRegularExpression re(
        QStringLiteral("^\\s*(?:(sum|count|min|max)\\s*\\(\\s*)?\\{\\s*([^{}.@\\s][^{}.]*)\\.([^{}.]+)\\}\\s*(\\))?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(text);
    // The expression makes the function name and the closing parenthesis optional separately; this
    // comparison demands both or neither, so "Sum({t.f}" and "{t.f})" are turned down.
    if (!m.hasMatch() || m.captured(1).isEmpty() != m.captured(4).isEmpty()) return std::nullopt;
    FieldRef f{m.captured(2).trimmed(), m.captured(3).trimmed()};
    if (f.field.isEmpty()) return std::nullopt;
    for (Aggregate a : {Aggregate::Sum, Aggregate::Count, Aggregate::Min, Aggregate::Max})
        if (aggregateName(a).compare(m.captured(1), Qt::CaseInsensitive) == 0) f.aggregate = a;
    return f;
}

// Blank text means no sort and gives nothing, while text that cannot be read throws, including a
// lone "+". The sign may be followed by blanks.
std::optional<SortField> parseSortField(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    SortField s;
    QString rest = t;
    if (rest.startsWith(QLatin1Char('+')) || rest.startsWith(QLatin1Char('-'))) {
        s.descending = rest.startsWith(QLatin1Char('-'));
        rest = rest.mid(1).trimmed();
    }
    // Tried before the field form, which does not allow '@' at the start of a table name.
    static const QRegularExpression formulaRe(QStringLiteral("^\\{\\s*@\\s*([A-Za-z_][A-Za-z0-9_]*)\\s*\\}$"));
    if (const auto m = formulaRe.match(rest); m.hasMatch()) {
        s.formula = m.captured(1);
        return s;
    }
    const auto f = parseFieldRef(rest);
    if (!f)
        throw formulaError(text, QStringLiteral("a sort field is written +{table.field} or -{table.field}"));
    s.field = *f;
    return s;
}

// Blank text is a valid formula without a tree: m_root stays unset, which fields() checks for. The
// lexer runs to the end first, so an unclosed quote is reported ahead of any mistake in the
// grammar before it.
Formula Formula::parse(const QString& text)
{
    Formula f;
    f.m_text = text;
    if (text.trimmed().isEmpty()) return f;
    Parser p(Lexer(text, text).tokens(), text);
    f.m_root = p.parseAll();
    return f;
}

std::vector<FieldRef> Formula::fields() const
{
    std::vector<FieldRef> out;
    if (m_root) collectFields(*m_root, out);
    return out;
}

// Has no case for blank text: the parser meets the End token at once and throws that the formula
// ends too early.
Node parseRowFormula(const QString& text)
{
    Parser p(Lexer(text, text).tokens(), text);
    return p.parseRowValue();
}

} // namespace kx::report
