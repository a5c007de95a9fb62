/*
 * Shows all that is known of one item's sales, stock, receipts and purchase orders in a read-only
 * window of four tabs. The constructor first creates every widget, then loads the whole inquiry in
 * one call and spreads it over the tabs. Short summaries go into table widgets cell by cell, while
 * the lists that can grow long go through a model that formats on demand. Nothing is loaded again
 * afterwards, so the window shows the item as it stood on opening.
 */
#include "stock/ui/InvInquiry.h"

#include "platform/convert.h"
#include "platform/format.h"
#include "platform/ui/named.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kx::stock
{

namespace
{
// Starts with no rows and one column per caption; setCells adds the rows. A table that is never
// filled therefore shows only its headings.
QTableWidget* grid(QWidget* parent, const char* name, const QStringList& captions)
{
    auto* g = named(new QTableWidget(0, int(captions.size()), parent), name);
    g->setHorizontalHeaderLabels(captions);
    g->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    return g;
}

// The rows of a source as the grid shows them, each cell formatted only when it is drawn: an item with
// thousands of movements opens as fast as one with a few.
class RowsModel : public QAbstractTableModel
{
public:
    // Keeps a reference to the column list, not a copy, so the list passed in must outlive the
    // model.
    RowsModel(const std::vector<InquiryColumn>& columns, QObject* parent)
        : QAbstractTableModel(parent), m_columns(columns)
    {
    }
    // The rows are taken by value and moved in, which spares a copy of a long list. The swap has
    // to sit between the begin and end calls, so that attached views drop their old indexes and
    // read the new row count.
    void setRows(std::vector<db::Row> rows)
    {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }
    int rowCount(const QModelIndex& parent = {}) const override
    {
        // A table has no rows beneath its cells, so a valid parent must give 0; the same holds for
        // columns.
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_columns.size());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // Every role but the display text gets an empty value, which leaves fonts, colours and
        // alignment to the view.
        if (role != Qt::DisplayRole || !index.isValid()) return {};
        const db::Row& row = m_rows[std::size_t(index.row())];
        const InquiryColumn& col = m_columns[std::size_t(index.column())];
        // A field the row lacks becomes an empty value and takes the same path as one that is
        // present. A column without a format is shown as plain text.
        const QVariant v = row.contains(col.field) ? row.value(col.field) : QVariant();
        return col.format.isEmpty() ? value::toText(v) : value::formatValue(v, col.format);
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        // Only the column headings have text; rowsGrid hides the vertical header.
        if (role != Qt::DisplayRole || o != Qt::Horizontal) return {};
        return m_columns[std::size_t(section)].caption;
    }

private:
    const std::vector<InquiryColumn>& m_columns;
    std::vector<db::Row> m_rows;
};

QTableView* rowsGrid(QWidget* parent, const char* name, const std::vector<InquiryColumn>& columns)
{
    auto* g = named(new QTableView(parent), name);
    // A view doesn't take ownership of its model, so the view is made the model's parent and
    // deletes it along with itself.
    g->setModel(new RowsModel(columns, g));
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    return g;
}

// The cast isn't checked at run time: g must be a view made by rowsGrid, whose model is a
// RowsModel.
void fill(QTableView* g, std::vector<db::Row> rows)
{
    static_cast<RowsModel*>(g->model())->setRows(std::move(rows));
}

void setCells(QTableWidget* g, int row, const QStringList& texts)
{
    // Grows the table only when the row is missing: writing row 0 of an empty table sets the count
    // to 1, and writing it again replaces the cells. The table owns the items it is given.
    if (g->rowCount() <= row) g->setRowCount(row + 1);
    for (int c = 0; c < int(texts.size()); ++c)
        g->setItem(row, c, new QTableWidgetItem(texts[c]));
}

QString money(double v)
{
    return value::formatNumber(v, QStringLiteral("Currency"));
}

QLabel* label(QWidget* parent, const char* name, const QString& text = {})
{
    return named(new QLabel(text, parent), name);
}

// Works on a copy of the label's font, so its family and size stay as they were.
void setBold(QLabel* l, bool bold)
{
    QFont f = l->font();
    f.setBold(bold);
    l->setFont(f);
}
} // namespace

InvInquiry::InvInquiry(Session& session, Input input, QWidget* parent)
    : QDialog(parent), m_session(session), m_input(std::move(input))
{
    setObjectName(QStringLiteral("InvInquiry"));
    setWindowTitle(QStringLiteral("Inventory Inquiry for ") + m_input.inquiryDescription);
    // Comes before showInquiry, which writes to the widgets created here. From this point the text
    // must be read from m_input, since input has been moved from.
    build();
    showInquiry(loadItemInquiry(session.mainDb(), m_input.inquiryItemNumber));
    // Tab 0 is Sales History, the first one added in build().
    SSTab1->setCurrentIndex(0);
}

// Creates the tabs in the order in which they appear. Labels and tables that depend on the item
// stay empty here and are filled by showInquiry.
void InvInquiry::build()
{
    auto* top = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    top->setMenuBar(bar);
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    mnuReturn = named(file->addAction(QStringLiteral("&Return to Inventory Screen")), "mnuReturn");
    connect(mnuReturn, &QAction::triggered, this, &QDialog::accept);

    SSTab1 = named(new QTabWidget(this), "SSTab1");
    top->addWidget(SSTab1);
    const QString& desc = m_input.inquiryDescription;

    // Sales history.
    auto* sales = new QWidget(SSTab1);
    auto* sl = new QGridLayout(sales);
    lblSalesHeading =
        label(sales, "lblSalesHeading", QStringLiteral("12-Week Unit Sales Summary for:  ") + desc);
    // The numbers after the widget are row, column, row span and column span: 0, 0, 1, 4 puts the
    // heading across all four columns of the top row.
    sl->addWidget(lblSalesHeading, 0, 0, 1, 4);
    // Both tables share one set of captions. showInquiry writes twelve cells into row 0 of each,
    // so weekCaptions() has to supply twelve for every week to have a column.
    grdWeeks = grid(sales, "grdWeeks", weekCaptions());
    grdUnitWeeks = grid(sales, "grdUnitWeeks", weekCaptions());
    sl->addWidget(grdWeeks, 1, 0, 1, 4);
    sl->addWidget(grdUnitWeeks, 2, 0, 1, 4);
    sl->addWidget(new QLabel(QStringLiteral("Month-to-Date Profitability Analysis"), sales), 3, 0, 1, 4);
    grdMonth = grid(sales, "grdMonth",
                    {QStringLiteral("Sales Month-to-Date"), QStringLiteral("Cost Month-to-Date"),
                     QStringLiteral("Profit Month-to-Date"), QStringLiteral("Profit % Month-to-Date")});
    sl->addWidget(grdMonth, 4, 0, 1, 4);
    sl->addWidget(new QLabel(QStringLiteral("Year-to-Date Profitability Analysis"), sales), 5, 0, 1, 4);
    grdYear = grid(sales, "grdYear",
                   {QStringLiteral("Sales Year-to-Date"), QStringLiteral("Cost Year-to-Date"),
                    QStringLiteral("Profit Year-to-Date"), QStringLiteral("Profit % Year-to-Date")});
    sl->addWidget(grdYear, 6, 0, 1, 4);
    sl->addWidget(new QLabel(QStringLiteral("Broken Units Sold:"), sales), 7, 0);
    sl->addWidget(new QLabel(QStringLiteral("WTD"), sales), 7, 1);
    sl->addWidget(new QLabel(QStringLiteral("MTD"), sales), 7, 2);
    sl->addWidget(new QLabel(QStringLiteral("YTD"), sales), 7, 3);
    lblBrokenWtd = label(sales, "lblBrokenWtd");
    lblBrokenMtd = label(sales, "lblBrokenMtd");
    lblBrokenYtd = label(sales, "lblBrokenYtd");
    sl->addWidget(lblBrokenWtd, 8, 1);
    sl->addWidget(lblBrokenMtd, 8, 2);
    sl->addWidget(lblBrokenYtd, 8, 3);
    lblYearLine = label(sales, "lblYearLine");
    sl->addWidget(lblYearLine, 9, 0, 1, 4);
    SSTab1->addTab(sales, QStringLiteral("Sales History"));

    // Inventory summary.
    auto* summary = new QWidget(SSTab1);
    auto* ml = new QGridLayout(summary);
    lblSummaryHeading =
        label(summary, "lblSummaryHeading", QStringLiteral("Inventory Summary for:   ") + desc);
    ml->addWidget(lblSummaryHeading, 0, 0, 1, 4);
    // Has no text yet, because the wording depends on the two-location setting; the same goes for
    // lblBrokenRow and lblBrokenLine.
    lblOnHandHead = label(summary, "lblOnHandHead");
    ml->addWidget(lblOnHandHead, 1, 1);
    ml->addWidget(new QLabel(QStringLiteral("Pending"), summary), 1, 2);
    ml->addWidget(new QLabel(QStringLiteral("Available"), summary), 1, 3);
    lblOnHand = label(summary, "lblOnHand");
    lblPending = label(summary, "lblPending");
    lblAvailable = label(summary, "lblAvailable");
    ml->addWidget(lblOnHand, 2, 1);
    ml->addWidget(lblPending, 2, 2);
    ml->addWidget(lblAvailable, 2, 3);
    lblBrokenRow = label(summary, "lblBrokenRow");
    lblBrokenOnHand = label(summary, "lblBrokenOnHand");
    lblBrokenPending = label(summary, "lblBrokenPending");
    lblBrokenAvailable = label(summary, "lblBrokenAvailable");
    ml->addWidget(lblBrokenRow, 3, 0);
    ml->addWidget(lblBrokenOnHand, 3, 1);
    ml->addWidget(lblBrokenPending, 3, 2);
    ml->addWidget(lblBrokenAvailable, 3, 3);
    ml->addWidget(new QLabel(QStringLiteral("End-Of-Quarter On Hand:"), summary), 4, 0);
    lblQuarterly = label(summary, "lblQuarterly");
    ml->addWidget(lblQuarterly, 4, 1);
    ml->addWidget(new QLabel(QStringLiteral("Counted Quantity:"), summary), 5, 0);
    lblCounted = label(summary, "lblCounted");
    ml->addWidget(lblCounted, 5, 1);
    ml->addWidget(new QLabel(QStringLiteral("Unsaleable On Hand:"), summary), 6, 0);
    lblUnsaleable = label(summary, "lblUnsaleable");
    ml->addWidget(lblUnsaleable, 6, 1);
    lblBrokenLine = label(summary, "lblBrokenLine");
    lblBrokenLineValue = label(summary, "lblBrokenLineValue");
    ml->addWidget(lblBrokenLine, 7, 0);
    ml->addWidget(lblBrokenLineValue, 7, 1);
    ml->addWidget(new QLabel(QStringLiteral("Pending total does not include quantities for credits that are "
                                            "not being returned to stock."),
                             summary),
                  8, 0, 1, 4);
    ml->addWidget(new QLabel(QStringLiteral("Detail of All Pending Orders"), summary), 9, 0, 1, 4);
    // Headings, field names and formats come from the column list, so a change of columns is made
    // there and not in this window.
    grdOrders = rowsGrid(summary, "grdOrders", pendingLineColumns());
    ml->addWidget(grdOrders, 10, 0, 1, 4);
    SSTab1->addTab(summary, QStringLiteral("Inventory Summary"));

    // Receiving history.
    auto* receiving = new QWidget(SSTab1);
    auto* rl = new QVBoxLayout(receiving);
    lblReceivingHeading =
        label(receiving, "lblReceivingHeading", QStringLiteral("Receiving History for:   ") + desc);
    rl->addWidget(lblReceivingHeading);
    rl->addWidget(new QLabel(QStringLiteral("RECEIVED"), receiving));
    grdReceiving = rowsGrid(receiving, "grdReceiving", receivingColumns());
    rl->addWidget(grdReceiving);
    SSTab1->addTab(receiving, QStringLiteral("Receiving History"));

    // Open purchase orders.
    auto* onOrder = new QWidget(SSTab1);
    auto* ol = new QVBoxLayout(onOrder);
    ol->addWidget(new QLabel(QStringLiteral("Detail of All Pending Purchase Orders"), onOrder));
    grdPurchaseOrders = rowsGrid(onOrder, "grdPurchaseOrders", purchaseOrderColumns());
    ol->addWidget(grdPurchaseOrders);
    SSTab1->addTab(onOrder, QStringLiteral("On Order"));

    // Placed below the tab widget and not on a page, so it stays in view whichever tab is open.
    cmdReturn = named(new QPushButton(QStringLiteral("Return"), this), "cmdReturn");
    connect(cmdReturn, &QPushButton::clicked, this, &QDialog::accept);
    top->addWidget(cmdReturn, 0, Qt::AlignRight);
    resize(900, 560);
}

// Takes the inquiry by value so that its row lists can be moved into the grids at the end without
// copying.
void InvInquiry::showInquiry(ItemInquiry q)
{
    // Without a history record every figure reads as 0, so the weekly and broken-unit figures show
    // zeros instead of staying blank.
    const auto history = [&](const QString& f) {
        return q.history ? value::toDouble(q.history->value(f)) : 0.0;
    };
    QStringList weeks, unitWeeks;
    for (int i = 1; i <= 12; ++i) {
        // Pads the week to two digits to match the field names: 1 gives "01" and so Week01 and
        // Units_Week01, while 12 stays "12".
        const QString n = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        weeks << money(history(QStringLiteral("Week") + n));
        unitWeeks << value::numberText(history(QStringLiteral("Units_Week") + n));
    }
    setCells(grdWeeks, 0, weeks);
    setCells(grdUnitWeeks, 0, unitWeeks);
    const auto profit = [](QTableWidget* g, const std::optional<Profitability>& p) {
        // With no figures for the period the table is left without a row, which sets "nothing
        // known" apart from a row of zeros.
        if (!p) return;
        setCells(g, 0,
                 {money(p->sales), money(p->cost), money(p->profit),
                  value::formatNumber(p->percent, QStringLiteral("0%"))});
    };
    profit(grdMonth, q.month);
    profit(grdYear, q.year);
    lblBrokenWtd->setText(value::numberText(history(QStringLiteral("Broken_Units_WTD"))));
    lblBrokenMtd->setText(value::numberText(history(QStringLiteral("Broken_Units_MTD"))));
    lblBrokenYtd->setText(value::numberText(history(QStringLiteral("Broken_Units_YTD"))));
    lblYearLine->setText(
        yearLine(history(QStringLiteral("Units_YTD")), history(QStringLiteral("Broken_Units_YTD"))));

    // One setting picks the whole set of wording, so the captions, the visibility of the extra
    // line and the bold type change together.
    const SummaryCaptions captions = summaryCaptions(m_session.settings.twoLocationInventory);
    lblOnHandHead->setText(captions.onHand);
    lblBrokenRow->setText(captions.brokenRow);
    lblBrokenLine->setText(captions.brokenLine);
    lblBrokenLine->setVisible(captions.brokenLineShown);
    // Shown or hidden along with its caption, so the number never stands alone.
    lblBrokenLineValue->setVisible(captions.brokenLineShown);
    for (QLabel* l : {lblBrokenLine, lblBrokenRow, lblBrokenOnHand})
        setBold(l, captions.bold);
    lblOnHand->setText(value::numberText(q.onHand));
    lblPending->setText(value::numberText(q.pending.fullUnits));
    // On hand less what pending orders hold: 40 on hand with 12 pending leaves 28. The result
    // isn't held at zero, so 40 with 50 pending comes out as -10. The broken units below follow
    // the same rule.
    lblAvailable->setText(value::numberText(q.onHand - q.pending.fullUnits));
    lblBrokenOnHand->setText(value::numberText(q.unitsOnHand));
    lblBrokenPending->setText(value::numberText(q.pending.brokenUnits));
    lblBrokenAvailable->setText(value::numberText(q.unitsOnHand - q.pending.brokenUnits));
    // The same figure as lblBrokenOnHand, repeated on the separate line that only some captions
    // show.
    lblBrokenLineValue->setText(value::numberText(q.unitsOnHand));
    lblQuarterly->setText(value::numberText(q.quarterly));
    lblCounted->setText(value::numberText(q.counted));
    // Both unsaleable figures share one label, split by a slash: 2 and 5 appear as "2 / 5".
    lblUnsaleable->setText(value::numberText(q.unsaleable) + QStringLiteral(" / ") +
                           value::numberText(q.unsaleableUnits));
    // The moves empty the three lists in q, so they come last, after everything else has been read
    // from it.
    fill(grdOrders, std::move(q.orderLines));
    fill(grdReceiving, std::move(q.receipts));
    fill(grdPurchaseOrders, std::move(q.purchaseOrders));
}

} // namespace kx::stock
