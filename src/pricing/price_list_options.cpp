/*
 * Turns the choices of a price list options screen into two parallel item filters: an SQL
 * condition with bound parameters, and a report formula with a readable description of the
 * selection. The text box helpers turn typed text into numbers and dates, or return a refusal that
 * names the box to correct. The two filter builders do not repeat those checks, so range texts
 * need to be checked before they reach them. The remaining functions read the report choices and
 * pick lists from the database. Nothing is kept between calls except the compiled date pattern.
 */
#include "pricing/price_list_options.h"

#include "common/text.h"
#include "platform/files.h"

#include <QRegularExpression>
#include <cmath>

namespace kx::pricing
{

namespace
{

// Collects the SQL text and its parameters side by side. Every condition starts with " And",
// including the first, which itemSelectionCondition relies on when it turns that one into WHERE.
struct ConditionBuilder {
    ItemCondition out;
    void add(const QString& field, const QString& op, const QVariant& value)
    {
        // The number of parameters so far gives the next name, so names stay unique and in step
        // with the list: the first is :o0, the next :o1. The name must be made before its
        // parameter is appended.
        const QString name = QStringLiteral(":o%1").arg(out.params.size());
        out.sql += QStringLiteral(" And %1 %2 %3").arg(field, op, name);
        out.params.emplace_back(name, value);
    }
    void codes(const QString& field, const CodeChoice& choice)
    {
        switch (choice.kind) {
        case CodeChoice::Kind::All:
            return;
        case CodeChoice::Kind::One:
            add(field, QStringLiteral("="), choice.code);
            return;
        case CodeChoice::Kind::Multiple:
            // An empty multiple choice compares with -1 instead of adding nothing, because adding
            // nothing would select the same items as All.
            if (choice.codes.empty()) {
                add(field, QStringLiteral("="), -1);
                return;
            }
            // The brackets keep the OR list together, since AND binds tighter than OR in SQL.
            // Codes 3 and 7 after two earlier parameters give " And (Price_Class = :o2 OR
            // Price_Class = :o3)".
            out.sql += QStringLiteral(" And (");
            for (std::size_t i = 0; i < choice.codes.size(); ++i) {
                const QString name = QStringLiteral(":o%1").arg(out.params.size());
                out.sql +=
                    QStringLiteral("%1%2 = %3").arg(i ? QStringLiteral(" OR ") : QString(), field, name);
                out.params.emplace_back(name, choice.codes[i]);
            }
            out.sql += QLatin1Char(')');
        }
    }
};

// The formula part of a code choice, with its description ("All", "SEL" or the code).
QString formulaCodes(const QString& lower, const QString& field, const CodeChoice& choice,
                     QString& description)
{
    // The result is only the formula text, while the description grows in the caller's string. The
    // caller must therefore append its label, such as "Price Class: ", before the call. Codes are
    // written into the formula itself, as it has no parameters.
    switch (choice.kind) {
    case CodeChoice::Kind::All:
        description += QStringLiteral("All");
        return {};
    case CodeChoice::Kind::One:
        description += QString::number(choice.code);
        return QStringLiteral(" And {Inventory.%1} = %2").arg(field).arg(choice.code);
    case CodeChoice::Kind::Multiple:
        break;
    }
    description += QStringLiteral("SEL");
    if (choice.codes.empty()) return QStringLiteral(" And {Inventory.%1} = -1").arg(field);
    QString part = QStringLiteral(" And (");
    for (std::size_t i = 0; i < choice.codes.size(); ++i)
        part += QStringLiteral("%1{inventory.%2}=%3")
                    .arg(i ? QStringLiteral(" OR ") : QString(), lower)
                    .arg(choice.codes[i]);
    return part + QLatin1Char(')');
}

// Keeps an apostrophe inside a quoted formula text from ending it: O'Neil becomes O''Neil.
QString doubledApostrophes(QString text)
{
    return text.replace(QLatin1Char('\''), QStringLiteral("''"));
}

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

ItemCondition itemSelectionCondition(const ItemSelection& s)
{
    ConditionBuilder b;
    // The sort range is added unconditionally, so there is always a first " And" for the last step
    // to replace.
    b.add(QStringLiteral("Sequence"), QStringLiteral(">="), s.sortFrom);
    b.add(QStringLiteral("Sequence"), QStringLiteral("<="), s.sortTo);
    b.codes(QStringLiteral("Sales_Category"), s.categories);
    b.codes(QStringLiteral("Price_Class"), s.classes);
    if (s.vendor) b.add(QStringLiteral("Primary_Vendor"), QStringLiteral("="), *s.vendor);
    if (s.sections) {
        b.add(QStringLiteral("Section"), QStringLiteral(">="), s.sections->first);
        b.add(QStringLiteral("Section"), QStringLiteral("<="), s.sections->second);
    }
    // Locations arrive as text but are bound as doubles, so that they compare by number. Text that
    // is no number would become 0 here; checkInventoryRanges refuses such text beforehand.
    if (s.locations) {
        b.add(QStringLiteral("Location"), QStringLiteral(">="), s.locations->first.trimmed().toDouble());
        b.add(QStringLiteral("Location"), QStringLiteral("<="), s.locations->second.trimmed().toDouble());
    }
    if (s.webOnly) b.out.sql += QStringLiteral(" And ShortOrderForm <> 0");
    if (s.noShowOnly)
        // Text compares without regard to case; the bare SUBSTR would lose the column's collation.
        b.add(QStringLiteral("UPPER(SUBSTR(Price_Subclass, 1, 2))"), QStringLiteral("="),
              QStringLiteral("NS"));
    // A Null I_Inactive counts as active. Without the IS NULL test those rows would drop out,
    // because Null = 0 is not true in SQL.
    if (!s.includeInactive) b.out.sql += QStringLiteral(" And (I_Inactive IS NULL OR I_Inactive = 0)");
    // Replaces the four characters of the leading " And", so " And Sequence >= :o0" becomes "
    // WHERE Sequence >= :o0". The result can be appended directly to a SELECT without a WHERE of
    // its own.
    b.out.sql.replace(0, 4, QStringLiteral(" WHERE"));
    return b.out;
}

ItemFormula itemSelectionFormula(const ItemSelection& s)
{
    ItemFormula r;
    const QString from = QString::number(s.sortFrom), to = QString::number(s.sortTo);
    r.formula = QStringLiteral("{Inventory.Sequence} >= %1 And {Inventory.Sequence} <= %2").arg(from, to);
    r.description = QStringLiteral("Sort Number Range: %1 thru %2  Category: ").arg(from, to);
    r.formula += formulaCodes(QStringLiteral("sales_category"), QStringLiteral("Sales_Category"),
                              s.categories, r.description);
    r.description += QStringLiteral("  Price Class: ");
    r.formula +=
        formulaCodes(QStringLiteral("price_class"), QStringLiteral("Price_Class"), s.classes, r.description);
    r.description += QStringLiteral("  Vendor: ");
    if (s.vendor) {
        // Pads the vendor number to six digits, so 42 reads 000042 in both the formula and the
        // description.
        const QString v = QStringLiteral("%1").arg(*s.vendor, 6, 10, QLatin1Char('0'));
        r.formula += QStringLiteral(" And {Inventory.Primary_Vendor} = ") + v;
        r.description += v;
    } else {
        r.description += QStringLiteral("All");
    }
    if (s.sections) {
        // Both texts go in through one arg call, which fills the places in a single pass. With
        // chained calls, a section text holding "%2" would itself be taken for a place to fill.
        r.formula += QStringLiteral(" And {Inventory.Section} >= '%1' And {Inventory.Section} <= '%2'")
                         .arg(doubledApostrophes(s.sections->first), doubledApostrophes(s.sections->second));
        r.description += QStringLiteral("  Section: %1 to %2").arg(s.sections->first, s.sections->second);
    } else {
        r.description += QStringLiteral("  Section: All");
    }
    if (s.locations) {
        r.formula += QStringLiteral(" And {Inventory.Location} >= %1 And {Inventory.Location} <= %2")
                         .arg(s.locations->first.trimmed(), s.locations->second.trimmed());
        r.description += QStringLiteral(" Location: %1 to %2").arg(s.locations->first, s.locations->second);
    } else {
        r.description += QStringLiteral(" Location: All");
    }
    if (s.webOnly) {
        r.formula += QStringLiteral(" And {Inventory.ShortOrderForm} = True");
        r.description += QStringLiteral(" Web Items");
    }
    if (!s.includeInactive) r.formula += QStringLiteral(" And Not {Inventory.I_Inactive} ");
    return r;
}

namespace
{
// Collects the codes whose flag is not zero, in ascending order. The index is the code itself, and
// index 0 is never looked at. The N bound stops the loop inside the array even when last is
// larger. With no flag set the choice stays Multiple with no codes, which the filters do not treat
// as All.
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
    // The range is tested before the cast, since converting a double outside the int32 range is
    // undefined. Empty, non-numeric or too large input gives the fallback.
    if (!value || std::abs(*value) > 2147483647.0) return fallback;
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    return static_cast<std::int32_t>(std::nearbyint(*value)); // the default rounding mode: halves to even
}

bool offersPrepaidTax(const QString& pricingOption, const QString& customerState,
                      const QString& customerStatus)
{
    // Spaces and letter case are ignored in all three texts. The option only has to begin with NY,
    // while the state must be exactly NY. An empty status passes, as only NPT rules the customer
    // out.
    const auto upper = [](const QString& t) { return t.trimmed().toUpper(); };
    return upper(pricingOption).startsWith(QStringLiteral("NY")) &&
           upper(customerState) == QStringLiteral("NY") && upper(customerStatus) != QStringLiteral("NPT");
}

QDate optionsDate(const QString& text)
{
    // Month comes first and the year needs four digits, so 1/5/2024 is 5 January. The pattern
    // checks only the shape: 2/30/2024 matches, but the QDate made from it is invalid, so callers
    // test isValid.
    static const QRegularExpression pattern(QStringLiteral("^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{4})\\s*$"));
    const auto m = pattern.match(text);
    if (!m.hasMatch()) return {};
    return QDate(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt());
}

std::optional<OptionsRefusal> checkPurchaseDates(const QString& start, const QString& end, QDate& from,
                                                 QDate& to)
{
    // The out dates are written as the checks proceed. If the start is refused, to keeps its old
    // value, so both may be used only when nullopt is returned.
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
    // ALL in the starting location, in any letter case, switches off the checks of both location
    // boxes.
    const bool allLocations = locationFrom.compare(QStringLiteral("ALL"), Qt::CaseInsensitive) == 0;
    if (!allLocations && !numberIn(locationFrom))
        return invalidEntry(QStringLiteral("Invalid Starting Location ... must be numeric or 'ALL'"),
                            QStringLiteral("Text3"));
    if (!allLocations && !numberIn(locationTo))
        return invalidEntry(QStringLiteral("Invalid Ending Location ... must be numeric."),
                            QStringLiteral("Text5"));
    // The ending section may be blank only when the starting section is ALL. Sections are text, so
    // no number is asked for.
    if (sectionTo.trimmed().isEmpty() && sectionFrom.compare(QStringLiteral("ALL"), Qt::CaseInsensitive) != 0)
        return invalidEntry(QStringLiteral("Invalid Ending Section."), QStringLiteral("Text4"));
    return std::nullopt;
}

} // namespace kx::pricing

namespace kx::pricing
{

std::optional<std::vector<ReportChoice>> reportGroup(db::Database& main, int group, const QString& dataFolder,
                                                     const QString& listFile)
{
    constexpr std::size_t kMostReports = 24;
    std::vector<ReportChoice> out;
    for (const db::Row& r :
         main.rows(QStringLiteral("SELECT Report_Title, Report_Name FROM report WHERE Group_ID = "
                                  ":g ORDER BY Report_Title"),
                   {{QStringLiteral(":g"), group}}))
        out.push_back({r.value(QStringLiteral("Report_Title")).toString(),
                       r.value(QStringLiteral("Report_Name")).toString()});
    // The list file is a fallback, read only when the group has no rows. Nullopt means there was
    // no file name or no such file; a file that is found but holds no pair gives an empty list
    // instead.
    if (out.empty()) {
        const auto path = listFile.isEmpty() ? std::nullopt : files::findFile(dataFolder, listFile);
        if (!path) return std::nullopt;
        const QStringList items = files::commaItems(files::readText(*path));
        // Items are taken in pairs of title and name. Testing i + 1 leaves out an unpaired last
        // item, so five items give two choices.
        for (int i = 0; i + 1 < items.size(); i += 2)
            out.push_back({items.at(i), items.at(i + 1)});
    }
    // The cap applies to both sources and keeps the first 24 in their order.
    if (out.size() > kMostReports) out.resize(kMostReports);
    return out;
}

OptionsLists optionsLists(db::Database& main)
{
    OptionsLists out;
    // Puts the padded code before the description and keeps the plain number beside it, so the
    // choice need not be parsed back out of the text.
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
    // Vendors are sorted by description, so here the description leads and the number follows.
    for (const db::Row& r :
         main.rows(QStringLiteral("SELECT Primary_Vendor, V_Description FROM Vendor ORDER BY V_Description")))
        out.vendors.push_back({r.value(QStringLiteral("V_Description")).toString().trimmed() +
                                   QStringLiteral(" : ") +
                                   common::zeroPadLeft(r.value(QStringLiteral("Primary_Vendor")), 6),
                               r.value(QStringLiteral("Primary_Vendor")).toInt()});
    return out;
}

} // namespace kx::pricing
