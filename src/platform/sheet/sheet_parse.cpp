/*
 * Reads a formula's text by recursive descent and builds the node list that evaluation walks. Each
 * precedence level is a method that calls the next tighter one, from comparisons down to signs and
 * single operands, and returns the index of the node it built. Operands are added before the node
 * that uses them, so the root is known only when the outermost call returns. Bad syntax, wrong
 * argument counts and numbers out of range end the parse by throwing, while unknown names become
 * nodes that evaluate to #NAME?. After a successful parse the text is scanned once more to see
 * whether numbers could be written in place of the variables.
 */
#include "platform/sheet/sheet.h"
#include "platform/sheet/sheet_p.h"

#include "platform/error.h"

#include <charconv>
#include <cmath>
#include <cstring>

// The formula's text read into nodes: its tokens, its grammar and the functions it knows by name.
namespace kx::sheet
{

using detail::Fn;
using detail::Op;

namespace
{

// The spreadsheet takes formulas of up to this many characters; the limit also bounds the depth of
// the recursion that evaluates them.
constexpr qsizetype MaxFormulaLength = 8192;
// Counts parentheses, function calls and signs open at the same time; the 101st is rejected. This
// bounds the parser's own recursion. A long chain such as 1+1+1 does not count, as it is read in a
// loop.
constexpr int MaxNesting = 100;

// Both argument limits are inclusive, and an empty argument counts as one.
struct FunctionInfo {
    const char* name;
    Fn fn;
    int minArgs;
    int maxArgs;
};

// The evaluator relies on these limits: AVERAGE divides by its count, so it needs at least one
// argument, and the functions whose arguments are collected before the work starts have room for
// two numbers. TRUNC with one argument leaves the second at 0 and so cuts to a whole number.
constexpr FunctionInfo functions[] = {
    {"ROUND", Fn::Round, 2, 2},       {"ROUNDUP", Fn::RoundUp, 2, 2}, {"ROUNDDOWN", Fn::RoundDown, 2, 2},
    {"INT", Fn::Int, 1, 1},           {"TRUNC", Fn::Trunc, 1, 2},     {"ABS", Fn::Abs, 1, 1},
    {"MIN", Fn::Min, 1, 255},         {"MAX", Fn::Max, 1, 255},       {"SUM", Fn::Sum, 1, 255},
    {"AVERAGE", Fn::Average, 1, 255}, {"IF", Fn::If, 2, 3},           {"AND", Fn::And, 1, 255},
    {"OR", Fn::Or, 1, 255},           {"NOT", Fn::Not, 1, 1},         {"CEILING", Fn::Ceiling, 2, 2},
    {"FLOOR", Fn::Floor, 2, 2},       {"MROUND", Fn::MRound, 2, 2},   {"MOD", Fn::Mod, 2, 2},
    {"SIGN", Fn::Sign, 1, 1},         {"SQRT", Fn::Sqrt, 1, 1},       {"POWER", Fn::Power, 2, 2},
    {"TRUE", Fn::True, 0, 0},         {"FALSE", Fn::False, 0, 0},
};

// Null means an unknown name, which the caller turns into a call giving #NAME? and not into a
// rejection.
const FunctionInfo* findFunction(QStringView name)
{
    for (const auto& f : functions)
        if (name.compare(QLatin1String(f.name), Qt::CaseInsensitive) == 0) return &f;
    return nullptr;
}

// Being noreturn, it lets value-returning methods end in a rejection without a return statement.
[[noreturn]] void reject(const QString& why)
{
    throw Error(FormulaRejected, why);
}

bool isNameStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char('\\');
}

// Wider than the first character's test by digits and the dot, but a backslash is accepted only at
// the start.
bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('.');
}

// Only ASCII digits count, because number() narrows each character to a char before converting.
bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') ||
           c == QLatin1Char('\n');
}

// The null character is excluded because strchr would find the set's terminator and report a
// match; characters from 128 up are excluded because they would not survive the narrowing to char.
bool isOneOf(QChar c, const char* set)
{
    return c.unicode() < 128 && c.unicode() != 0 && std::strchr(set, static_cast<char>(c.unicode()));
}

// Whether the occurrence of a name at [at, end) is an operand between operators, so that a number
// written in its place (with its sign, "-1", or exponent, "1E-05") is read as that operand: the
// nearest character on the left that is not blank opens an operand ("+-*/^=<>(,") or there is none,
// the one on the right closes it ("+-*/^=<>),%") or there is none. A sign right after a number's
// "E" ("2E-NET") would turn into the number's exponent.
bool standsAlone(QStringView text, qsizetype at, qsizetype end)
{
    qsizetype left = at - 1;
    while (left >= 0 && isBlank(text[left]))
        --left;
    if (left >= 0) {
        if (!isOneOf(text[left], "+-*/^=<>(,")) return false;
        // Looks at characters alone, so it may refuse more than it must: in A2E-NET the E belongs
        // to a name, yet NET is still reported as not standing alone.
        if ((text[left] == QLatin1Char('+') || text[left] == QLatin1Char('-')) && left >= 2 &&
            (text[left - 1] == QLatin1Char('E') || text[left - 1] == QLatin1Char('e')) &&
            (isDigit(text[left - 2]) || text[left - 2] == QLatin1Char('.')))
            return false;
    }
    qsizetype right = end;
    while (right < text.size() && isBlank(text[right]))
        ++right;
    return right == text.size() || isOneOf(text[right], "+-*/^=<>),%");
}

// Unlike isNameChar, this leaves out the dot. In NET.X the parser reads one name, but here NET
// counts as a whole word; standsAlone then refuses the dot on its right and the answer is false.
bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

bool namesStandAloneIn(QStringView text, const QStringList& variables)
{
    // Letter case of other scripts does not map one to one.
    for (const QChar c : text)
        if (c.unicode() >= 128) return false;
    for (const QString& name : variables) {
        // An empty name would be found at every position, so it can't be checked as a word.
        if (name.isEmpty()) return false;
        for (qsizetype at = text.indexOf(name, 0, Qt::CaseInsensitive); at >= 0;
             at = text.indexOf(name, at + 1, Qt::CaseInsensitive)) {
            // Inside a longer word a name is no variable, and writing numbers for whole words leaves
            // it as it is.
            const qsizetype end = at + name.size();
            if ((at > 0 && isWordChar(text[at - 1])) || (end < text.size() && isWordChar(text[end])))
                continue;
            if (!standsAlone(text, at, end)) return false;
        }
    }
    return true;
}

} // namespace

// Borrows the formula, the text and the variable list, so it must not outlive the parse() call
// that creates it. Between methods, pos is the first character not yet consumed, and depth is the
// number of open nestings.
struct Formula::Parser {
    Formula& f;
    QStringView text;
    const QStringList& variables;
    qsizetype pos = 0;
    int depth = 0;

    // Moves pos past blanks and returns the character there without consuming it, or a null
    // character at the end. Blanks are thus allowed wherever a method peeks; code inside a token
    // reads text[pos] directly to forbid them.
    QChar peek()
    {
        while (pos < text.size() && (text[pos] == QLatin1Char(' ') || text[pos] == QLatin1Char('\t') ||
                                     text[pos] == QLatin1Char('\r') || text[pos] == QLatin1Char('\n')))
            ++pos;
        return pos < text.size() ? text[pos] : QChar();
    }

    // Callers must leave pos on the offending character, since the message quotes it. The reported
    // position counts from 1.
    [[noreturn]] void unexpected()
    {
        if (pos >= text.size()) reject(QStringLiteral("The formula ends too early."));
        reject(
            QStringLiteral("Unexpected \"%1\" at position %2 of the formula.").arg(text[pos]).arg(pos + 1));
    }

    // Nodes are referred to by index, which stays valid when the growing vector moves its
    // contents.
    std::int32_t add(Node n)
    {
        f.m_nodes.push_back(n);
        return static_cast<std::int32_t>(f.m_nodes.size() - 1);
    }

    std::int32_t binary(Op op, std::int32_t a, std::int32_t b)
    {
        return add(Node{Node::Kind::Binary, static_cast<std::uint8_t>(op), a, b, 0});
    }

    // Each successful call is paired with a --depth once the nested part is read. A rejection
    // needs no such step, as the exception abandons the whole parse.
    void enter()
    {
        if (++depth > MaxNesting) reject(QStringLiteral("The formula nests too deeply."));
    }

    // comparison := additive (("=" | "<>" | "<" | ">" | "<=" | ">=") additive)*
    std::int32_t expression()
    {
        // Comparisons group from the left: 1<2<3 compares TRUE with 3 and gives FALSE, because a
        // boolean sorts after every number.
        std::int32_t left = additive();
        for (;;) {
            const QChar c = peek();
            Op op;
            if (c == QLatin1Char('=')) {
                op = Op::Eq;
                ++pos;
            } else if (c == QLatin1Char('<')) {
                ++pos;
                // The second character must follow at once. In "< =" the operator is read as <,
                // and the = is then rejected where an operand should start.
                if (pos < text.size() && text[pos] == QLatin1Char('>')) {
                    op = Op::Ne;
                    ++pos;
                } else if (pos < text.size() && text[pos] == QLatin1Char('=')) {
                    op = Op::Le;
                    ++pos;
                } else {
                    op = Op::Lt;
                }
            } else if (c == QLatin1Char('>')) {
                ++pos;
                if (pos < text.size() && text[pos] == QLatin1Char('=')) {
                    op = Op::Ge;
                    ++pos;
                } else {
                    op = Op::Gt;
                }
            } else {
                return left;
            }
            left = binary(op, left, additive());
        }
    }

    std::int32_t additive()
    {
        // The loop makes 10-4-3 mean (10-4)-3, which is 3; recursing on the right side would give
        // 9.
        std::int32_t left = term();
        for (;;) {
            const QChar c = peek();
            if (c != QLatin1Char('+') && c != QLatin1Char('-')) return left;
            ++pos;
            left = binary(c == QLatin1Char('+') ? Op::Add : Op::Sub, left, term());
        }
    }

    std::int32_t term()
    {
        // Also groups from the left, so 8/4/2 is 1.
        std::int32_t left = power();
        for (;;) {
            const QChar c = peek();
            if (c != QLatin1Char('*') && c != QLatin1Char('/')) return left;
            ++pos;
            left = binary(c == QLatin1Char('*') ? Op::Mul : Op::Div, left, power());
        }
    }

    // Left to right, as the spreadsheet does it: 2^3^2 is 64.
    std::int32_t power()
    {
        std::int32_t left = percent();
        while (peek() == QLatin1Char('^')) {
            ++pos;
            left = binary(Op::Pow, left, percent());
        }
        return left;
    }

    std::int32_t percent()
    {
        // The percent sign applies to the operand with its sign and before any ^, so 2^50% is
        // 2^0.5. Repeated signs wrap one another: 50%% is 0.005.
        std::int32_t operand = unary();
        while (peek() == QLatin1Char('%')) {
            ++pos;
            operand = add(Node{Node::Kind::Percent, 0, operand, -1, 0});
        }
        return operand;
    }

    // The sign binds tighter than every operator: -2^2 is 4, 10--1 is 11.
    std::int32_t unary()
    {
        const QChar c = peek();
        if (c != QLatin1Char('-') && c != QLatin1Char('+')) return primary();
        ++pos;
        // A run of signs such as ----1 recurses once per sign, so it has to count towards the
        // nesting limit.
        enter();
        const std::int32_t operand = unary();
        --depth;
        // A plus adds no node, so +TRUE stays a boolean, while -TRUE becomes the number -1.
        return c == QLatin1Char('+') ? operand : add(Node{Node::Kind::Negate, 0, operand, -1, 0});
    }

    std::int32_t primary()
    {
        // At the end of the text peek() gives a null character, which matches no branch, so an
        // empty formula or a trailing operator is rejected as ending too early.
        const QChar c = peek();
        if (isDigit(c) || c == QLatin1Char('.')) return number();
        if (c == QLatin1Char('(')) {
            ++pos;
            enter();
            const std::int32_t inner = expression();
            if (peek() != QLatin1Char(')')) unexpected();
            ++pos;
            --depth;
            return inner;
        }
        if (isNameStart(c)) return name();
        unexpected();
    }

    std::int32_t number()
    {
        const qsizetype start = pos;
        char buf[64];
        int n = 0;
        // Copies one character and advances; a number of more than 64 characters is rejected
        // before it could overrun the buffer.
        auto take = [&] {
            if (n == static_cast<int>(sizeof buf))
                reject(QStringLiteral("A number in the formula is too long."));
            buf[n++] = static_cast<char>(text[pos++].unicode());
        };
        while (pos < text.size() && isDigit(text[pos]))
            take();
        if (pos < text.size() && text[pos] == QLatin1Char('.')) take();
        while (pos < text.size() && isDigit(text[pos]))
            take();
        // A dot without digits is no number; pos goes back so that the message points at the dot.
        if (n == 1 && buf[0] == '.') {
            pos = start;
            unexpected();
        }
        // An exponent only when digits follow the E (and its sign); otherwise the E starts a name.
        if (pos < text.size() && (text[pos] == QLatin1Char('E') || text[pos] == QLatin1Char('e'))) {
            // Looks ahead with its own index, so pos stays on the E when no digits follow.
            qsizetype q = pos + 1;
            if (q < text.size() && (text[q] == QLatin1Char('+') || text[q] == QLatin1Char('-'))) ++q;
            if (q < text.size() && isDigit(text[q])) {
                take();
                if (text[pos] == QLatin1Char('+') || text[pos] == QLatin1Char('-')) take();
                while (pos < text.size() && isDigit(text[pos]))
                    take();
            }
        }
        double value = 0;
        // A number such as 1E999 is reported as out of range and rejected, so no infinity enters
        // the nodes.
        const auto parsed = std::from_chars(buf, buf + n, value);
        if (parsed.ec != std::errc() || parsed.ptr != buf + n || !std::isfinite(value))
            reject(QStringLiteral("The number %1 cannot be held.").arg(text.mid(start, pos - start)));
        return add(Node{Node::Kind::Number, 0, -1, -1, value});
    }

    std::int32_t name()
    {
        const qsizetype start = pos;
        ++pos;
        while (pos < text.size() && isNameChar(text[pos]))
            ++pos;
        const QStringView word = text.mid(start, pos - start);

        // The parenthesis must touch the name: "ROUND (1,2)" reads ROUND as a plain name and is
        // rejected at the parenthesis. Testing this before the variables keeps MIN( a function
        // even if a variable is called MIN.
        if (pos < text.size() && text[pos] == QLatin1Char('(')) {
            ++pos;
            enter();
            // Gathered here first because nested calls append their own arguments to m_args
            // meanwhile. In MAX(1,MIN(2,3)) the inner call takes places 0 and 1 and the outer one
            // 2 and 3, so each call's arguments stay contiguous.
            std::vector<std::int32_t> args;
            // Empty parentheses mean no arguments, whereas (,) means two missing ones.
            if (peek() == QLatin1Char(')')) {
                ++pos;
            } else {
                for (;;) {
                    const QChar c = peek();
                    // The separator is left for the code below, so AVERAGE(1,) gets a second,
                    // missing argument that evaluates to 0.
                    if (c == QLatin1Char(',') || c == QLatin1Char(')'))
                        args.push_back(add(Node{Node::Kind::Missing, 0, -1, -1, 0}));
                    else
                        args.push_back(expression());
                    const QChar after = peek();
                    ++pos;
                    if (after == QLatin1Char(')')) break;
                    if (after != QLatin1Char(',')) {
                        // Steps back onto the offending character, or onto the end of the text, so
                        // that unexpected() picks the right message.
                        --pos;
                        unexpected();
                    }
                }
            }
            --depth;
            // The lookup comes after the arguments are read, so a syntax error inside an unknown
            // function's parentheses still rejects the formula.
            const FunctionInfo* info = findFunction(word);
            const int count = static_cast<int>(args.size());
            if (info && (count < info->minArgs || count > info->maxArgs))
                reject(QStringLiteral("%1 takes %2 arguments, not %3.")
                           .arg(QLatin1String(info->name))
                           .arg(info->minArgs == info->maxArgs
                                    ? QString::number(info->minArgs)
                                    : QStringLiteral("%1 to %2").arg(info->minArgs).arg(info->maxArgs))
                           .arg(count));
            const auto first = static_cast<std::int32_t>(f.m_args.size());
            f.m_args.insert(f.m_args.end(), args.begin(), args.end());
            return add(Node{Node::Kind::Call, static_cast<std::uint8_t>(info ? info->fn : Fn::Unknown), first,
                            count, 0});
        }

        // Variables are tried before TRUE and FALSE and so take precedence over them. If a name is
        // listed twice, the first position wins.
        for (int i = 0; i < variables.size(); ++i)
            if (word.compare(variables[i], Qt::CaseInsensitive) == 0)
                return add(Node{Node::Kind::Variable, 0, i, -1, 0});
        if (word.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0)
            return add(Node{Node::Kind::Boolean, 0, -1, -1, 1});
        if (word.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0)
            return add(Node{Node::Kind::Boolean, 0, -1, -1, 0});
        return add(Node{Node::Kind::Name, 0, -1, -1, 0});
    }
};

Formula Formula::parse(QStringView text, const QStringList& variables)
{
    if (text.size() > MaxFormulaLength)
        reject(QStringLiteral("The formula is longer than %1 characters.").arg(MaxFormulaLength));
    Formula f;
    Parser p{f, text, variables};
    f.m_root = p.expression();
    // Anything left after a complete expression, as in "1 2" or "1)", is rejected here.
    if (p.peek() != QChar()) p.unexpected();
    // Stays false when there are no variables.
    f.m_namesStandAlone = !variables.isEmpty() && namesStandAloneIn(text, variables);
    return f;
}

} // namespace kx::sheet
