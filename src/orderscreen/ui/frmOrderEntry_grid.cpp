// The order screen's line grid: its columns, the lines shown in the view and order chosen, and a
// price typed into a cell.

#include "orderscreen/ui/frmOrderEntry.h"

#include "admin/ui/signonConfirm.h"
#include "common/ui/alphaPrompt.h"
#include "common/ui/myMsgBox.h"
#include "common/ui/warningScreen.h"
#include "common/ui/window_registry.h"
#include "counter/counter_checkout.h"
#include "counter/running_total.h"
#include "customers/ui/custInfo.h"
#include "customers/ui/customer_file_hold.h"
#include "einvoice/einvoice_file.h"
#include "invoicing/invoice_print.h"
#include "orders/line/credit_lines.h"
#include "orders/line/discount_lines.h"
#include "orders/item_entry.h"
#include "orders/line/line_tax_stage.h"
#include "orders/new_order_rules.h"
#include "orders/new_order_screen.h"
#include "orders/order_balance.h"
#include "orders/order_pricing.h"
#include "orders/order_screen_flow.h"
#include "orders/receivable_guard.h"
#include "orderscreen/line_warnings.h"
#include "orderscreen/order_screen_menu.h"
#include "orderscreen/ui/OrderRecall.h"
#include "orderscreen/ui/batch_commands.h"
#include "orderscreen/ui/counter_windows.h"
#include "orderscreen/ui/import_commands.h"
#include "orderscreen/ui/input_area.h"
#include "orderscreen/ui/invoice_windows.h"
#include "orderscreen/ui/line_commands.h"
#include "orderscreen/ui/order_dialogs.h"
#include "orderscreen/ui/picking_commands.h"
#include "orderscreen/ui/quick_entry_commands.h"
#include "orderscreen/ui/report_commands.h"
#include "platform/convert.h"
#include "platform/format.h"
#include "platform/ui/escape_key.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"
#include "pricing/customer_pricing.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace kx::orderscreen
{

using namespace kx::counter;
using namespace kx::customers;
using namespace kx::einvoice;
using namespace kx::invoicing;
using namespace kx::orders;
using namespace kx::pricing;
using namespace kx::receivables;
using namespace kx::taxes;

namespace
{

// The line grid's columns, in order.
const char* const kColumns[] = {"Line",        "Item Number",
                                "Size",        "Description Ext",
                                "Description", "Ordered",
                                "Shipped",     "CD",
                                "Price",       "Tax",
                                "Price",       "Tax",
                                "Tax",         "SalesTax",
                                "Total Price", "Extension",
                                "Off",         "Dep",
                                "Prepaid",     "Other",
                                "Points",      "CR Return/Stock",
                                "Confirmed"};

// The fields behind the grid's columns, and the columns shown as money and as yes/no.
const char* const kFields[] = {"Line_Number",
                               "Item_Number",
                               "Size",
                               "Description50",
                               "Description",
                               "Quantity_Ordered",
                               "Quantity_Shipped",
                               "Delivery_Code",
                               "Price",
                               "Sales_Tax",
                               "PriceNoTax",
                               "otherTaxes",
                               "Sales_Tax",
                               "Taxable",
                               "Price",
                               "Expr1",
                               "OffInvoice_Amount",
                               "DepositAmount",
                               "Cig_PrepaidTax",
                               "Other_Charge",
                               "Points",
                               "Credit_ReturnToStock",
                               "Confirmed"};
// These numbers are zero-based positions in kFields, so the lists, kFields and kColumns have to
// change together: the model is sized from kColumns while refreshDetail walks kFields. A field
// inserted at position 5, for instance, moves Price from 8 to 9, and the entries of both lists and
// kPriceColumn have to go up by one with it.
constexpr int kMoneyColumns[] = {8, 9, 10, 11, 12, 14, 15, 16, 17, 18, 19};
constexpr int kYesNoColumns[] = {13, 21, 22};
// Two columns are headed "Price", 8 and 10. Column 8 is the one refreshDetail can make editable
// and storeGridCell writes to the order line; column 10 shows PriceNoTax.
constexpr int kPriceColumn = 8;

// Picks the format by column position, not by the value's type: column 8 is shown as Currency,
// column 13 as Yes/No, and column 5 falls through to plain text. storeGridCell uses it too, so a
// price just typed looks like a loaded one.
QString cellText(const QVariant& v, int column)
{
    // Null is handled before the formats, so a missing amount shows as a blank cell and not as a
    // formatted value.
    if (v.isNull()) return {};
    for (int c : kMoneyColumns)
        if (c == column) return value::formatNumber(v, QStringLiteral("Currency"));
    for (int c : kYesNoColumns)
        if (c == column) return value::formatNumber(v, QStringLiteral("Yes/No"));
    return value::toText(v);
}

// The grid's cell editing goes through the screen: an edit starting marks the order, a typed value is
// checked before it is stored.
class LineGridDelegate : public QStyledItemDelegate
{
public:
    explicit LineGridDelegate(frmOrderEntry* screen) : QStyledItemDelegate(screen), m_screen(screen) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        // Runs before the editor exists, so the screen hears of the edit even when the user then
        // leaves the cell without changing it.
        m_screen->gridEditStarting();
        return QStyledItemDelegate::createEditor(parent, option, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        // The model argument goes unused because storeGridCell writes the cell itself, after its
        // checks; a refused price therefore leaves the old text standing. An editor that is not a
        // line edit stores nothing.
        if (auto* box = qobject_cast<QLineEdit*>(editor))
            m_screen->storeGridCell(index.row(), index.column(), box->text());
    }

private:
    frmOrderEntry* m_screen;
};

} // namespace

// Creates the headings, the model and the view, but no rows; those come from refreshDetail. The
// view does not take ownership of its model or delegate, so each gets the screen as parent and
// lives as long as it does.
void frmOrderEntry::buildLineGrid(QVBoxLayout& outer)
{
    auto* headings = new QHBoxLayout;
    const char* const headingTexts[] = {"Line", "Number", "Size", "Description", "Ordered", "Shipped",
                                        "Code", "Price",  "Tax",  "Extension",   "Sales"};
    // The count 11 has to match headingTexts and fit within Label6. These labels are a separate
    // row above the grid, apart from the 23 headers of the model.
    for (int i = 0; i < 11; ++i) {
        Label6[static_cast<std::size_t>(i)] =
            label(this, QStringLiteral("Label6_%1").arg(i), QString::fromLatin1(headingTexts[i]));
        headings->addWidget(Label6[static_cast<std::size_t>(i)]);
    }
    outer.addLayout(headings);
    Data2 = named(new QStandardItemModel(0, static_cast<int>(std::size(kColumns)), this), "Data2");
    for (int c = 0; c < Data2->columnCount(); ++c)
        Data2->setHeaderData(c, Qt::Horizontal, QString::fromLatin1(kColumns[c]));
    DBGrid1 = named(new QTableView(this), "DBGrid1");
    DBGrid1->setModel(Data2);
    // With no edit triggers, a click or key press opens no editor, even on a cell that
    // refreshDetail has marked editable.
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setItemDelegate(new LineGridDelegate(this));
    DBGrid1->verticalHeader()->hide();
    outer.addWidget(DBGrid1, 1);
}

void frmOrderEntry::setOrderDetail()
{
    // The orders:: qualifier is needed: inside this member the plain name would find the member
    // itself, not the free function. The view and sort are read from the context, so callers set
    // them there first.
    orders::setOrderDetail(m_context, m_session.settings, m_context.display.view,
                           m_context.display.sortByLine);
}

// Rebuilds the rows from the main database for the order in the context. It changes neither view
// nor sort, which is why chooseView and chooseSort call setOrderDetail before it.
void frmOrderEntry::refreshDetail()
{
    // The old rows go before the read, so a read that throws leaves an empty grid and not lines
    // belonging to the former view.
    Data2->removeRows(0, Data2->rowCount());
    const std::vector<db::Row> lines = orders::refreshDetail(m_session.mainDb(), m_context);
    for (const db::Row& line : lines) {
        QList<QStandardItem*> cells;
        for (int c = 0; c < static_cast<int>(std::size(kFields)); ++c) {
            const QString field = QString::fromLatin1(kFields[c]);
            // A field that the row does not carry gives a blank cell, so the column positions stay
            // aligned whatever the query returned.
            auto* cell = new QStandardItem(line.contains(field) ? cellText(line.value(field), c) : QString());
            // Editability is fixed when the row is made; a change of gridPricesOnly reaches the
            // cells at the next refreshDetail.
            cell->setEditable(m_layout.gridPricesOnly && c == kPriceColumn);
            cells << cell;
        }
        // Column 0 also keeps the raw line number under UserRole. storeGridCell reads it from
        // there to know which order line to update, so it does not depend on the displayed text or
        // the row's position.
        cells[0]->setData(line.value(QStringLiteral("Line_Number")), Qt::UserRole);
        Data2->appendRow(cells);
    }
}

// The view is stored first because setOrderDetail reads it from the context. applyLayout stands
// outside the trapped block and follows once trapErrors has returned.
void frmOrderEntry::chooseView(LineView view)
{
    m_context.display.view = view;
    trapErrors(m_session.interaction(), [this] {
        setOrderDetail();
        refreshDetail();
    });
    applyLayout();
}

// Works like chooseView, for the sort: the flag goes into the context, then the detail is set up
// and read again in that order.
void frmOrderEntry::chooseSort(bool byLine)
{
    m_context.display.sortByLine = byLine;
    trapErrors(m_session.interaction(), [this] {
        setOrderDetail();
        refreshDetail();
    });
    applyLayout();
}

void frmOrderEntry::gridEditStarting()
{
    // In mode 2 merely opening an editor counts as a change to the invoice. In other modes the
    // mark waits until storeGridCell has accepted a price.
    if (m_session.settings.invoiceChangeMode == 2) m_context.order.invoiceChanges = true;
}

// Returns false when nothing was stored: no such cell, a price refused by gridPrice, or a failed
// database write. In these cases the cell keeps its old text.
bool frmOrderEntry::storeGridCell(int row, int column, const QString& typed)
{
    QStandardItem* cell = Data2->item(row, column);
    if (!cell) return false;
    // The test goes by header text, so columns 8 and 10 pass as prices while column 14, "Total
    // Price", does not. Other columns just take the typed text, without a database write or a
    // change mark.
    if (Data2->headerData(column, Qt::Horizontal).toString() != QLatin1String("Price")) {
        cell->setText(typed);
        return true;
    }
    const auto price = gridPrice(m_session.interaction(), typed);
    if (!price) return false;
    bool stored = true;
    // Only column 8 is written to the order; for column 10 stored stays true and the accepted
    // price goes to the cell alone.
    if (column == kPriceColumn)
        stored = trapErrors(m_session.interaction(), [&] {
            storeLinePrice(m_session.mainDb(), m_context.order.currentOrder,
                           value::toLong(Data2->item(row, 0)->data(Qt::UserRole), 0), *price);
        });
    if (!stored) return false;
    // The cell and the change mark follow the database write, so the grid does not show a price
    // that failed to store. The text comes from the accepted price, not from what was typed.
    cell->setText(cellText(price->toVariant(), column));
    m_context.order.invoiceChanges = true;
    return true;
}

} // namespace kx::orderscreen
