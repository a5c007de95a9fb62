#include "reportengine/report_formula.h"

#include "platform/convert.h"
#include "platform/error.h"
#include "platform/format.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace kx::report {

namespace {

Error formulaError(const QString& formula, const QString& what)
{
    return Error(err::ReportFormula, QStringLiteral("Error in formula \"%1\": %2").arg(formula, what));
}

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

struct Token {
    Tok kind = Tok::End;
    QString text;
    double number = 0;
    FieldRef field;
    int pos = 0;
};

class Lexer
{
public:
    Lexer(const QString& s, const QString& formula) : m_s(s), m_formula(formula) {}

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
        ++m_i;
        for (const auto& [ch, kind] : singles)
            if (c == QLatin1Char(ch)) {
                t.kind = kind;
                return t;
            }
        fail(QStringLiteral("unexpected '%1'").arg(c), t.pos);
    }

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

class Parser
{
public:
    Parser(std::vector<Token> tokens, const QString& formula) : m_t(std::move(tokens)), m_formula(formula) {}

    Node parseAll()
    {
        Node n = orExpr();
        if (peek().kind != Tok::End) fail(describe(peek()), peek());
        return n;
    }

    // A field or a part of one, for the row formulas of a definition.
    Node parseRowValue()
    {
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
        if (at.kind == Tok::End) throw formulaError(m_formula, what);
        throw formulaError(m_formula, QStringLiteral("%1 at position %2").arg(what).arg(at.pos + 1));
    }
    const Token& peek() const { return m_t[m_i]; }
    Token take() { return m_t[m_i < m_t.size() - 1 ? m_i++ : m_i]; }
    void expect(Tok kind, const QString& what)
    {
        if (peek().kind != kind) fail(QStringLiteral("%1 expected").arg(what), peek());
        take();
    }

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

    Node orExpr() { return chain(Node::Kind::Or, "or", &Parser::andExpr); }
    Node andExpr() { return chain(Node::Kind::And, "and", &Parser::notExpr); }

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
            if (peek().kind != Tok::Number) fail(QStringLiteral("a number expected after '-'"), peek());
            return literal(Value::number(-take().number));
        }
        case Tok::LParen: {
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
                if (!date.isValid())
                    fail(QStringLiteral("Date(%1,%2,%3) is not a date").arg(y).arg(m).arg(dd), t);
                return literal(Value::date(date));
            }
            if (isWord(t, "isnull")) return ofOneField(Node::Kind::IsNull, QStringLiteral("IsNull"),
                                                       QStringLiteral("a field"));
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
        const int count = static_cast<int>(n.children.size());
        if (count < known->least || count > known->most)
            fail(known->least == known->most
                     ? QStringLiteral("%1 takes %2 argument(s)").arg(word.text).arg(known->least)
                     : QStringLiteral("%1 takes %2 to %3 arguments")
                           .arg(word.text)
                           .arg(known->least)
                           .arg(known->most),
                 word);
        if (count == 1 && n.children[0].kind == Node::Kind::Field && !n.children[0].upper) {
            if (name == QLatin1String("uppercase")) {
                Node f = std::move(n.children[0]);
                f.upper = true;
                return f;
            }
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

void collectFields(const Node& n, std::vector<FieldRef>& out)
{
    if (n.kind == Node::Kind::Field) out.push_back(n.field);
    for (const Node& c : n.children)
        collectFields(c, out);
}

// ---------------------------------------------------------------- compiling to SQL

enum class Cls { Text, Number, Date, Boolean };

Cls classOf(db::FieldType t)
{
    switch (t) {
    case db::FieldType::Text:
    case db::FieldType::Memo:
        return Cls::Text;
    case db::FieldType::Date:
        return Cls::Date;
    case db::FieldType::YesNo:
        return Cls::Boolean;
    default:
        return Cls::Number;
    }
}

Cls classOf(ValueType t)
{
    switch (t) {
    case ValueType::Text:
        return Cls::Text;
    case ValueType::Number:
        return Cls::Number;
    case ValueType::Date:
        return Cls::Date;
    case ValueType::Boolean:
        return Cls::Boolean;
    }
    return Cls::Text;
}

QString className(Cls c)
{
    switch (c) {
    case Cls::Text:
        return QStringLiteral("text");
    case Cls::Number:
        return QStringLiteral("numbers");
    case Cls::Date:
        return QStringLiteral("dates");
    case Cls::Boolean:
        return QStringLiteral("true/false values");
    }
    return {};
}

QString literalText(const Value& v)
{
    switch (v.type) {
    case ValueType::Text:
        return QLatin1Char('\'') + v.value.toString() + QLatin1Char('\'');
    case ValueType::Number:
        return value::numberText(v.value.toDouble());
    case ValueType::Date: {
        const QDate d = v.value.toDate();
        return QStringLiteral("Date(%1,%2,%3)").arg(d.year()).arg(d.month()).arg(d.day());
    }
    case ValueType::Boolean:
        return v.value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    }
    return {};
}

QString flipped(const QString& op)
{
    if (op == QLatin1String("<")) return QStringLiteral(">");
    if (op == QLatin1String(">")) return QStringLiteral("<");
    if (op == QLatin1String("<=")) return QStringLiteral(">=");
    if (op == QLatin1String(">=")) return QStringLiteral("<=");
    return op;
}

QVariant numberParam(double d)
{
    if (d == std::floor(d) && std::fabs(d) < 9e15) return QVariant(static_cast<qlonglong>(d));
    return QVariant(d);
}

// A date written as the text 'yyyy/mm/dd', alone or followed by " 99:99:99:99", which stands for the
// end of that day (every text beginning with the day sorted before it); nullopt for any other text.
std::optional<QDate> slashedDate(const QString& text, bool& dayEnd)
{
    static const QRegularExpression form(QStringLiteral("^(\\d{4})/(\\d{2})/(\\d{2})( 99:99:99:99)?$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch()) return std::nullopt;
    const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!d.isValid()) return std::nullopt;
    dayEnd = m.hasCaptured(4) && !m.captured(4).isEmpty();
    return d;
}

QString isoDate(const QDate& d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// The one piece of engine-specific SQL in a filter: the values of a list bound as one parameter, a JSON
// array, as rows. SQLite gives each value its JSON type; the server gives text, which a number list
// turns back into numbers.
QString listRows(const QString& param, bool onServer, bool numbers)
{
    if (!onServer) return QStringLiteral("SELECT value FROM json_each(%1)").arg(param);
    const QString values = QStringLiteral("json_array_elements_text(CAST(%1 AS json))").arg(param);
    return numbers ? QStringLiteral("SELECT CAST(%1 AS numeric)").arg(values)
                   : QStringLiteral("SELECT %1").arg(values);
}

// Date(y, m, d) whose parts name formulas, once the formulas' values are known.
Value madeDate(const Node& n, const FormulaValues& formulas)
{
    int part[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        const Node& c = n.children[static_cast<size_t>(i)];
        Value v = c.literal;
        if (c.kind == Node::Kind::FormulaRef) {
            const auto it = formulas.find(c.name);
            if (it == formulas.end())
                throw Error(err::ReportFormula, QStringLiteral("the formula {@%1} is not defined").arg(c.name));
            v = it->second;
        }
        const double d = v.value.toDouble();
        if (v.type != ValueType::Number || d != std::floor(d) || std::fabs(d) > 1e6)
            throw Error(err::ReportFormula,
                        QStringLiteral("%1 is not a whole number for Date()").arg(v.display()));
        part[i] = static_cast<int>(d);
    }
    const QDate date(part[0], part[1], part[2]);
    if (!date.isValid())
        throw Error(err::ReportFormula,
                    QStringLiteral("Date(%1,%2,%3) is not a date").arg(part[0]).arg(part[1]).arg(part[2]));
    return Value::date(date);
}

// ---------------------------------------------------------------- functions

[[noreturn]] void functionFail(const QString& what)
{
    throw Error(err::ReportFormula, what);
}

QString functionLabel(const QString& name)
{
    static const std::pair<const char*, const char*> spelled[] = {{"left", "Left"},
                                                                  {"right", "Right"},
                                                                  {"mid", "Mid"},
                                                                  {"totext", "ToText"},
                                                                  {"trim", "Trim"},
                                                                  {"len", "Len"},
                                                                  {"uppercase", "Uppercase"},
                                                                  {"year", "Year"},
                                                                  {"month", "Month"},
                                                                  {"day", "Day"},
                                                                  {"iif", "IIF"}};
    for (const auto& [lower, label] : spelled)
        if (name == QLatin1String(lower)) return QString::fromLatin1(label);
    return name;
}

// A count or a position given to a text function: a whole number known before the rows are read.
int wholeArgument(const QString& function, const Value& v, int least)
{
    const double d = v.value.toDouble();
    if (v.type != ValueType::Number || d != std::floor(d) || std::fabs(d) > 1e6)
        functionFail(
            QStringLiteral("%1 takes a whole number, not %2").arg(functionLabel(function), v.display()));
    if (d < least)
        functionFail(QStringLiteral("%1 takes a number of %2 or more, not %3")
                         .arg(functionLabel(function))
                         .arg(least)
                         .arg(v.display()));
    return static_cast<int>(d);
}

QString textArgument(const QString& function, const Value& v)
{
    if (v.type != ValueType::Text)
        functionFail(QStringLiteral("%1 takes a text, not %2").arg(functionLabel(function), v.display()));
    return v.value.toString();
}

// ToText of a number: rounded to the decimals, the whole part in groups of three.
QString numberToText(double d, int decimals, const QString& thousands, const QString& point)
{
    QString pattern = QStringLiteral("#,##0");
    if (decimals > 0) pattern += QLatin1Char('.') + QString(decimals, QLatin1Char('0'));
    const QString plain = value::formatNumber(d, pattern);
    QString out;
    for (const QChar c : plain)
        out += c == QLatin1Char(',') ? thousands : (c == QLatin1Char('.') ? point : QString(c));
    return out;
}

struct ToTextForm {
    int decimals = 2;
    QString thousands = QStringLiteral(",");
    QString point = QStringLiteral(".");
};
ToTextForm toTextForm(const std::vector<Value>& args)
{
    ToTextForm f;
    if (args.size() > 1) f.decimals = wholeArgument(QStringLiteral("totext"), args[1], 0);
    if (f.decimals > 15) functionFail(QStringLiteral("ToText takes at most 15 decimals"));
    if (args.size() > 2) f.thousands = textArgument(QStringLiteral("totext"), args[2]);
    if (args.size() > 3) f.point = textArgument(QStringLiteral("totext"), args[3]);
    return f;
}

QString trimBlanks(const QString& s)
{
    qsizetype from = 0, to = s.size();
    while (from < to && s[from] == QLatin1Char(' '))
        ++from;
    while (to > from && s[to - 1] == QLatin1Char(' '))
        --to;
    return s.mid(from, to - from);
}

// A function of values known before the rows are read (IIF is worked out by its callers).
Value callValue(const QString& name, const std::vector<Value>& a)
{
    if (name == QLatin1String("left"))
        return Value::text(textArgument(name, a[0]).left(wholeArgument(name, a[1], 0)));
    if (name == QLatin1String("right"))
        return Value::text(textArgument(name, a[0]).right(wholeArgument(name, a[1], 0)));
    if (name == QLatin1String("mid")) {
        const QString text = textArgument(name, a[0]);
        const int start = wholeArgument(name, a[1], 1);
        return Value::text(a.size() > 2 ? text.mid(start - 1, wholeArgument(name, a[2], 0))
                                        : text.mid(start - 1));
    }
    if (name == QLatin1String("trim")) return Value::text(trimBlanks(textArgument(name, a[0])));
    if (name == QLatin1String("len"))
        return Value::number(static_cast<double>(textArgument(name, a[0]).size()));
    if (name == QLatin1String("uppercase")) return Value::text(textArgument(name, a[0]).toUpper());
    if (name == QLatin1String("year") || name == QLatin1String("month") || name == QLatin1String("day")) {
        if (a[0].type != ValueType::Date)
            functionFail(QStringLiteral("%1 takes a date, not %2").arg(functionLabel(name), a[0].display()));
        const QDate d = a[0].value.toDate();
        return Value::number(name == QLatin1String("year")
                                 ? d.year()
                                 : (name == QLatin1String("month") ? d.month() : d.day()));
    }
    if (name == QLatin1String("totext")) {
        switch (a[0].type) {
        case ValueType::Number: {
            const ToTextForm f = toTextForm(a);
            return Value::text(numberToText(a[0].value.toDouble(), f.decimals, f.thousands, f.point));
        }
        case ValueType::Date:
            if (a.size() > 1) functionFail(QStringLiteral("ToText of a date takes no further arguments"));
            return Value::text(a[0].display());
        case ValueType::Boolean:
        case ValueType::Text:
            if (a.size() > 1)
                functionFail(QStringLiteral("ToText of %1 takes no further arguments").arg(a[0].display()));
            return Value::text(a[0].display());
        }
    }
    functionFail(QStringLiteral("unknown function '%1'").arg(name));
}

struct Operand {
    bool isField = false;
    QString sql;   // fields
    QString label; // as the formula wrote it
    Cls cls = Cls::Text;
    Value value; // constants
};

Value constantValue(const Node& n, const FormulaValues& formulas);

class Compiler
{
public:
    Compiler(const FieldResolver& resolve, const FormulaValues& formulas, const RowFormulas& rows,
             const QString& prefix, bool onServer)
        : m_resolve(resolve), m_formulas(formulas), m_rows(rows), m_prefix(prefix), m_onServer(onServer)
    {
    }

    SqlFilter compile(const Node& root)
    {
        SqlFilter f;
        f.sql = condition(root);
        f.params = std::move(m_params);
        return f;
    }

private:
    [[noreturn]] static void fail(const QString& what) { throw Error(err::ReportFormula, what); }

    QString bind(const QVariant& v)
    {
        const QString name = QStringLiteral(":%1%2").arg(m_prefix).arg(m_params.size());
        m_params.emplace_back(name, v);
        return name;
    }

    Value formulaValue(const QString& name) const
    {
        const auto it = m_formulas.find(name);
        if (it == m_formulas.end()) fail(QStringLiteral("the formula {@%1} is not defined").arg(name));
        return it->second;
    }

    Operand operand(const Node& n)
    {
        Operand o;
        switch (n.kind) {
        case Node::Kind::Field: {
            const ResolvedField r = m_resolve(n.field);
            o.isField = true;
            o.sql = db::Database::quoteName(r.table) + QLatin1Char('.') + db::Database::quoteName(r.field);
            o.cls = classOf(r.type);
            if (n.upper) {
                if (o.cls != Cls::Text)
                    fail(QStringLiteral("Uppercase takes a text field, not %1").arg(n.field.text()));
                o.sql = QStringLiteral("UPPER(%1)").arg(o.sql);
            }
            o.label = n.field.text();
            return o;
        }
        case Node::Kind::Literal:
            o.value = n.literal;
            break;
        case Node::Kind::FormulaRef:
            if (const auto row = m_rows.find(n.name); row != m_rows.end() && !m_formulas.count(n.name))
                return operand(row->second);
            o.value = formulaValue(n.name);
            break;
        case Node::Kind::DatePart: {
            const Operand date = operand(n.children[0]);
            if (date.cls != Cls::Date)
                fail(QStringLiteral("%1 holds %2 and has no %3").arg(date.label, className(date.cls), n.name));
            // Dates are ISO text on every engine: the year and the month stand where they are written.
            const bool year = n.name == QLatin1String("year");
            o.isField = true;
            o.sql = QStringLiteral("CAST(NULLIF(SUBSTR(%1, %2, %3), '') AS INTEGER)")
                        .arg(date.sql, year ? QStringLiteral("1") : QStringLiteral("6"),
                             year ? QStringLiteral("4") : QStringLiteral("2"));
            o.cls = Cls::Number;
            o.label = n.name + QLatin1Char('(') + date.label + QLatin1Char(')');
            return o;
        }
        case Node::Kind::MakeDate:
            o.value = madeDate(n, m_formulas);
            break;
        case Node::Kind::Call:
            if (!readsRows(n)) {
                o.value = constantValue(n, m_formulas);
                break;
            }
            return call(n);
        default:
            fail(QStringLiteral("a condition stands where a value is expected"));
        }
        o.cls = classOf(o.value.type);
        o.label = literalText(o.value);
        return o;
    }

    // Whether a part of a formula reads a row: a field, or a row formula no named formula replaces.
    bool readsRows(const Node& n) const
    {
        if (n.kind == Node::Kind::Field || n.kind == Node::Kind::DatePart || n.kind == Node::Kind::IsNull)
            return true;
        if (n.kind == Node::Kind::FormulaRef) return m_rows.count(n.name) && !m_formulas.count(n.name);
        return std::any_of(n.children.begin(), n.children.end(), [&](const Node& c) { return readsRows(c); });
    }

    // A value in SQL: a constant is bound, cast so that every engine knows its type.
    QString sqlOf(const Operand& o)
    {
        if (o.isField) return o.sql;
        switch (o.cls) {
        case Cls::Number:
            return QStringLiteral("CAST(%1 AS NUMERIC)").arg(bind(param(o.value)));
        case Cls::Boolean:
            return QStringLiteral("CAST(%1 AS INTEGER)").arg(bind(param(o.value)));
        case Cls::Text:
        case Cls::Date:
            break;
        }
        return QStringLiteral("CAST(%1 AS TEXT)").arg(bind(textParam(param(o.value))));
    }

    // An empty text bound as such, not as a Null.
    static QVariant textParam(const QVariant& v)
    {
        return v.toString().isNull() ? QVariant(QStringLiteral("")) : v;
    }

    // An argument that must be known before the rows are read (a count, a position, a separator).
    Value fixedArgument(const QString& function, const Node& n)
    {
        const Operand o = operand(n);
        if (o.isField)
            fail(QStringLiteral("%1 takes a value here, not %2").arg(functionLabel(function), o.label));
        return o.value;
    }

    Operand textOperand(const QString& function, const Node& n)
    {
        Operand o = operand(n);
        if (o.cls != Cls::Text)
            fail(QStringLiteral("%1 takes a text, not %2 (%3)")
                     .arg(functionLabel(function), o.label, className(o.cls)));
        return o;
    }

    // A function over the row's values, worked out by the database.
    Operand call(const Node& n)
    {
        const QString& name = n.name;
        Operand o;
        o.isField = true;
        o.cls = Cls::Text;
        QStringList labels;
        if (name == QLatin1String("iif")) {
            const QString test = condition(n.children[0]);
            const Operand yes = operand(n.children[1]);
            const Operand no = operand(n.children[2]);
            const auto numberLike = [](Cls c) { return c == Cls::Number || c == Cls::Boolean; };
            if (yes.cls != no.cls && !(numberLike(yes.cls) && numberLike(no.cls)))
                fail(QStringLiteral("IIF gives %1 (%2) or %3 (%4): both must be of one kind")
                         .arg(yes.label, className(yes.cls), no.label, className(no.cls)));
            o.cls = yes.cls == no.cls ? yes.cls : Cls::Number;
            o.sql = QStringLiteral("(CASE WHEN %1 THEN %2 ELSE %3 END)").arg(test, sqlOf(yes), sqlOf(no));
            o.label = QStringLiteral("IIF(...)");
            return o;
        }
        if (name == QLatin1String("left") || name == QLatin1String("right") || name == QLatin1String("mid")) {
            const Operand text = textOperand(name, n.children[0]);
            const int first =
                wholeArgument(name, fixedArgument(name, n.children[1]), name == QLatin1String("mid") ? 1 : 0);
            if (name == QLatin1String("left"))
                o.sql = QStringLiteral("SUBSTR(%1, 1, %2)").arg(sqlOf(text)).arg(first);
            else if (name == QLatin1String("right"))
                o.sql = first == 0   ? QStringLiteral("SUBSTR(%1, 1, 0)").arg(sqlOf(text))
                        : m_onServer ? QStringLiteral("RIGHT(%1, %2)").arg(sqlOf(text)).arg(first)
                                     : QStringLiteral("SUBSTR(%1, -%2)").arg(sqlOf(text)).arg(first);
            else if (n.children.size() > 2)
                o.sql = QStringLiteral("SUBSTR(%1, %2, %3)")
                            .arg(sqlOf(text))
                            .arg(first)
                            .arg(wholeArgument(name, fixedArgument(name, n.children[2]), 0));
            else
                o.sql = QStringLiteral("SUBSTR(%1, %2)").arg(sqlOf(text)).arg(first);
            o.label = functionLabel(name) + QLatin1Char('(') + text.label + QStringLiteral(", ...)");
            return o;
        }
        if (name == QLatin1String("trim") || name == QLatin1String("len") ||
            name == QLatin1String("uppercase")) {
            const Operand text = textOperand(name, n.children[0]);
            static const std::pair<const char*, const char*> sqlNames[] = {
                {"trim", "TRIM"}, {"len", "LENGTH"}, {"uppercase", "UPPER"}};
            for (const auto& [f, sqlName] : sqlNames)
                if (name == QLatin1String(f))
                    o.sql = QStringLiteral("%1(%2)").arg(QLatin1String(sqlName), sqlOf(text));
            if (name == QLatin1String("len")) o.cls = Cls::Number;
            o.label = functionLabel(name) + QLatin1Char('(') + text.label + QLatin1Char(')');
            return o;
        }
        const Operand arg = operand(n.children[0]);
        o.label = functionLabel(name) + QLatin1Char('(') + arg.label + QLatin1Char(')');
        if (name == QLatin1String("year") || name == QLatin1String("month") || name == QLatin1String("day")) {
            if (arg.cls != Cls::Date)
                fail(QStringLiteral("%1 holds %2 and has no %3").arg(arg.label, className(arg.cls), name));
            // Dates are ISO text on every engine: each part stands where it is written.
            const int at = name == QLatin1String("year") ? 1 : (name == QLatin1String("month") ? 6 : 9);
            o.sql = QStringLiteral("CAST(NULLIF(SUBSTR(%1, %2, %3), '') AS INTEGER)")
                        .arg(sqlOf(arg))
                        .arg(at)
                        .arg(at == 1 ? 4 : 2);
            o.cls = Cls::Number;
            return o;
        }
        // ToText
        std::vector<Value> form{Value::number(0)};
        for (size_t i = 1; i < n.children.size(); ++i)
            form.push_back(fixedArgument(name, n.children[i]));
        if (arg.cls != Cls::Number && n.children.size() > 1)
            fail(QStringLiteral("ToText of %1 takes no further arguments").arg(arg.label));
        const QString v = sqlOf(arg);
        switch (arg.cls) {
        case Cls::Text:
            o.sql = v;
            break;
        case Cls::Date:
            o.sql = QStringLiteral("(SUBSTR(%1, 6, 2) || '/' || SUBSTR(%1, 9, 2) || '/' || SUBSTR(%1, 1, 4))")
                        .arg(v);
            break;
        case Cls::Boolean:
            o.sql =
                QStringLiteral("(CASE WHEN %1 IS NULL THEN NULL WHEN %1 <> 0 THEN 'True' ELSE 'False' END)")
                    .arg(v);
            break;
        case Cls::Number:
            o.sql = numberText(v, toTextForm(form));
            break;
        }
        return o;
    }

    // A number as ToText writes it: rounded half away from zero, the whole part grouped by three.
    QString numberText(const QString& v, const ToTextForm& f)
    {
        const QString sep = QStringLiteral("CAST(%1 AS TEXT)").arg(bind(textParam(f.thousands)));
        QString rounded, whole, fraction;
        if (m_onServer) {
            rounded = QStringLiteral("ROUND(CAST(%1 AS NUMERIC), %2)").arg(v).arg(f.decimals);
            whole = QStringLiteral("REPLACE(TO_CHAR(TRUNC(ABS(%1)), 'FM999,999,999,999,999,990'), ',', %2)")
                        .arg(rounded, sep);
            if (f.decimals > 0)
                fraction = QStringLiteral("RIGHT(CAST(ABS(%1) AS TEXT), %2)").arg(rounded).arg(f.decimals);
        } else {
            // Adding 0.0 turns a negative zero into zero.
            rounded = QStringLiteral("(ROUND(%1, %2) + 0.0)").arg(v).arg(f.decimals);
            whole =
                QStringLiteral("REPLACE(PRINTF('%,d', CAST(ABS(%1) AS INTEGER)), ',', %2)").arg(rounded, sep);
            if (f.decimals > 0)
                fraction =
                    QStringLiteral("SUBSTR(PRINTF('%.%2f', ABS(%1)), -%2)").arg(rounded).arg(f.decimals);
        }
        QString text = QStringLiteral("(CASE WHEN %1 < 0 THEN '-' ELSE '' END) || %2").arg(rounded, whole);
        if (!fraction.isEmpty())
            text += QStringLiteral(" || CAST(%1 AS TEXT) || %2").arg(bind(textParam(f.point)), fraction);
        return QStringLiteral("(CASE WHEN %1 IS NULL THEN NULL ELSE %2 END)").arg(v, text);
    }

    QString truth(const Operand& o) { return QStringLiteral("COALESCE(%1, 0) <> 0").arg(o.sql); }

    QString constant(bool b) { return b ? QStringLiteral("1 = 1") : QStringLiteral("1 = 0"); }

    QString condition(const Node& n)
    {
        switch (n.kind) {
        case Node::Kind::Or:
        case Node::Kind::And: {
            QStringList parts;
            parts.reserve(static_cast<qsizetype>(n.children.size()));
            for (const Node& c : n.children)
                parts << condition(c);
            return chain(std::move(parts),
                         n.kind == Node::Kind::Or ? QStringLiteral(" OR ") : QStringLiteral(" AND "));
        }
        case Node::Kind::Not: {
            const Node& c = n.children[0];
            const bool grouped = c.kind == Node::Kind::And || c.kind == Node::Kind::Or;
            return grouped ? QStringLiteral("NOT ") + condition(c)
                           : QStringLiteral("NOT (%1)").arg(condition(c));
        }
        case Node::Kind::Compare:
            return compare(n.op, operand(n.children[0]), operand(n.children[1]));
        case Node::Kind::In: {
            const Operand left = operand(n.children[0]);
            if (n.children.size() == 1) return constant(false);
            if (auto list = valueList(left, n)) return *list;
            QStringList parts;
            for (size_t i = 1; i < n.children.size(); ++i)
                parts << compare(QStringLiteral("="), left, operand(n.children[i]));
            return chain(std::move(parts), QStringLiteral(" OR "));
        }
        case Node::Kind::IsNull:
            return operand(n.children[0]).sql + QStringLiteral(" IS NULL");
        case Node::Kind::Field:
        case Node::Kind::Literal:
        case Node::Kind::FormulaRef:
        case Node::Kind::MakeDate:
        case Node::Kind::DatePart:
        case Node::Kind::Call: {
            const Operand o = operand(n);
            if (o.isField) {
                if (o.cls != Cls::Boolean && o.cls != Cls::Number)
                    fail(QStringLiteral("%1 holds %2 and cannot stand alone as a condition")
                             .arg(o.label, className(o.cls)));
                return truth(o);
            }
            if (o.cls != Cls::Boolean) fail(QStringLiteral("%1 is not a condition").arg(o.label));
            return constant(o.value.value.toBool());
        }
        }
        return {};
    }

    // A chain of one operator. SQLite makes a chain a tree as deep as the chain is long and refuses
    // one deeper than 1000; groups of at most 16 keep any chain a few levels deep, on every engine.
    static QString chain(QStringList parts, const QString& op)
    {
        constexpr qsizetype Group = 16;
        while (parts.size() > Group) {
            QStringList groups;
            for (qsizetype i = 0; i < parts.size(); i += Group)
                groups << QLatin1Char('(') + parts.mid(i, Group).join(op) + QLatin1Char(')');
            parts = std::move(groups);
        }
        return QLatin1Char('(') + parts.join(op) + QLatin1Char(')');
    }

    // field in [values] as one parameter, a JSON array, whatever the number of values: a text,
    // number or date field against values of its own kind. nullopt for any other list (a true/false
    // field, a field among the values, values of another kind), which is compared value by value.
    std::optional<QString> valueList(const Operand& left, const Node& in)
    {
        if (!left.isField || left.cls == Cls::Boolean) return std::nullopt;
        QJsonArray values;
        for (size_t i = 1; i < in.children.size(); ++i) {
            const Node& c = in.children[i];
            if (c.kind != Node::Kind::Literal && c.kind != Node::Kind::FormulaRef &&
                c.kind != Node::Kind::MakeDate)
                return std::nullopt;
            const Operand v = operand(c);
            if (v.isField || v.cls != left.cls) return std::nullopt;
            values.append(QJsonValue::fromVariant(param(v.value)));
        }
        // A Date() stands for the whole day, whatever time the field keeps.
        const QString field =
            left.cls == Cls::Date ? QStringLiteral("SUBSTR(%1, 1, 10)").arg(left.sql) : left.sql;
        const QString list = bind(QString::fromUtf8(QJsonDocument(values).toJson(QJsonDocument::Compact)));
        return QStringLiteral("%1 IN (%2)").arg(field, listRows(list, m_onServer, left.cls == Cls::Number));
    }

    QString compare(QString op, Operand left, Operand right)
    {
        if (!left.isField && right.isField) {
            std::swap(left, right);
            op = flipped(op);
        }
        const bool equality = op == QLatin1String("=") || op == QLatin1String("<>");
        const QString sqlOp = op;
        // A date field against 'yyyy/mm/dd' text: that date (" 99:99:99:99" after it: the day's end).
        bool dayEnd = false;
        if (left.isField && left.cls == Cls::Date && !right.isField && right.cls == Cls::Text)
            if (const auto d = slashedDate(right.value.value.toString(), dayEnd)) {
                right.value = Value::date(*d);
                right.cls = Cls::Date;
            }
        const bool numberLike = (left.cls == Cls::Number || left.cls == Cls::Boolean) &&
                                (right.cls == Cls::Number || right.cls == Cls::Boolean);
        if (left.cls != right.cls && !numberLike)
            fail(QStringLiteral("%1 holds %2 and cannot be compared with %3")
                     .arg(left.label, className(left.cls), right.label));
        if (!right.isField && right.cls == Cls::Boolean) {
            // Against true or false a field is a truth test, whatever number it stores for true.
            if (!equality) fail(QStringLiteral("true/false values can only be compared with = or <>"));
            const bool want = right.value.value.toBool() == (op == QLatin1String("="));
            if (!left.isField) {
                const bool truthOfLeft =
                    left.cls == Cls::Boolean ? left.value.value.toBool() : left.value.value.toDouble() != 0;
                return constant(truthOfLeft == want);
            }
            return want ? truth(left) : QStringLiteral("COALESCE(%1, 0) = 0").arg(left.sql);
        }
        if (left.isField && right.isField) return QStringLiteral("%1 %2 %3").arg(left.sql, sqlOp, right.sql);
        if (!left.isField) {
            // Two constants: compared by the database like any other values.
            return QStringLiteral("%1 %2 %3").arg(bind(param(left.value)), sqlOp, bind(param(right.value)));
        }
        if (left.cls == Cls::Date) {
            // A Date() stands for the whole day, whatever time the field keeps.
            const QDate d = right.value.value.toDate();
            const QString from = isoDate(d), to = isoDate(d.addDays(1));
            if (dayEnd) {
                // A point after every time of the day, which no stored value equals.
                if (op == QLatin1String("=")) return constant(false);
                if (op == QLatin1String("<>")) return QStringLiteral("%1 IS NOT NULL").arg(left.sql);
                const bool below = op == QLatin1String("<") || op == QLatin1String("<=");
                return QStringLiteral("%1 %2 %3")
                    .arg(left.sql, below ? QStringLiteral("<") : QStringLiteral(">="), bind(to));
            }
            if (op == QLatin1String("="))
                return QStringLiteral("(%1 >= %2 AND %1 < %3)").arg(left.sql, bind(from), bind(to));
            if (op == QLatin1String("<>"))
                return QStringLiteral("NOT (%1 >= %2 AND %1 < %3)").arg(left.sql, bind(from), bind(to));
            if (op == QLatin1String("<")) return QStringLiteral("%1 < %2").arg(left.sql, bind(from));
            if (op == QLatin1String("<=")) return QStringLiteral("%1 < %2").arg(left.sql, bind(to));
            if (op == QLatin1String(">")) return QStringLiteral("%1 >= %2").arg(left.sql, bind(to));
            return QStringLiteral("%1 >= %2").arg(left.sql, bind(from));
        }
        return QStringLiteral("%1 %2 %3").arg(left.sql, sqlOp, bind(param(right.value)));
    }

    static QVariant param(const Value& v)
    {
        switch (v.type) {
        case ValueType::Text:
            return v.value.toString();
        case ValueType::Number:
            return numberParam(v.value.toDouble());
        case ValueType::Date:
            return isoDate(v.value.toDate());
        case ValueType::Boolean:
            return v.value.toBool() ? -1 : 0;
        }
        return {};
    }

    const FieldResolver& m_resolve;
    const FormulaValues& m_formulas;
    const RowFormulas& m_rows;
    QString m_prefix;
    bool m_onServer = false;
    db::Params m_params;
};

// ---------------------------------------------------------------- constant evaluation

bool evaluateNode(const Node& n, const FormulaValues& formulas);

Value constantValue(const Node& n, const FormulaValues& formulas)
{
    if (n.kind == Node::Kind::Literal) return n.literal;
    if (n.kind == Node::Kind::MakeDate) return madeDate(n, formulas);
    if (n.kind == Node::Kind::FormulaRef) {
        const auto it = formulas.find(n.name);
        if (it == formulas.end())
            throw Error(err::ReportFormula, QStringLiteral("the formula {@%1} is not defined").arg(n.name));
        return it->second;
    }
    if (n.kind == Node::Kind::Call) {
        if (n.name == QLatin1String("iif"))
            return constantValue(n.children[evaluateNode(n.children[0], formulas) ? 1 : 2], formulas);
        std::vector<Value> args;
        for (const Node& c : n.children)
            args.push_back(constantValue(c, formulas));
        return callValue(n.name, args);
    }
    if (n.kind == Node::Kind::Field)
        throw Error(err::ReportFormula, QStringLiteral("%1 cannot be used here").arg(n.field.text()));
    if (n.kind == Node::Kind::DatePart)
        throw Error(err::ReportFormula, QStringLiteral("%1 cannot be used here").arg(n.children[0].field.text()));
    throw Error(err::ReportFormula, QStringLiteral("a condition stands where a value is expected"));
}

double asNumber(const Value& v)
{
    return v.type == ValueType::Boolean ? (v.value.toBool() ? -1 : 0) : v.value.toDouble();
}

int compareValues(const Value& a, const Value& b)
{
    const Cls ca = classOf(a.type), cb = classOf(b.type);
    const bool numeric =
        (ca == Cls::Number || ca == Cls::Boolean) && (cb == Cls::Number || cb == Cls::Boolean);
    if (ca != cb && !numeric)
        throw Error(err::ReportFormula,
                    QStringLiteral("%1 cannot be compared with %2").arg(literalText(a), literalText(b)));
    if (numeric) {
        if ((ca == Cls::Boolean) != (cb == Cls::Boolean) && (ca == Cls::Boolean || cb == Cls::Boolean)) {
            const bool x = ca == Cls::Boolean ? a.value.toBool() : asNumber(a) != 0;
            const bool y = cb == Cls::Boolean ? b.value.toBool() : asNumber(b) != 0;
            return x == y ? 0 : 1;
        }
        const double x = asNumber(a), y = asNumber(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (ca == Cls::Date) {
        const QDate x = a.value.toDate(), y = b.value.toDate();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    return QString::compare(a.value.toString(), b.value.toString());
}

bool holds(int c, const QString& op)
{
    if (op == QLatin1String("=")) return c == 0;
    if (op == QLatin1String("<>")) return c != 0;
    if (op == QLatin1String("<")) return c < 0;
    if (op == QLatin1String(">")) return c > 0;
    if (op == QLatin1String("<=")) return c <= 0;
    return c >= 0;
}

bool evaluateNode(const Node& n, const FormulaValues& formulas)
{
    switch (n.kind) {
    case Node::Kind::Or:
        for (const Node& c : n.children)
            if (evaluateNode(c, formulas)) return true;
        return false;
    case Node::Kind::And:
        for (const Node& c : n.children)
            if (!evaluateNode(c, formulas)) return false;
        return true;
    case Node::Kind::Not:
        return !evaluateNode(n.children[0], formulas);
    case Node::Kind::Compare:
        return holds(
            compareValues(constantValue(n.children[0], formulas), constantValue(n.children[1], formulas)),
            n.op);
    case Node::Kind::In: {
        const Value left = constantValue(n.children[0], formulas);
        for (size_t i = 1; i < n.children.size(); ++i)
            if (compareValues(left, constantValue(n.children[i], formulas)) == 0) return true;
        return false;
    }
    case Node::Kind::IsNull:
        throw Error(err::ReportFormula,
                    QStringLiteral("%1 cannot be used here").arg(n.children[0].field.text()));
    default: {
        const Value v = constantValue(n, formulas);
        if (v.type != ValueType::Boolean)
            throw Error(err::ReportFormula, QStringLiteral("%1 is not a condition").arg(literalText(v)));
        return v.value.toBool();
    }
    }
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

std::optional<FieldRef> parseFieldRef(const QString& text)
{
    static const QRegularExpression re(
        QStringLiteral("^\\s*(?:(sum|count|min|max)\\s*\\(\\s*)?\\{\\s*([^{}.@\\s][^{}.]*)\\.([^{}.]+)\\}\\s*(\\))?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(text);
    if (!m.hasMatch() || m.captured(1).isEmpty() != m.captured(4).isEmpty()) return std::nullopt;
    FieldRef f{m.captured(2).trimmed(), m.captured(3).trimmed()};
    if (f.field.isEmpty()) return std::nullopt;
    for (Aggregate a : {Aggregate::Sum, Aggregate::Count, Aggregate::Min, Aggregate::Max})
        if (aggregateName(a).compare(m.captured(1), Qt::CaseInsensitive) == 0) f.aggregate = a;
    return f;
}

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

Node parseRowFormula(const QString& text)
{
    Parser p(Lexer(text, text).tokens(), text);
    return p.parseRowValue();
}

SqlFilter Formula::toSql(const FieldResolver& resolve, const FormulaValues& formulas,
                         const QString& paramPrefix, bool onServer, const RowFormulas& rows) const
{
    if (!m_root) return {};
    try {
        return Compiler(resolve, formulas, rows, paramPrefix, onServer).compile(*m_root);
    } catch (const Error& e) {
        throw formulaError(m_text, e.description());
    }
}

bool Formula::evaluate(const FormulaValues& formulas) const
{
    if (!m_root) return true;
    try {
        return evaluateNode(*m_root, formulas);
    } catch (const Error& e) {
        throw formulaError(m_text, e.description());
    }
}

} // namespace kx::report
