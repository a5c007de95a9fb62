/*
 * Defines the columns of the PO line grid, builds the query that fills it, and checks and stores
 * an edited cell. Everything is keyed by column index: the table gives an index its caption and
 * field, while the switches say when it may be edited and whether it takes a number. A stored cell
 * updates PO_Detail directly, so the extensions change only when the query is run again.
 */
#include "purchasing/po_grid.h"

#include "purchasing/po_receive.h"

#include "common/import_checks.h"
#include "platform/convert.h"
#include "platform/interaction.h"

#include <array>
#include <cmath>

namespace kx::purchasing
{

namespace
{
struct Column {
    const char* caption;
    const char* field;
};
// Position is the column number used by the switches and by storeGridCell, so inserting or moving
// an entry means renumbering them. Expr1 and Expr2 are computed by the query in setPODetail and
// are not fields that can be updated.
const std::array<Column, poGridColumnCount> columns = {{{"Line", "Line_Number"},
                                                        {"Item Number", "Item_Number"},
                                                        {"Vendor Item #", "Vendor_ItemNumberAlpha"},
                                                        {"Size", "Size"},
                                                        {"Description Ext", "Description50"},
                                                        {"Description", "Description"},
                                                        {"Case", "Pack"},
                                                        {"Ordered", "Quantity_Ordered"},
                                                        {"", "Delivery_Code"},
                                                        {"Recd", "Recd"},
                                                        {"Damage", "Recd_Damaged"},
                                                        {"Short", "Recd_Short"},
                                                        {"Cost", "Cost"},
                                                        {"Prepaid Tax", "PrePaid_Taxes"},
                                                        {"Price", "Price"},
                                                        {"Extension", "Expr1"},
                                                        {"Extension", "Expr2"},
                                                        {"B/O", "Backorder"},
                                                        {"GL", "GL_Special"},
                                                        {"Case Weight", "CaseWeight"}}};
} // namespace

QString gridCaption(int column)
{
    // The index is not range-checked, so column must lie between 0 and poGridColumnCount - 1; the
    // same holds for gridField.
    return QString::fromLatin1(columns[std::size_t(column)].caption);
}
QString gridField(int column)
{
    return QString::fromLatin1(columns[std::size_t(column)].field);
}

PODetailQuery setPODetail(const POScreenState& state)
{
    // Both extensions are quantity times unit cost with prepaid tax, times pack. Ordered 10,
    // received 8, cost 2.50, tax 0.50 and pack 12 give 360 and 288. COALESCE makes a missing tax
    // count as 0; without it the NULL would blank both extensions.
    QString sql = QStringLiteral("SELECT PO_Detail.*, "
                                 "Quantity_Ordered * (Cost + COALESCE(PrePaid_Taxes, 0)) * Pack AS Expr1, "
                                 "Recd * (Cost + COALESCE(PrePaid_Taxes, 0)) * Pack AS Expr2 "
                                 "FROM PO_Detail WHERE PO_Number = :po");
    // The view choice filters only in confirmation mode: 2 keeps lines received exactly as
    // ordered, 3 those that differ, and other values show all lines.
    if (state.PO_CONFIRMATION_MODE && state.viewChoice == 2)
        sql += QStringLiteral(" AND Recd = Quantity_Ordered");
    if (state.PO_CONFIRMATION_MODE && state.viewChoice == 3)
        sql += QStringLiteral(" AND Recd <> Quantity_Ordered");
    // Line_Number ends every ordering, so lines with the same vendor item number keep a stable
    // sequence.
    if (state.sortChoice == 2)
        sql += QStringLiteral(" ORDER BY Vendor_ItemNumberAlpha, Line_Number");
    else if (state.sortChoice == 3)
        sql += QStringLiteral(" ORDER BY Price_Class, Vendor_ItemNumberAlpha, Line_Number");
    else
        sql += QStringLiteral(" ORDER BY Line_Number");
    return {sql, {{QStringLiteral(":po"), qlonglong(state.currentOrder)}}};
}

std::vector<db::Row> poGridLines(db::Database& main, const POScreenState& state)
{
    const PODetailQuery q = setPODetail(state);
    return main.rows(q.sql, q.params);
}

bool columnFree(GridLock lock, int column)
{
    // Tested first because it overrides the columns below that are otherwise free under any lock.
    if (lock == GridLock::Cleared) return false;
    switch (column) {
    case 6:
    case 12:
    case 13:
    case 19:
        return true;
    // Ordered and received quantities exclude each other: the ordered one opens only while the PO
    // is Entered, the received, damaged, short and backorder columns only once it is Released.
    case 7:
        return lock == GridLock::Entered;
    case 9:
    case 10:
    case 11:
    case 17:
        return lock == GridLock::Released;
    default:
        return false;
    }
}

// These are the columns columnFree can open, less 17, the backorder flag, which takes yes or no.
bool numericColumn(int column)
{
    switch (column) {
    case 6:
    case 7:
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
    case 19:
        return true;
    default:
        return false;
    }
}

// Returns false, after telling the user, when the entry is refused, and nothing is written then.
// The lock is not looked at here; columnFree answers that separately.
bool storeGridCell(Interaction& ui, db::Database& main, long po, long line, int column, const QString& text)
{
    QVariant v = text;
    if (numericColumn(column)) {
        const auto n = value::toNumber(text);
        if (!n) {
            ui.message(QStringLiteral("Non-numeric Entry."), QStringLiteral("Invalid Entry"));
            return false;
        }
        // An order line's limits: quantities ordered and received, and the cost.
        const bool quantity = column == 7 || (column >= 9 && column <= 11);
        // Limits apply to the size regardless of sign, so a negative quantity passes if it is
        // small enough. Pack, prepaid tax and case weight are checked only for being numbers.
        if ((quantity && std::fabs(*n) > common::kLargestLineQuantity) ||
            (column == 12 && std::fabs(*n) > common::kLargestLinePrice)) {
            ui.message(quantity ? common::lineQuantityTooLarge() : costTooLarge(),
                       QStringLiteral("Invalid Entry"));
            return false;
        }
        v = *n;
    } else if (column == 17) {
        // Backorder is stored as -1 or 0. " Yes " and "1" give -1; any other text, an empty one
        // included, gives 0 without a message.
        const QString t = text.trimmed().toLower();
        v = (t == QLatin1String("yes") || t == QLatin1String("true") || t == QLatin1String("-1") ||
             t == QLatin1String("1"))
                ? -1
                : 0;
    }
    // PO number and line number together pick the row, and only the edited field is written.
    main.update(QStringLiteral("PO_Detail"),
                db::Row{{QStringLiteral("PO_Number"), qlonglong(po)},
                        {QStringLiteral("Line_Number"), qlonglong(line)}},
                db::Row{{gridField(column), v}});
    return true;
}

} // namespace kx::purchasing
