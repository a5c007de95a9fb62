/*
 * Turns values into the text a cell shows, and hands out parsed formulas from a cache keyed by
 * text and then by variable list. A lookup parses at the first request and stores either the
 * formula or its rejection, so a repeated request skips the parser while the entry is kept.
 */
#include "platform/sheet/sheet.h"

#include "platform/error.h"

#include <algorithm>
#include <charconv>

// A cell's values as it shows them, and the cache of parsed formulas a screen holds.
namespace kx::sheet
{

QString errorText(ErrorValue error)
{
    switch (error) {
    case ErrorValue::Div0:
        return QStringLiteral("#DIV/0!");
    case ErrorValue::Value:
        return QStringLiteral("#VALUE!");
    case ErrorValue::Name:
        return QStringLiteral("#NAME?");
    case ErrorValue::Num:
        return QStringLiteral("#NUM!");
    }
    return QStringLiteral("#VALUE!");
}

QString Value::text() const
{
    switch (type) {
    case Type::Boolean:
        return number != 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case Type::Error:
        return errorText(error);
    case Type::Number:
        break;
    }
    // Zero is answered first because a negative zero compares equal to 0 but would print as "-0".
    if (number == 0) return QStringLiteral("0");
    char buf[32];
    // At 15 digits 0.1+0.2 prints as 0.3. Exponents come out in lower case, so 1e-05 is raised to
    // 1E-05 below.
    const auto printed = std::to_chars(buf, buf + sizeof buf, number, std::chars_format::general, 15);
    return QString::fromLatin1(buf, printed.ptr - buf).toUpper();
}

Value evaluate(QStringView text)
{
    return Formula::parse(text).evaluate();
}

std::shared_ptr<const Formula> Sheet::formula(const QString& text, const QStringList& variables)
{
    // A screen prices with a handful of formulas; a cache grown past any such use is started afresh.
    constexpr std::size_t MaxCached = 1000;
    auto found = m_cache.find(text);
    if (found == m_cache.end()) {
        // Formulas already handed out outlive the clearing, as their holders share ownership.
        if (m_cache.size() >= MaxCached) m_cache.clear();
        found = m_cache.emplace(text, std::vector<Entry>{}).first;
    }
    std::vector<Entry>& entries = found->second;
    // The order of the names counts, since variable nodes refer to them by position.
    auto entry = std::find_if(entries.begin(), entries.end(),
                              [&](const Entry& e) { return e.variables == variables; });
    if (entry == entries.end()) {
        Entry e{variables, nullptr, 0, {}};
        try {
            e.formula = std::make_shared<const Formula>(Formula::parse(text, variables));
        } catch (const Error& failure) {
            e.errorNumber = failure.number();
            e.errorDescription = failure.description();
        }
        entries.push_back(std::move(e));
        entry = entries.end() - 1;
    }
    // An entry without a formula is a remembered rejection.
    if (!entry->formula) throw Error(entry->errorNumber, entry->errorDescription);
    return entry->formula;
}

} // namespace kx::sheet
