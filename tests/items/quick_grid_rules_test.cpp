/*
 * Checks the grid's entry rules as plain functions of typed text, column caption and row values,
 * with no database or window involved. Typed text is first read as a number by gridNumber,
 * checkGridCell then decides whether an entry is accepted, refused or cut, and stampsPriceDate
 * decides whether a change counts as a price change. The tests are tables of cases, and a new rule
 * is covered by adding a row to the matching one.
 */
#include "items/quick_grid_rules.h"

#include <gtest/gtest.h>

namespace kx
{
namespace
{
using items::CellVerdict;
using items::QuickGrid;

// Blanks around the number, thousands commas, an exponent and a dollar sign before or after the
// amount are all taken, and the minus may stand on either side of the sign: "-$5" and "$-5" both
// give -5. Something must remain once the dollar sign is gone, so "$" alone is no number, and
// "x$5" fails because of its letter.
TEST(QuickGridNumber, TakesWhatTheOfficeTypes)
{
    const struct {
        const char* text;
        // Empty means the text is not a number, which keeps it apart from a typed 0.
        std::optional<double> number;
    } cases[] = {{"12", 12},
                 {" 1.5 ", 1.5},
                 {"-3", -3},
                 {"$1,234.50", 1234.5},
                 {"-$5", -5},
                 {"$-5", -5},
                 {"1E3", 1000},
                 {"", std::nullopt},
                 {"  ", std::nullopt},
                 {"$", std::nullopt},
                 {"1.2.3", std::nullopt},
                 {"abc", std::nullopt},
                 {"5$", 5},
                 {"x$5", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(items::gridNumber(QString::fromLatin1(c.text)), c.number) << c.text;
}

// One entry typed into one column, with the row values that some rules look at. The last three
// fields have defaults, so most cases leave them out.
struct RuleCase {
    QuickGrid grid;
    // Includes the trailing blanks some captions carry, as in "Price 2  ", since the rule is
    // chosen by caption.
    const char* caption;
    const char* typed;
    CellVerdict::Kind kind;
    const char* message;
    // The shortened text offered in place of the entry; it is filled only when the verdict is Cut.
    const char* cut = "";
    // The tax level already stored for the item, looked at when Cat is edited. An empty string
    // becomes a null value below.
    const char* storedLevel = "";
    // What the Cat cell shows, looked at when Other Tax Level is edited.
    const char* catCell = "";
};

TEST(QuickGridRules, EachColumnsCheckByItsCaption)
{
    const QString fifty = QString(49, QLatin1Char('d'));
    // Cat and Other Tax Level guard each other: Cat 1 is refused while the stored level is 3 but
    // accepted when it is 0 or null, and level 2 is refused while Cat is 1 but accepted when Cat
    // is 4. Some rules compare text, not value: level "00" is refused although "0" is listed, and
    // Items / Unit takes "00" but refuses " 0 ". Range rules compare the number, so Class accepts
    // 1.5. The same caption can be ruled differently per grid: Class 0 passes only in
    // ReportingFields.
    const RuleCase cases[] = {
        {QuickGrid::Main, "Price 2  ", "", CellVerdict::Refuse, "Non-numeric Entry."},
        {QuickGrid::Main, "Price 6", "abc", CellVerdict::Refuse, "Non-numeric Entry."},
        {QuickGrid::Main, "Net Cost ", "-1", CellVerdict::Refuse, "Negative Entry Not Allowed."},
        {QuickGrid::Main, "MFG Cost ", "0", CellVerdict::Accept, ""},
        {QuickGrid::Main, "Price 3  ", "0", CellVerdict::Accept, ""},
        {QuickGrid::Main, "Class", "0", CellVerdict::Refuse, "Acceptable values: 1 to 999."},
        {QuickGrid::Main, "Class", "1.5", CellVerdict::Accept, ""},
        {QuickGrid::Main, "Class", "1000", CellVerdict::Refuse, "Acceptable values: 1 to 999."},
        {QuickGrid::Main, "Cat", "13", CellVerdict::Refuse, "Acceptable values: 1 to 12."},
        {QuickGrid::Main, "Cat", "1", CellVerdict::Refuse,
         "Other Tax Level must first be set to 'Zero' for Cigarette Items.", "", "3"},
        {QuickGrid::Main, "Cat", "1", CellVerdict::Accept, "", "", "0"},
        {QuickGrid::Main, "Cat", "1", CellVerdict::Accept, "", "", ""},
        {QuickGrid::Main, "Cat", "2", CellVerdict::Accept, "", "", "3"},
        {QuickGrid::Main, "Cigt Invoice Total", "10", CellVerdict::Refuse, "Acceptable values: 0 to 9."},
        {QuickGrid::Main, "Case Count", "0", CellVerdict::Refuse, "Acceptable values: > 0."},
        {QuickGrid::Main, "Special Tax Units", "-0.5", CellVerdict::Refuse, "Acceptable values: >= 0."},
        {QuickGrid::Main, "Case Disc %", "0", CellVerdict::Accept, ""},
        {QuickGrid::Main, "Sales Tax", "s", CellVerdict::Refuse, "Acceptable values: S/A/N"},
        {QuickGrid::Main, "Sales Tax", "S", CellVerdict::Accept, ""},
        {QuickGrid::Main, "Other Tax Level", "00", CellVerdict::Refuse,
         "Not an acceptable 'Other Tax Level' value"},
        {QuickGrid::Main, "Other Tax Level", "0", CellVerdict::Accept, "", "", "", "1"},
        {QuickGrid::Main, "Other Tax Level", "2", CellVerdict::Refuse, "Must be Zero for Cigarette Items.",
         "", "", "1"},
        {QuickGrid::Main, "Other Tax Level", "2", CellVerdict::Accept, "", "", "", "4"},
        {QuickGrid::Main, "Other Tax Level", "9", CellVerdict::Refuse,
         "Not an acceptable 'Other Tax Level' value"},
        {QuickGrid::Main, "Other Tax Level", "x", CellVerdict::Refuse, "Non-numeric Entry."},
        {QuickGrid::Main, "Points", "1234567", CellVerdict::Refuse,
         "Length cannot exceed 6 characters (999999)."},
        {QuickGrid::Main, "Points", "-1", CellVerdict::Refuse, "Acceptable values: >= 0."},
        {QuickGrid::Main, "Points", "12.345", CellVerdict::Accept, ""},
        {QuickGrid::Main, "Size", "123456789", CellVerdict::Cut, "Length cannot exceed 8 characters.",
         "12345678"},
        // A renamed price column has no price rule.
        {QuickGrid::Main, "Markup 2", "-5", CellVerdict::Accept, ""},
        {QuickGrid::Main, "Markup 2", "abc", CellVerdict::Accept, ""},
        {QuickGrid::ExpandedPrices, "Class", "0", CellVerdict::Refuse, "Acceptable values: 1 to 999."},
        {QuickGrid::ExpandedPrices, "Price 12", "abc", CellVerdict::Accept, ""},
        {QuickGrid::Markups, "Class", "0", CellVerdict::Refuse, "Acceptable values: 1 to 999."},
        {QuickGrid::ReportingFields, "Class", "0", CellVerdict::Accept, ""},
        {QuickGrid::ReportingFields, "Items / Unit", " 0 ", CellVerdict::Refuse,
         "Invalid 'Items / Unit'. Zero entry not allowed."},
        {QuickGrid::ReportingFields, "Items / Unit", "00", CellVerdict::Accept, ""},
        {QuickGrid::ReportingFields, "Items / Unit", "1234567", CellVerdict::Refuse,
         "Invalid 'Items / Unit'. Maximum Length = 6"},
        {QuickGrid::ReportingFields, "NACS Unit", " B ", CellVerdict::Accept, ""},
        {QuickGrid::ReportingFields, "NACS Unit", "b", CellVerdict::Refuse, "Invalid NACS Unit (C, B or E)"},
    };
    for (const RuleCase& c : cases) {
        // Holds the stored level, the Cat text and the list of levels that may be entered. Level 9
        // is refused because it is not in this list.
        items::CellRow row{
            QString::fromLatin1(c.storedLevel).isEmpty() ? QVariant() : QVariant(c.storedLevel),
            QString::fromLatin1(c.catCell),
            {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}};
        const CellVerdict v =
            items::checkGridCell(c.grid, QString::fromLatin1(c.caption), QString::fromLatin1(c.typed), row);
        // All three parts are compared, so a refusal that also filled in a cut text would fail.
        EXPECT_EQ(v.kind, c.kind) << c.caption << " / " << c.typed;
        EXPECT_EQ(v.message, QString::fromLatin1(c.message)) << c.caption << " / " << c.typed;
        EXPECT_EQ(v.cutText, QString::fromLatin1(c.cut)) << c.caption << " / " << c.typed;
    }
}

// The length is judged on the text as typed: 49 letters and 3 blanks make 52, over the limit of
// 50, so the verdict is Cut. The text handed back has lost its blanks and is 49 long, although the
// letters alone would have fitted.
TEST(QuickGridRules, ALongDescriptionIsCutAfterItsBlanksGo)
{
    const QString typed = QString(49, QLatin1Char('d')) + QStringLiteral("   ");
    ASSERT_EQ(typed.size(), 52);
    const CellVerdict v = items::checkGridCell(QuickGrid::Main, QStringLiteral("Description"), typed, {});
    EXPECT_EQ(v.kind, CellVerdict::Cut);
    EXPECT_EQ(v.message, QStringLiteral("Length cannot exceed 50 characters."));
    EXPECT_EQ(v.cutText, QString(49, QLatin1Char('d')));
    // Exactly 50 characters is still within the limit.
    EXPECT_EQ(items::checkGridCell(QuickGrid::Main, QStringLiteral("Description"), QString(50, 'x'), {}).kind,
              CellVerdict::Accept);
}

// The old and new amounts are compared as numbers, so typing "2.00" over 2.0 stamps nothing, while
// a first price over a null does.
TEST(QuickGridRules, APriceChangeStampsTheDateOnlyWhenTheAmountDiffers)
{
    const struct {
        QuickGrid grid;
        const char* caption;
        const char* typed;
        // Value before the edit; a null one differs from any amount.
        QVariant old;
        // Tells whether the price columns are showing markups. "Markup 2" stamps only when this is
        // true, and the same entry with false does not.
        bool markup;
        bool stamps;
    } cases[] = {
        {QuickGrid::Main, "Price 3  ", "0", 2.0, false, true},
        {QuickGrid::Main, "Price 3  ", "2.00", 2.0, false, false},
        {QuickGrid::Main, "Price 1", "$2", QVariant(), false, true},
        {QuickGrid::Main, "Base Cost ", "3", 2.0, false, false},
        {QuickGrid::Main, "Markup 2", "-5", 1.0, true, true},
        {QuickGrid::Main, "Markup 2", "abc", 1.0, true, false},
        {QuickGrid::Main, "Markup 2", "-5", 1.0, false, false},
        {QuickGrid::ExpandedPrices, "Price 12", "4", 3.0, false, true},
        {QuickGrid::ExpandedPrices, "Price 5", "4", 3.0, false, false},
        {QuickGrid::ExpandedPrices, "Price 12", "abc", 3.0, false, false},
        {QuickGrid::Markups, "Price 1", "4", 3.0, false, false},
    };
    // Besides the amounts, column and grid matter: Base Cost does not stamp, Price 12 stamps in
    // ExpandedPrices while Price 5 there does not, and Price 1 in Markups does not. Text that is
    // no number, such as "abc", has no amount to compare and stamps nothing.
    for (const auto& c : cases)
        EXPECT_EQ(items::stampsPriceDate(c.grid, QString::fromLatin1(c.caption), QString::fromLatin1(c.typed),
                                         c.old, c.markup),
                  c.stamps)
            << c.caption << " / " << c.typed;
}

} // namespace
} // namespace kx
