#include "platform/format.h"

#include "platform/convert.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

namespace kx::value
{

namespace
{

// The pattern's sections, split at ";" outside quotes and escapes.
QStringList sections(const QString& pattern)
{
    QStringList out;
    QString current;
    bool quoted = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
        } else if (!quoted && c == QLatin1Char('\\') && i + 1 < pattern.size()) {
            current += c;
            current += pattern[++i];
            continue;
        } else if (!quoted && c == QLatin1Char(';')) {
            out << current;
            current.clear();
            continue;
        }
        current += c;
    }
    out << current;
    return out;
}

// A quoted text or an escaped character at i: appends it to `out`, moves i to its last character.
bool takeLiteral(const QString& s, qsizetype& i, QString& out)
{
    if (s[i] == QLatin1Char('"')) {
        qsizetype end = s.indexOf(QLatin1Char('"'), i + 1);
        if (end < 0) end = s.size();
        out += s.mid(i + 1, end - i - 1);
        i = end;
        return true;
    }
    if (s[i] == QLatin1Char('\\')) {
        if (i + 1 < s.size()) out += s[++i];
        return true;
    }
    return false;
}

struct NumberPattern {
    enum Kind { Literal, IntDigit, Point, FracDigit };
    struct Token {
        Kind kind;
        QString text;
    };
    std::vector<Token> tokens;
    std::vector<QChar> frac; // the fraction's placeholders, "0" or "#"
    int intDigits = 0;
    int minIntDigits = 0; // placeholders from the first "0" on always show a digit
    bool grouping = false;
    bool percent = false;
    bool point = false;

    void literal(const QString& text)
    {
        if (!tokens.empty() && tokens.back().kind == Literal)
            tokens.back().text += text;
        else
            tokens.push_back({Literal, text});
    }
};

NumberPattern parseNumberPattern(const QString& s)
{
    NumberPattern p;
    bool zeroSeen = false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        QString quoted;
        if (takeLiteral(s, i, quoted)) {
            p.literal(quoted);
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (p.point) {
                p.frac.push_back(c);
                p.tokens.push_back({NumberPattern::FracDigit, {}});
            } else {
                ++p.intDigits;
                zeroSeen = zeroSeen || c == QLatin1Char('0');
                if (zeroSeen) ++p.minIntDigits;
                p.tokens.push_back({NumberPattern::IntDigit, {}});
            }
        } else if (c == QLatin1Char('.') && !p.point) {
            p.point = true;
            p.tokens.push_back({NumberPattern::Point, {}});
        } else if (c == QLatin1Char(',') && !p.point && p.intDigits > 0) {
            p.grouping = true;
        } else {
            p.percent = p.percent || c == QLatin1Char('%');
            p.literal(QString(c));
        }
    }
    return p;
}

// `value` is not negative. Sets `zero` when nothing but zeros is shown.
QString render(const NumberPattern& p, double value, bool& zero)
{
    if (p.percent) value *= 100;
    const int f = static_cast<int>(p.frac.size());
    QString intText, fracText;
    long long unit = 1;
    for (int i = 0; i < f && i < 15; ++i)
        unit *= 10;
    const double scaled = f <= 15 ? std::round(decimal15(value * static_cast<double>(unit))) : HUGE_VAL;
    if (scaled < 9e15) {
        const auto n = static_cast<long long>(scaled);
        if (n / unit) intText = QString::number(n / unit);
        if (f) fracText = QString::number(n % unit).rightJustified(f, QLatin1Char('0'));
        zero = n == 0;
    } else { // beyond whole-number precision: print what the double holds
        char buf[400];
        const auto printed = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, f);
        if (printed.ec != std::errc()) return numberText(value);
        const QString t = QString::fromLatin1(buf, printed.ptr - buf);
        const qsizetype dot = t.indexOf(QLatin1Char('.'));
        intText = dot < 0 ? t : t.left(dot);
        fracText = dot < 0 ? QString() : t.mid(dot + 1);
        zero = false;
    }
    while (!fracText.isEmpty() && p.frac[fracText.size() - 1] == QLatin1Char('#') &&
           fracText.endsWith(QLatin1Char('0')))
        fracText.chop(1);
    if (intText.size() < p.minIntDigits)
        intText.prepend(QString(p.minIntDigits - intText.size(), QLatin1Char('0')));
    if (p.grouping)
        for (qsizetype i = intText.size() - 3; i > 0; i -= 3)
            intText.insert(i, QLatin1Char(','));

    // Digits fill the placeholders from the right; the leftmost one takes all that remain, so the
    // integer part is never cut. Grouped digits all go to the leftmost placeholder.
    QString out;
    int intIndex = 0, fracIndex = 0;
    const qsizetype len = intText.size();
    for (const auto& t : p.tokens) {
        switch (t.kind) {
        case NumberPattern::Literal:
            out += t.text;
            break;
        case NumberPattern::IntDigit: {
            const int fromRight = p.intDigits - 1 - intIndex++;
            if (p.grouping) {
                if (fromRight == p.intDigits - 1) out += intText;
            } else if (fromRight == p.intDigits - 1) {
                out += intText.left(std::max<qsizetype>(0, len - fromRight));
            } else if (len - 1 - fromRight >= 0) {
                out += intText[len - 1 - fromRight];
            }
            break;
        }
        case NumberPattern::Point:
            if (p.intDigits == 0) out += intText;
            out += QLatin1Char('.');
            break;
        case NumberPattern::FracDigit:
            if (fracIndex < fracText.size()) out += fracText[fracIndex];
            ++fracIndex;
            break;
        }
    }
    return out;
}

std::optional<QString> namedNumberPattern(const QString& name)
{
    static const struct {
        const char* name;
        const char* pattern;
    } named[] = {{"Currency", "$#,##0.00;($#,##0.00)"},
                 {"Fixed", "0.00"},
                 {"Standard", "#,##0.00"},
                 {"Percent", "0.00%"}};
    for (const auto& n : named)
        if (name.compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(n.pattern);
    return std::nullopt;
}

std::optional<QString> namedTruth(const QString& name, bool truth)
{
    static const char* const named[][3] = {
        {"Yes/No", "Yes", "No"}, {"True/False", "True", "False"}, {"On/Off", "On", "Off"}};
    for (const auto& n : named)
        if (name.compare(QLatin1String(n[0]), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(n[truth ? 1 : 2]);
    return std::nullopt;
}

const char* const months[] = {"January", "February", "March",     "April",   "May",      "June",
                              "July",    "August",   "September", "October", "November", "December"};
const char* const days[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

QString twoDigits(int v)
{
    return QString::number(v).rightJustified(2, QLatin1Char('0'));
}

bool startsWithAt(const QString& s, qsizetype i, const char* word)
{
    return QStringView(s).mid(i).startsWith(QLatin1String(word), Qt::CaseInsensitive);
}

QString namedDatePattern(const QString& name, const QDate& d, const QTime& t)
{
    static const struct {
        const char* name;
        const char* pattern;
    } named[] = {{"Long Date", "dddd, mmmm d, yyyy"}, {"Medium Date", "dd-mmm-yy"},
                 {"Short Date", "m/d/yyyy"},          {"Long Time", "h:mm:ss AM/PM"},
                 {"Medium Time", "hh:mm AM/PM"},      {"Short Time", "hh:mm"}};
    if (name.isEmpty() || name.compare(QLatin1String("General Date"), Qt::CaseInsensitive) == 0) {
        const bool withTime = t.isValid() && t != QTime(0, 0);
        if (!d.isValid()) return QStringLiteral("h:mm:ss AM/PM");
        return withTime ? QStringLiteral("m/d/yyyy h:mm:ss AM/PM") : QStringLiteral("m/d/yyyy");
    }
    for (const auto& n : named)
        if (name.compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(n.pattern);
    return name;
}

QString formatDateTime(const QDate& d, const QTime& time, const QString& pattern)
{
    const QString p = namedDatePattern(pattern, d, time);
    const QTime t = time.isValid() ? time : QTime(0, 0);
    const bool twelveHour = p.contains(QLatin1String("am/pm"), Qt::CaseInsensitive) ||
                            p.contains(QLatin1String("a/p"), Qt::CaseInsensitive) ||
                            p.contains(QLatin1String("ampm"), Qt::CaseInsensitive);
    QString out;
    bool afterHour = false; // "m" right after an hour means minutes
    for (qsizetype i = 0; i < p.size(); ++i) {
        const QChar c = p[i];
        const char lc = c.unicode() < 128 ? static_cast<char>(c.toLower().unicode()) : '\0';
        if (takeLiteral(p, i, out)) continue;
        // "AMPM" is the workstation's own morning and afternoon marks: AM and PM here.
        if (startsWithAt(p, i, "ampm")) {
            out += t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
            i += 3;
            continue;
        }
        if (startsWithAt(p, i, "am/pm") || startsWithAt(p, i, "a/p")) {
            const bool am = t.hour() < 12;
            const bool full = startsWithAt(p, i, "am/pm");
            QString mark = full ? (am ? QStringLiteral("AM") : QStringLiteral("PM"))
                                : (am ? QStringLiteral("A") : QStringLiteral("P"));
            out += c.isLower() ? mark.toLower() : mark;
            i += full ? 4 : 2;
            continue;
        }
        if (lc == 0 || !std::strchr("dmyhns", lc)) {
            out += c;
            continue;
        }
        int n = 1;
        while (i + n < p.size() && p[i + n].toLower() == c.toLower())
            ++n;
        i += n - 1;
        switch (lc) {
        case 'd':
            if (n == 1)
                out += QString::number(d.day());
            else if (n == 2)
                out += twoDigits(d.day());
            else if (n == 3)
                out += QString::fromLatin1(days[d.dayOfWeek() - 1]).left(3);
            else if (n == 4)
                out += QString::fromLatin1(days[d.dayOfWeek() - 1]);
            else
                out += formatDateTime(d, t, QLatin1String(n == 5 ? "Short Date" : "Long Date"));
            break;
        case 'm':
            if (afterHour && n <= 2)
                out += n == 1 ? QString::number(t.minute()) : twoDigits(t.minute());
            else if (n == 1)
                out += QString::number(d.month());
            else if (n == 2)
                out += twoDigits(d.month());
            else if (n == 3)
                out += QString::fromLatin1(months[d.month() - 1]).left(3);
            else
                out += QString::fromLatin1(months[d.month() - 1]);
            break;
        case 'y':
            if (n == 1)
                out += QString::number(d.dayOfYear());
            else if (n == 2)
                out += twoDigits(d.year() % 100);
            else
                out += QString::number(d.year()).rightJustified(4, QLatin1Char('0'));
            break;
        case 'h': {
            int h = t.hour();
            if (twelveHour) h = h % 12 == 0 ? 12 : h % 12;
            out += n == 1 ? QString::number(h) : twoDigits(h);
            break;
        }
        case 'n':
            out += n == 1 ? QString::number(t.minute()) : twoDigits(t.minute());
            break;
        case 's':
            out += n == 1 ? QString::number(t.second()) : twoDigits(t.second());
            break;
        }
        afterHour = lc == 'h';
    }
    return out;
}

} // namespace

QString formatNumber(double value, const QString& pattern)
{
    if (!std::isfinite(value) || pattern.isEmpty() ||
        pattern.compare(QLatin1String("General Number"), Qt::CaseInsensitive) == 0)
        return numberText(value);
    if (const auto truth = namedTruth(pattern, value != 0)) return *truth;
    const QStringList s = sections(namedNumberPattern(pattern).value_or(pattern));
    qsizetype index = 0;
    bool ownSign = false;
    if (value < 0 && s.size() >= 2 && !s[1].isEmpty()) {
        index = 1;
        ownSign = true;
    } else if (value == 0 && s.size() >= 3 && !s[2].isEmpty()) {
        index = 2;
    }
    bool zero = false;
    QString out = render(parseNumberPattern(s[index]), std::fabs(value), zero);
    if (value < 0 && !ownSign && !zero) out.prepend(QLatin1Char('-'));
    return out;
}

QString formatNumber(const QVariant& value, const QString& pattern)
{
    if (value.isNull() || !value.isValid()) {
        const QStringList s = sections(pattern);
        if (s.size() < 4) return {};
        bool zero = false;
        return render(parseNumberPattern(s[3]), 0, zero);
    }
    if (const auto d = toNumber(value)) return formatNumber(*d, pattern);
    return toText(value);
}

QString formatDate(const QDateTime& value, const QString& pattern)
{
    if (!value.isValid()) return {};
    return formatDateTime(value.date(), value.time(), pattern);
}

QString formatDate(const QDate& value, const QString& pattern)
{
    if (!value.isValid()) return {};
    return formatDateTime(value, QTime(0, 0), pattern);
}

QString formatTime(const QTime& value, const QString& pattern)
{
    if (!value.isValid()) return {};
    // The platform's time-only values sit on its day zero, 12/30/1899.
    return formatDateTime(QDate(1899, 12, 30), value, pattern);
}

QString formatValue(const QVariant& value, const QString& pattern)
{
    switch (value.typeId()) {
    case QMetaType::QDate:
        return formatDate(value.toDate(), pattern);
    case QMetaType::QDateTime:
        return formatDate(value.toDateTime(), pattern);
    case QMetaType::QTime:
        return formatTime(value.toTime(), pattern);
    default:
        break;
    }
    if (value.isNull() || !value.isValid() || isNumeric(value)) return formatNumber(value, pattern);
    if (const auto d = toDate(value)) return formatDate(*d, pattern);
    return toText(value);
}

} // namespace kx::value
