#include "platform/sheet/sheet.h"
#include "platform/sheet/sheet_p.h"

#include "platform/currency.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

// A parsed formula worked out: its operators, its functions and the error values they give.
namespace kx::sheet
{

using detail::Fn;
using detail::Op;

namespace
{

// ---- Rounding on the number's 15 significant digits

enum class Rounding { HalfAway, Away, TowardZero, Down };

constexpr std::int64_t pow10i[] = {1LL,
                                   10LL,
                                   100LL,
                                   1000LL,
                                   10000LL,
                                   100000LL,
                                   1000000LL,
                                   10000000LL,
                                   100000000LL,
                                   1000000000LL,
                                   10000000000LL,
                                   100000000000LL,
                                   1000000000000LL,
                                   10000000000000LL,
                                   100000000000000LL,
                                   1000000000000000LL};

// x (finite, not zero) to `digits` decimals after the 15-digit step. Infinite when the result is
// beyond what a double holds.
double roundDigits(double x, double digitsValue, Rounding mode)
{
    if (x == 0 || !std::isfinite(x)) return x;
    const int digits = static_cast<int>(std::clamp(std::trunc(digitsValue), -1000.0, 1000.0));

    // |x| = mantissa x 10^exponent, the mantissa holding 15 digits.
    const DecimalDigits d = decimalDigits(x);
    const std::int64_t mantissa = d.digits;
    const int exponent = d.exponent;

    const int dropped = -exponent - digits;
    if (dropped <= 0) return x;
    std::int64_t q = 0;
    bool rest = true, half = false;
    if (dropped <= 15) {
        const std::int64_t unit = pow10i[dropped];
        q = mantissa / unit;
        const std::int64_t r = mantissa % unit;
        rest = r != 0;
        half = 2 * r >= unit;
    }
    bool up = false;
    switch (mode) {
    case Rounding::HalfAway:
        up = half;
        break;
    case Rounding::Away:
        up = rest;
        break;
    case Rounding::TowardZero:
        up = false;
        break;
    case Rounding::Down:
        up = rest && x < 0;
        break;
    }
    if (up) ++q;
    const double result = decimalValue(q, -digits);
    return x < 0 ? -result : result;
}

// ---- Cell values

Value numberOrNum(double d)
{
    return std::isfinite(d) ? Value::of(d) : Value::failed(ErrorValue::Num);
}

} // namespace

class Formula::Evaluator
{
public:
    Evaluator(const Formula& f, std::span<const double> values) : m_f(f), m_values(values) {}

    Value eval(std::int32_t index) const
    {
        const Node& n = m_f.m_nodes[index];
        switch (n.kind) {
        case Node::Kind::Number:
            return Value::of(n.number);
        case Node::Kind::Boolean:
            return Value::boolean(n.number != 0);
        case Node::Kind::Missing:
            return Value::of(0);
        case Node::Kind::Name:
            return Value::failed(ErrorValue::Name);
        case Node::Kind::Variable:
            if (n.a >= static_cast<std::int32_t>(m_values.size())) return Value::failed(ErrorValue::Name);
            return numberOrNum(m_values[n.a]);
        case Node::Kind::Negate: {
            const Value v = number(eval(n.a));
            return v.isError() ? v : Value::of(-v.number);
        }
        case Node::Kind::Percent: {
            const Value v = number(eval(n.a));
            return v.isError() ? v : Value::of(v.number / 100);
        }
        case Node::Kind::Binary:
            return binary(static_cast<Op>(n.op), eval(n.a), eval(n.b));
        case Node::Kind::Call:
            return call(static_cast<Fn>(n.op), n.a, n.b);
        }
        return Value::failed(ErrorValue::Value);
    }

private:
    // A value as an operand of arithmetic: TRUE is 1, FALSE 0.
    static Value number(Value v)
    {
        if (v.type == Value::Type::Boolean) v.type = Value::Type::Number;
        return v;
    }

    static Value binary(Op op, Value a, Value b)
    {
        if (a.isError()) return a;
        if (b.isError()) return b;
        switch (op) {
        case Op::Add:
            return numberOrNum(a.number + b.number);
        case Op::Sub:
            return numberOrNum(a.number - b.number);
        case Op::Mul:
            return numberOrNum(a.number * b.number);
        case Op::Div:
            if (b.number == 0) return Value::failed(ErrorValue::Div0);
            return numberOrNum(a.number / b.number);
        case Op::Pow:
            return power(a.number, b.number);
        default:
            break;
        }
        const int order = compare(a, b);
        switch (op) {
        case Op::Eq:
            return Value::boolean(order == 0);
        case Op::Ne:
            return Value::boolean(order != 0);
        case Op::Lt:
            return Value::boolean(order < 0);
        case Op::Le:
            return Value::boolean(order <= 0);
        case Op::Gt:
            return Value::boolean(order > 0);
        case Op::Ge:
            return Value::boolean(order >= 0);
        default:
            return Value::failed(ErrorValue::Value);
        }
    }

    static Value power(double a, double b)
    {
        if (a == 0 && b == 0) return Value::failed(ErrorValue::Num);
        if (a == 0 && b < 0) return Value::failed(ErrorValue::Div0);
        return numberOrNum(std::pow(a, b));
    }

    // Every number sorts before FALSE, FALSE before TRUE. Numbers that agree in their 15 significant
    // digits are equal (0.1+0.2=0.3 is TRUE).
    static int compare(const Value& a, const Value& b)
    {
        if (a.type != b.type) return a.type == Value::Type::Boolean ? 1 : -1;
        const double x = a.type == Value::Type::Number ? decimal15(a.number) : a.number;
        const double y = b.type == Value::Type::Number ? decimal15(b.number) : b.number;
        return x < y ? -1 : (x > y ? 1 : 0);
    }

    Value arg(std::int32_t first, int i) const { return eval(m_f.m_args[first + i]); }
    Value numberArg(std::int32_t first, int i) const { return number(arg(first, i)); }

    // Numbers of a function taking a fixed count; the first error among them in `error`.
    bool numbers(std::int32_t first, int count, double* out, Value& error) const
    {
        for (int i = 0; i < count; ++i) {
            const Value v = numberArg(first, i);
            if (v.isError()) {
                error = v;
                return false;
            }
            out[i] = v.number;
        }
        return true;
    }

    Value call(Fn fn, std::int32_t first, int count) const
    {
        switch (fn) {
        case Fn::Unknown:
            return Value::failed(ErrorValue::Name);
        case Fn::True:
            return Value::boolean(true);
        case Fn::False:
            return Value::boolean(false);
        case Fn::If: {
            const Value test = arg(first, 0);
            if (test.isError()) return test;
            if (test.number != 0) return arg(first, 1);
            return count == 3 ? arg(first, 2) : Value::boolean(false);
        }
        case Fn::And:
        case Fn::Or: {
            bool all = true, any = false;
            for (int i = 0; i < count; ++i) {
                const Value v = arg(first, i);
                if (v.isError()) return v;
                all = all && v.number != 0;
                any = any || v.number != 0;
            }
            return Value::boolean(fn == Fn::And ? all : any);
        }
        case Fn::Min:
        case Fn::Max:
        case Fn::Sum:
        case Fn::Average: {
            double result = fn == Fn::Min ? HUGE_VAL : (fn == Fn::Max ? -HUGE_VAL : 0);
            for (int i = 0; i < count; ++i) {
                const Value v = numberArg(first, i);
                if (v.isError()) return v;
                if (fn == Fn::Min)
                    result = std::min(result, v.number);
                else if (fn == Fn::Max)
                    result = std::max(result, v.number);
                else
                    result += v.number;
            }
            // Every argument counts, an empty one as 0: AVERAGE(1,) is 0.5.
            return numberOrNum(fn == Fn::Average ? result / count : result);
        }
        default:
            break;
        }

        double x[2] = {0, 0};
        Value error;
        if (!numbers(first, count, x, error)) return error;
        switch (fn) {
        case Fn::Not:
            return Value::boolean(x[0] == 0);
        case Fn::Abs:
            return Value::of(std::fabs(x[0]));
        case Fn::Sign:
            return Value::of(x[0] > 0 ? 1 : (x[0] < 0 ? -1 : 0));
        case Fn::Sqrt:
            return x[0] < 0 ? Value::failed(ErrorValue::Num) : Value::of(std::sqrt(x[0]));
        case Fn::Power:
            return power(x[0], x[1]);
        case Fn::Round:
            return numberOrNum(roundDigits(x[0], x[1], Rounding::HalfAway));
        case Fn::RoundUp:
            return numberOrNum(roundDigits(x[0], x[1], Rounding::Away));
        case Fn::RoundDown:
        case Fn::Trunc:
            return numberOrNum(roundDigits(x[0], x[1], Rounding::TowardZero));
        case Fn::Int:
            return numberOrNum(roundDigits(x[0], 0, Rounding::Down));
        case Fn::Ceiling:
            // A negative number may go to a multiple of either sign; a positive one only of a positive.
            if (x[1] == 0 || x[0] == 0) return Value::of(0);
            if (x[0] > 0 && x[1] < 0) return Value::failed(ErrorValue::Num);
            return multiple(x[0], x[1], fn);
        case Fn::Floor:
            if (x[0] == 0) return Value::of(0);
            if (x[1] == 0) return Value::failed(ErrorValue::Div0);
            if (x[0] > 0 && x[1] < 0) return Value::failed(ErrorValue::Num);
            return multiple(x[0], x[1], fn);
        case Fn::MRound:
            if (x[1] == 0 || x[0] == 0) return Value::of(0);
            if ((x[0] < 0) != (x[1] < 0)) return Value::failed(ErrorValue::Num);
            return multiple(x[0], x[1], fn);
        case Fn::Mod:
            if (x[1] == 0) return Value::failed(ErrorValue::Div0);
            return multiple(x[0], x[1], fn);
        default:
            return Value::failed(ErrorValue::Value);
        }
    }

    // CEILING, FLOOR, MROUND and MOD. Whole numbers are worked exactly; other numbers in decimal on
    // their 15-digit readings, as a person reads them. A count of steps that needs more than 15 digits
    // would give a rounded result: #NUM!.
    static Value multiple(double x, double step, Fn fn)
    {
        const auto whole = exactWhole(x), unit = exactWhole(step);
        if (whole && unit) return exactMultiple(*whole, *unit, fn);
        // A whole number that its 15 digits do not hold (2^60) reads otherwise than it is.
        if ((!whole && x == std::trunc(x) && std::fabs(x) >= 1e15) ||
            (!unit && step == std::trunc(step) && std::fabs(step) >= 1e15))
            return Value::failed(ErrorValue::Num);
        if (const auto v = decimalMultiple(x, step, fn)) return *v;
        // Readings too far apart to align in 128 bits (1E-300 in steps of 1): binary arithmetic, the
        // count of steps on 15 digits.
        const double quotient = decimal15(x / step);
        if (!(std::fabs(quotient) < 1e15)) return Value::failed(ErrorValue::Num);
        if (fn == Fn::Mod) {
            double rest = x - std::floor(quotient) * step;
            if (std::fabs(rest) < std::fabs(step) * 1e-14) rest = 0;
            if (rest != 0 && (rest < 0) != (step < 0)) rest += step;
            return numberOrNum(decimal15(rest));
        }
        const double count = fn == Fn::Ceiling ? std::ceil(quotient)
                             : fn == Fn::Floor ? std::floor(quotient)
                                               : std::round(quotient);
        return numberOrNum(decimal15(count * step));
    }

    // A number's 15-digit reading, signed: digits x 10^exponent.
    static std::pair<__int128, int> reading(double v)
    {
        if (v == 0) return {0, 0};
        const DecimalDigits d = decimalDigits(v);
        return {v < 0 ? -__int128{d.digits} : __int128{d.digits}, d.exponent};
    }

    // The multiple, or MOD's remainder, exact on the readings of x and the step. Within 10^-14 of a
    // step from a multiple, x is taken as that multiple (binary noise, or thirds that the 15 digits
    // cannot hold: CEILING(2/3,1/3) is 2/3, MOD(0.3,0.1) is 0). nullopt when the readings are too far
    // apart to align in 128 bits.
    static std::optional<Value> decimalMultiple(double x, double step, Fn fn)
    {
        auto [X, xe] = reading(x);
        auto [S, se] = reading(step);
        const int e = x == 0 ? se : std::min(xe, se);
        if (xe - e > 20 || se - e > 20) return std::nullopt;
        for (int i = e; i < xe; ++i)
            X *= 10;
        for (int i = e; i < se; ++i)
            S *= 10;
        // x = count x S + rest, the rest between 0 and the step, on the step's side of 0.
        __int128 count = X / S, rest = X % S;
        if (rest != 0 && (rest < 0) != (S < 0)) {
            rest += S;
            --count;
        }
        const auto away = [](__int128 v) { return v < 0 ? -v : v; };
        const __int128 absStep = away(S), noise = absStep / 100000000000000;
        if (away(count) >= 1000000000000000) return Value::failed(ErrorValue::Num);
        if (away(rest) <= noise || absStep - away(rest) <= noise) {
            if (fn == Fn::Mod) return Value::of(0);
            return Value::of(decimal15(x));
        }
        if (fn == Fn::Mod) return numberOrNum(wideDecimalValue(rest, e));
        if (fn == Fn::Ceiling || (fn == Fn::MRound && 2 * away(rest) >= absStep)) ++count;
        return numberOrNum(wideDecimalValue(count * S, e));
    }

    // n x 10^power as the nearest double, for counts wider than 64 bits.
    static double wideDecimalValue(__int128 n, int power)
    {
        if (n >= std::numeric_limits<std::int64_t>::min() && n <= std::numeric_limits<std::int64_t>::max())
            return decimalValue(static_cast<std::int64_t>(n), power);
        char buf[64];
        char* p = buf + 42; // the digits end here, the exponent follows
        char* tail = p;
        for (unsigned __int128 m = n < 0 ? -static_cast<unsigned __int128>(n) : n; m != 0; m /= 10)
            *--p = static_cast<char>('0' + m % 10);
        if (n < 0) *--p = '-';
        *tail++ = 'e';
        tail = std::to_chars(tail, buf + sizeof buf, power).ptr;
        double result = power < 0 ? 0 : (n < 0 ? -HUGE_VAL : HUGE_VAL);
        std::from_chars(p, tail, result);
        return result;
    }

    // A whole number that its own 15 significant digits hold exactly (so its decimal reading and its
    // binary value agree), as an integer; nullopt for any other number.
    static std::optional<__int128> exactWhole(double v)
    {
        if (v != std::trunc(v) || !(std::fabs(v) < 1e38)) return std::nullopt;
        const auto whole = static_cast<__int128>(v);
        if (std::fabs(v) < 1e15) return whole;
        const DecimalDigits d = decimalDigits(v);
        __int128 read = d.digits;
        for (int i = 0; i < d.exponent; ++i)
            read *= 10;
        if (read != (whole < 0 ? -whole : whole)) return std::nullopt;
        return whole;
    }

    // CEILING, FLOOR, MROUND and MOD of whole numbers, worked exactly: #NUM! when the exact result is
    // no double, never a rounded one.
    static Value exactMultiple(__int128 X, __int128 S, Fn fn)
    {
        const __int128 rest = X % S; // the sign of X
        const __int128 toward = X - rest;
        const bool sameSign = (X < 0) == (S < 0);
        const __int128 absRest = rest < 0 ? -rest : rest, absStep = S < 0 ? -S : S;
        __int128 result = 0;
        switch (fn) {
        case Fn::Ceiling:
            result = toward + (rest != 0 && sameSign ? S : 0);
            break;
        case Fn::Floor:
            result = toward - (rest != 0 && !sameSign ? S : 0);
            break;
        case Fn::MRound:
            result = toward + (2 * absRest >= absStep ? S : 0);
            break;
        default: // MOD: the remainder takes the sign of the divisor
            result = rest + (rest != 0 && !sameSign ? S : 0);
            break;
        }
        const auto d = static_cast<double>(result);
        if (static_cast<__int128>(d) != result) return Value::failed(ErrorValue::Num);
        return Value::of(d);
    }

    const Formula& m_f;
    std::span<const double> m_values;
};

Value Formula::evaluate(std::span<const double> values) const
{
    if (m_root < 0) return Value::failed(ErrorValue::Value);
    return Evaluator(*this, values).eval(m_root);
}

} // namespace kx::sheet
