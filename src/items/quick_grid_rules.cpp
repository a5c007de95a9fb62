/*
 * Decides whether a text typed into a grid cell is accepted, refused or cut, and whether an
 * accepted one counts as a price change. checkGridCell trims the caption and hands the text to the
 * rule set of the grid, where the numeric columns go through numberIn. gridNumber is the one
 * parser behind both the checks and stampsPriceDate, so a text reads as the same amount in each.
 * The functions keep no state between calls; what they need of the row comes in through CellRow.
 */
#include "items/quick_grid_rules.h"

#include "platform/convert.h"
#include "platform/error.h"

namespace kx::items
{

namespace
{

// "Price 1" .. "Price 6" for first 1, last 6 and prefix "Price ".
bool numberedCaption(const QString& caption, const char* prefix, int first, int last)
{
    const QLatin1String p(prefix);
    if (!caption.startsWith(p)) return false;
    bool ok = false;
    const int n = caption.mid(p.size()).toInt(&ok);
    // Rebuilding the caption from the number rejects spellings that toInt accepts: "Price 01" and
    // "Price +1" both parse to 1 but are not equal to "Price 1". "Price 12" parses too, but falls
    // outside a range of 1 to 6.
    return ok && n >= first && n <= last && caption == p + QString::number(n);
}

bool isAmountColumn(const QString& caption)
{
    return numberedCaption(caption, "Price ", 1, 6) || caption == QLatin1String("Base Cost") ||
           caption == QLatin1String("Net Cost") || caption == QLatin1String("MFG Cost");
}

const QString kNonNumeric = QStringLiteral("Non-numeric Entry.");

// The upper bound always belongs to the range; only the lower one can be excluded. The message is
// for numbers outside the range, while a text that is no number gets kNonNumeric.
struct Range {
    double low;
    double high;
    bool lowIncluded;
    const char* message;
};

CellVerdict numberIn(const QString& typed, const Range& r)
{
    const auto n = gridNumber(typed);
    if (!n) return CellVerdict::refuse(kNonNumeric);
    // Typing 0 shows the difference: Case Count excludes its low of 0 and refuses it, while Base
    // Cost includes the same low and accepts it.
    const bool low = r.lowIncluded ? *n >= r.low : *n > r.low;
    if (!low || *n > r.high) return CellVerdict::refuse(QString::fromLatin1(r.message));
    return CellVerdict::accept();
}

// Upper bound for the columns that have only a lower one, so numberIn needs no separate case for
// them.
constexpr double kNoLimit = 1e300;

// Longer texts are not refused: the cell keeps the first characters of the text without its blanks.
CellVerdict lengthLimit(const QString& typed, int limit)
{
    // The length counts surrounding blanks, but the cut removes them first. With a limit of 8, "
    // 12 OZ  " has 9 characters, so it is reported as too long, yet the cell receives the whole
    // "12 OZ".
    if (typed.size() <= limit) return CellVerdict::accept();
    return {CellVerdict::Cut, QStringLiteral("Length cannot exceed %1 characters.").arg(limit),
            typed.trimmed().left(limit)};
}

CellVerdict classRule(const QString& typed)
{
    return numberIn(typed, {1, 999, true, "Acceptable values: 1 to 999."});
}

CellVerdict mainRule(const QString& caption, const QString& typed, const CellRow& row)
{
    if (isAmountColumn(caption)) return numberIn(typed, {0, kNoLimit, true, "Negative Entry Not Allowed."});
    if (caption == QLatin1String("Class")) return classRule(typed);
    if (caption == QLatin1String("Cat")) {
        const CellVerdict v = numberIn(typed, {1, 12, true, "Acceptable values: 1 to 12."});
        if (v.kind != CellVerdict::Accept) return v;
        // An Accept from numberIn means the text parsed, so the optional holds a value here. This
        // rule and the one for Other Tax Level guard the same condition from both sides: category
        // 1 goes only with level 0, whichever cell is edited.
        if (*gridNumber(typed) == 1 && value::toNumber(row.storedOtherTaxLevel).value_or(0) != 0)
            return CellVerdict::refuse(
                QStringLiteral("Other Tax Level must first be set to 'Zero' for Cigarette Items."));
        return v;
    }
    if (caption == QLatin1String("Cigt Invoice Total"))
        return numberIn(typed, {0, 9, true, "Acceptable values: 0 to 9."});
    if (caption == QLatin1String("Case Count"))
        return numberIn(typed, {0, kNoLimit, false, "Acceptable values: > 0."});
    if (caption == QLatin1String("Special Tax Units") || caption == QLatin1String("Case Disc %"))
        return numberIn(typed, {0, kNoLimit, true, "Acceptable values: >= 0."});
    if (caption == QLatin1String("Sales Tax")) {
        // Exact capitals: the tax code is compared as stored everywhere else.
        if (typed != QLatin1String("S") && typed != QLatin1String("A") && typed != QLatin1String("N"))
            return CellVerdict::refuse(QStringLiteral("Acceptable values: S/A/N"));
        return CellVerdict::accept();
    }
    if (caption == QLatin1String("Other Tax Level")) {
        const auto n = gridNumber(typed);
        if (!n) return CellVerdict::refuse(kNonNumeric);
        // Tested before the list of levels, so a cigarette item gets the specific reason even when
        // the typed level does not exist.
        if (row.catCell.trimmed() == QLatin1String("1") && *n != 0)
            return CellVerdict::refuse(QStringLiteral("Must be Zero for Cigarette Items."));
        // The text itself must be a level as listed: "00" is numeric but no level.
        if (!row.otherTaxLevels.contains(typed))
            return CellVerdict::refuse(QStringLiteral("Not an acceptable 'Other Tax Level' value"));
        return CellVerdict::accept();
    }
    if (caption == QLatin1String("Points")) {
        const CellVerdict v = numberIn(typed, {0, kNoLimit, true, "Acceptable values: >= 0."});
        if (v.kind != CellVerdict::Accept) return v;
        // Measures the text, not the amount: "999999" passes, while "1,234.5" is refused for its
        // seven characters although its value is smaller.
        if (typed.size() > 6)
            return CellVerdict::refuse(QStringLiteral("Length cannot exceed 6 characters (999999)."));
        return v;
    }
    if (caption == QLatin1String("Description")) return lengthLimit(typed, 50);
    if (caption == QLatin1String("Size")) return lengthLimit(typed, 8);
    return CellVerdict::accept();
}

CellVerdict reportingFieldsRule(const QString& caption, const QString& typed)
{
    // Trimmed for the comparisons only; the verdict does not change the text, so "C " is accepted
    // as typed. An empty text is refused as a NACS Unit.
    const QString t = typed.trimmed();
    if (caption == QLatin1String("NACS Unit")) {
        if (t != QLatin1String("C") && t != QLatin1String("B") && t != QLatin1String("E"))
            return CellVerdict::refuse(QStringLiteral("Invalid NACS Unit (C, B or E)"));
    } else if (caption == QLatin1String("Items / Unit")) {
        if (t.size() > 6)
            return CellVerdict::refuse(QStringLiteral("Invalid 'Items / Unit'. Maximum Length = 6"));
        if (t == QLatin1String("0"))
            return CellVerdict::refuse(QStringLiteral("Invalid 'Items / Unit'. Zero entry not allowed."));
    }
    return CellVerdict::accept();
}

} // namespace

std::optional<double> gridNumber(const QString& text)
{
    QString t = text.trimmed();
    // One dollar sign, before or after the sign ("$-5", "-$5") or after the number ("5$").
    const qsizetype at = t.indexOf(QLatin1Char('$'));
    if (at >= 0) {
        // The sign and the digits are joined again without the dollar sign: "-$5" splits into "-"
        // and "5" and becomes "-5", and "5$" becomes "5". In "5$3" there are digits on both sides,
        // so it is no number.
        const QString before = t.left(at).trimmed();
        const QString after = t.mid(at + 1).trimmed();
        const bool leading = before.isEmpty() || before == QLatin1String("-") || before == QLatin1String("+");
        if (!leading && !after.isEmpty()) return std::nullopt;
        t = before + after;
    }
    // Reached with an empty text also when only "$" was typed, since the sign has been taken out
    // by then.
    if (t.isEmpty()) return std::nullopt;
    try {
        return value::toPlatformNumber(t);
    } catch (const Error&) {
        return std::nullopt; // spells a number no double holds
    }
}

CellVerdict checkGridCell(QuickGrid grid, const QString& caption, const QString& typed, const CellRow& row)
{
    const QString c = caption.trimmed();
    // Only the main grid's rules look at the row. A grid added to QuickGrid without a case of its
    // own would accept every text through the last return.
    switch (grid) {
    case QuickGrid::Main:
        return mainRule(c, typed, row);
    case QuickGrid::ExpandedPrices:
    case QuickGrid::Markups:
        return c == QLatin1String("Class") ? classRule(typed) : CellVerdict::accept();
    case QuickGrid::ReportingFields:
        return reportingFieldsRule(c, typed);
    }
    return CellVerdict::accept();
}

bool stampsPriceDate(QuickGrid grid, const QString& caption, const QString& typed, const QVariant& old,
                     bool markupPricing)
{
    const QString c = caption.trimmed();
    // Stays false for the reporting-fields and markups grids, which therefore never stamp. In the
    // expanded grid "Price 4" and "Price 10" count but "Price 5" does not.
    bool priceColumn = false;
    if (grid == QuickGrid::Main)
        priceColumn =
            numberedCaption(c, "Price ", 1, 6) || (markupPricing && numberedCaption(c, "Markup ", 1, 6));
    else if (grid == QuickGrid::ExpandedPrices)
        priceColumn = numberedCaption(c, "Price ", 1, 4) || numberedCaption(c, "Price ", 10, 19);
    if (!priceColumn) return false;
    const auto entered = gridNumber(typed);
    if (!entered) return false;
    // An old value that is no amount (empty) differs from any entry.
    const auto before =
        old.typeId() == QMetaType::QString ? gridNumber(old.toString()) : value::toNumber(old);
    // Compares amounts rather than texts: an old "$1.50" and a typed "1.5" are equal, so retyping
    // a price in another form leaves the date alone.
    return !before || *before != *entered;
}

} // namespace kx::items
