/*
 * Builds the adjustment and contract grids, fills them from rows and reads one row back as typed
 * values. Filling stores each row's number under Qt::UserRole in column 0, and reading takes it
 * from there, so a grid must be filled before a row is read or keys are collected. The fill and
 * read functions share fixed column indexes and must change together with the captions. What one
 * side writes as Yes, No or a formatted number, the other parses back, with error 3421 for text
 * that is no number.
 */
#include "pricing/ui/customer_pricing_grids.h"

#include "platform/convert.h"
#include "platform/error.h"
#include "platform/format.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableWidget>

namespace kx::pricing
{

namespace
{
QTableWidgetItem* cell(const QString& text, bool editable)
{
    auto* item = new QTableWidgetItem(text);
    // Clears just the editable bit, so a fixed cell can still be selected with its row.
    if (!editable) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

// flagAt accepts both words, so a flag survives being shown and read back unchanged.
QString yesNo(bool on)
{
    return on ? QStringLiteral("Yes") : QStringLiteral("No");
}

// Marked noreturn because numberAt dereferences its optional right after this call.
[[noreturn]] void conversionError()
{
    throw Error(3421, QStringLiteral("Data type conversion error."));
}

// The cell must hold an item; the fill functions put one in each column. A blank or all-space cell
// counts as 0 and raises no error.
double numberAt(const QTableWidget* grid, int row, int column)
{
    const QString text = grid->item(row, column)->text().trimmed();
    if (text.isEmpty()) return 0;
    // One leading dollar sign is dropped before conversion, so "$4.50" is converted as "4.50".
    const auto n = value::toPlatformNumber(text.startsWith(QLatin1Char('$')) ? text.mid(1) : text);
    if (!n) conversionError();
    return *n;
}

// A yes/no cell: typed as 0 or 1 (or -1), or as Yes and No.
bool flagAt(const QTableWidget* grid, int row, int column)
{
    const QString text = grid->item(row, column)->text().trimmed();
    if (text.compare(QLatin1String("Yes"), Qt::CaseInsensitive) == 0 ||
        text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("No"), Qt::CaseInsensitive) == 0 ||
        text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0 || text.isEmpty())
        return false;
    // Whatever is not one of the words must be a number, and any nonzero number means yes: "-1"
    // gives true, "0" gives false, and other text ends in error 3421.
    return numberAt(grid, row, column) != 0;
}

// A blank cell comes through numberAt as 0; turning the double into a whole number is left to
// toLong.
std::int32_t wholeAt(const QTableWidget* grid, int row, int column)
{
    return value::toLong(numberAt(grid, row, column));
}

// MultiSelection lets each click toggle a row without a modifier key, so several rows can be
// gathered for selectedKeys.
QTableWidget* grid(const QStringList& captions, QWidget* parent)
{
    auto* g = new QTableWidget(0, static_cast<int>(captions.size()), parent);
    g->setObjectName(QStringLiteral("DBGrid1"));
    g->setHorizontalHeaderLabels(captions);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::MultiSelection);
    g->verticalHeader()->setVisible(true);
    return g;
}
} // namespace

QTableWidget* adjustmentGrid(const QStringList& captions, QWidget* parent)
{
    return grid(captions, parent);
}

void fillAdjustmentGrid(QTableWidget* g, const std::vector<AdjustmentGridRow>& rows, bool editable)
{
    // setItem would otherwise emit a change signal for each cell, and a listener could take loaded
    // values for typed ones. The block ends when the function returns.
    const QSignalBlocker quiet(g);
    g->clearContents();
    g->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < g->rowCount(); ++r) {
        const CustPricingRow& v = rows[static_cast<std::size_t>(r)].values;
        auto* key = cell(QString::number(v.Price_Class), false);
        // The number is kept as data beside its text, so reading the row never has to parse column
        // 0.
        key->setData(Qt::UserRole, v.Price_Class);
        g->setItem(r, 0, key);
        g->setItem(r, 1, cell(rows[static_cast<std::size_t>(r)].description, false));
        g->setItem(r, 2, cell(QString::number(v.Price_Level), editable));
        g->setItem(r, 3,
                   cell(value::formatNumber(v.Price_Adjustment, QStringLiteral("General Number")), editable));
        g->setItem(r, 4, cell(yesNo(v.Price_Adj_Pct), editable));
        g->setItem(r, 5, cell(QString::number(v.Retail_Level), editable));
        g->setItem(r, 6,
                   cell(value::formatNumber(v.RetailAmount, QStringLiteral("General Number")), editable));
    }
}

// The description in column 1 is not read back. The first cell that fails to convert throws, so no
// half-read row is returned.
CustPricingRow adjustmentOfRow(const QTableWidget* g, int row)
{
    CustPricingRow v;
    v.Price_Class = g->item(row, 0)->data(Qt::UserRole).toInt();
    v.Price_Level = wholeAt(g, row, 2);
    v.Price_Adjustment = value::toCurrency(numberAt(g, row, 3));
    v.Price_Adj_Pct = flagAt(g, row, 4);
    v.Retail_Level = wholeAt(g, row, 5);
    v.RetailAmount = value::toCurrency(numberAt(g, row, 6));
    return v;
}

// The order of these eight captions fixes the indexes used by fillContractGrid and contractOfRow.
QTableWidget* contractGrid(QWidget* parent)
{
    return grid({QStringLiteral("Number"), QStringLiteral("Description"), QStringLiteral("Vendor Item #"),
                 QStringLiteral("Pack"), QStringLiteral("Price / Pct"), QStringLiteral("Retail  "),
                 QStringLiteral("%   "), QStringLiteral("Code")},
                parent);
}

void fillContractGrid(QTableWidget* g, const std::vector<ContractListRow>& rows, bool editable)
{
    const QSignalBlocker quiet(g);
    g->clearContents();
    g->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < g->rowCount(); ++r) {
        const ContractListRow& row = rows[static_cast<std::size_t>(r)];
        const CustAuthorizedRow& v = row.values;
        auto* key = cell(QString::number(v.Item_Number), false);
        key->setData(Qt::UserRole, v.Item_Number);
        g->setItem(r, 0, key);
        g->setItem(r, 1, cell(row.Description, false));
        g->setItem(r, 2, cell(row.Vendor_ItemNumberAlpha, false));
        g->setItem(r, 3, cell(value::numberText(row.Pack), false));
        // This column holds a price or a percentage, as the flag in column 6 tells, so it gets no
        // currency format; the retail beside it does.
        g->setItem(r, 4, cell(value::formatNumber(v.Item_Price, QStringLiteral("General Number")), editable));
        g->setItem(r, 5, cell(value::formatNumber(v.Item_Retail, QStringLiteral("Currency")), editable));
        g->setItem(r, 6, cell(yesNo(v.Is_Percent), editable));
        g->setItem(r, 7, cell(QString::number(v.Item_UPC), editable));
    }
}

// Columns 1 to 3 are display only and are not read back; the item number comes from the key and
// not from the text.
CustAuthorizedRow contractOfRow(const QTableWidget* g, int row)
{
    CustAuthorizedRow v;
    v.Item_Number = g->item(row, 0)->data(Qt::UserRole).toInt();
    v.Item_Price = numberAt(g, row, 4);
    v.Item_Retail = value::toCurrency(numberAt(g, row, 5));
    v.Is_Percent = flagAt(g, row, 6);
    v.Item_UPC = wholeAt(g, row, 7);
    return v;
}

std::vector<std::int32_t> selectedKeys(const QTableWidget* g)
{
    std::vector<std::int32_t> keys;
    // Gives one index for each fully selected row, so a row yields one key and not one per cell. A
    // row without an item in column 0 is skipped.
    for (const QModelIndex& i : g->selectionModel()->selectedRows())
        if (const QTableWidgetItem* key = g->item(i.row(), 0))
            keys.push_back(key->data(Qt::UserRole).toInt());
    return keys;
}

} // namespace kx::pricing
