/*
 * Turns the raw text of the option boxes into values, or into a refusal that carries the message
 * and the box to focus. One number parser serves the sort boxes and the location boxes, so both
 * accept the same spellings. The functions keep no state, and only the list query touches the
 * database, reading three tables for the dialog's combos.
 */
#include "pricelists/price_list_options.h"

#include "common/text.h"
#include "platform/convert.h"
#include "platform/files.h"

#include <QRegularExpression>
#include <cmath>

namespace kx::pricelists
{

namespace
{

std::optional<double> numberIn(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

OptionsRefusal invalidEntry(const QString& message, const QString& box)
{
    return {message, QStringLiteral("Invalid Entry"), box};
}

} // namespace

namespace
{
// Index 0 is skipped because the codes begin at 1, and the test against N keeps the read inside
// the array if last exceeds it. Flags at 3 and 7 give {3, 7}.
template <std::size_t N> CodeChoice flagged(const std::array<std::int16_t, N>& flags, std::size_t last)
{
    CodeChoice c{CodeChoice::Kind::Multiple, 0, {}};
    for (std::size_t code = 1; code <= last && code < N; ++code)
        if (flags[code] != 0) c.codes.push_back(static_cast<int>(code));
    return c;
}
} // namespace

CodeChoice flaggedCategories(const common::SelectionFlags& flags)
{
    return flagged(flags.selectedMonths, 12);
}

CodeChoice flaggedClasses(const common::SelectionFlags& flags)
{
    return flagged(flags.selectedCodes, 999);
}

std::int32_t sortNumberOf(const QString& text, std::int32_t fallback)
{
    const auto value = numberIn(text);
    // The range is tested before the cast, since converting a double that does not fit in an int32
    // is undefined. "12.5" gives 12, "13.5" gives 14, "3000000000" gives the fallback.
    if (!value || std::abs(*value) > 2147483647.0) return fallback;
    return static_cast<std::int32_t>(std::nearbyint(*value)); // the default rounding mode: halves to even
}

bool offersPrepaidTax(const QString& pricingOption, const QString& customerState,
                      const QString& customerStatus)
{
    // The option need only begin with NY, while state and status are compared whole, each trimmed
    // and in upper case.
    const auto upper = [](const QString& t) { return t.trimmed().toUpper(); };
    return upper(pricingOption).startsWith(QStringLiteral("NY")) &&
           upper(customerState) == QStringLiteral("NY") && upper(customerStatus) != QStringLiteral("NPT");
}

QDate optionsDate(const QString& text)
{
    // Any date the other date boxes take: "6/1/24", "06/01/2024", "2024-06-01", "Jun 1 2024".
    return value::toDate(text).value_or(QDate());
}

std::optional<OptionsRefusal> checkPurchaseDates(const QString& start, const QString& end, QDate& from,
                                                 QDate& to)
{
    // Each date is written before it is tested, so from and to are usable only when nullopt comes
    // back. With two bad dates the start box is the one reported.
    from = optionsDate(start);
    if (!from.isValid())
        return OptionsRefusal{QStringLiteral("Invalid Starting Date"), QStringLiteral("Invalid Date"),
                              QStringLiteral("Text6")};
    to = optionsDate(end);
    if (!to.isValid())
        return OptionsRefusal{QStringLiteral("Invalid Ending Date"), QStringLiteral("Invalid Date"),
                              QStringLiteral("Text7")};
    return std::nullopt;
}

std::optional<OptionsRefusal> checkInventoryRanges(const QString& sectionFrom, const QString& sectionTo,
                                                   const QString& locationFrom, const QString& locationTo)
{
    // "ALL" as the starting location switches off both location tests; otherwise a blank box is
    // refused, as it is no number.
    const bool allLocations = locationFrom.compare(QStringLiteral("ALL"), Qt::CaseInsensitive) == 0;
    if (!allLocations && !numberIn(locationFrom))
        return invalidEntry(QStringLiteral("Invalid Starting Location ... must be numeric or 'ALL'"),
                            QStringLiteral("Text3"));
    if (!allLocations && !numberIn(locationTo))
        return invalidEntry(QStringLiteral("Invalid Ending Location ... must be numeric."),
                            QStringLiteral("Text5"));
    // Sections need not be numeric: only a blank end is refused, and only when the start is not
    // "ALL".
    if (sectionTo.trimmed().isEmpty() && sectionFrom.compare(QStringLiteral("ALL"), Qt::CaseInsensitive) != 0)
        return invalidEntry(QStringLiteral("Invalid Ending Section."), QStringLiteral("Text4"));
    return std::nullopt;
}

} // namespace kx::pricelists

namespace kx::pricelists
{

OptionsLists optionsLists(db::Database& main)
{
    OptionsLists out;
    // The plain code travels beside the padded text, so the dialog reads a choice from the code
    // and need not parse the caption.
    const auto entry = [](const db::Row& r, const char* code, int width, const char* desc) {
        return ListEntry{common::zeroPadLeft(r.value(QLatin1String(code)), width) + QStringLiteral(": ") +
                             r.value(QLatin1String(desc)).toString(),
                         r.value(QLatin1String(code)).toInt()};
    };
    for (const db::Row& r : main.rows(QStringLiteral(
             "SELECT Sales_Category, Category_Desc FROM Sales_Categories ORDER BY Sales_Category")))
        out.categories.push_back(entry(r, "Sales_Category", 2, "Category_Desc"));
    for (const db::Row& r :
         main.rows(QStringLiteral("SELECT Price_Class, Class_Desc FROM Price_Classes ORDER BY Price_Class")))
        out.classes.push_back(entry(r, "Price_Class", 3, "Class_Desc"));
    for (const db::Row& r :
         main.rows(QStringLiteral("SELECT Primary_Vendor, V_Description FROM Vendor ORDER BY V_Description")))
        out.vendors.push_back({r.value(QStringLiteral("V_Description")).toString().trimmed() +
                                   QStringLiteral(" : ") +
                                   common::zeroPadLeft(r.value(QStringLiteral("Primary_Vendor")), 6),
                               r.value(QStringLiteral("Primary_Vendor")).toInt()});
    return out;
}

} // namespace kx::pricelists
