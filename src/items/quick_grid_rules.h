#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

// The checks a quick maintenance grid makes when a cell is committed. They go by the column's
// caption, not its field, so a column renamed on screen ("Markup 1" for "Price 1") leaves its rules
// behind, and other code that addresses columns by position relies on the grids' fixed column order.
namespace kx::items
{

// The four item grids that share these rules; each carries its own set.
enum class QuickGrid { Main, ExpandedPrices, ReportingFields, Markups };

// A number as the office types it: blanks around, a sign, one decimal point, thousands separators
// and a dollar sign are allowed ("$1,234.50", " -3 "); an empty text is no number.
std::optional<double> gridNumber(const QString& text);

// What a check reads of the row besides the typed text.
struct CellRow {
    QVariant storedOtherTaxLevel; // I_Field02 as stored; empty counts as 0
    QString catCell;              // the row's "Cat" cell as it reads now
    QStringList otherTaxLevels;   // "0" and every defined level, read when the grid opened
};

struct CellVerdict {
    enum Kind { Accept, Refuse, Cut };
    Kind kind = Accept;
    QString message; // Refuse and Cut: what the user is told, titled "Invalid Entry"
    QString cutText; // Cut: what the cell takes instead of the typed text

    static CellVerdict accept() { return {}; }
    static CellVerdict refuse(const QString& m) { return {Refuse, m, {}}; }
};

// The rule of a column for a typed text. The caption is compared with its surrounding blanks
// removed; a caption without a rule accepts anything (the row's save refuses what the field cannot
// hold).
CellVerdict checkGridCell(QuickGrid grid, const QString& caption, const QString& typed, const CellRow& row);

// Whether an accepted entry stamps the item's last price change: a numeric entry in a price column
// (a markup column while markup pricing is on) that differs, as an amount, from the old value.
bool stampsPriceDate(QuickGrid grid, const QString& caption, const QString& typed, const QVariant& old,
                     bool markupPricing);

} // namespace kx::items
