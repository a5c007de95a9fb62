/*
 * Builds modal windows that show ready-made history tables in read-only grids. The helpers split
 * the work: readOnlyGrid makes the columns from the captions, and fill puts in the rows and can be
 * called again on the same grid. HistoryWindow is filled once while it is built.
 * AR_PaymentHistoryDeleted keeps the keys of its upper rows and, as the user moves, fetches the
 * details of the current key through the callback it was given.
 */
#include "receivables/ui/history_windows.h"

#include "common/ui/dialog_support.h"
#include "platform/ui/named.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kx::receivables
{

namespace
{

// Makes an empty grid with one column for each caption. The rows come from fill, so a grid can
// stand there with its headings before there is anything to show.
QTableWidget* readOnlyGrid(const char* name, const HistoryTable& t)
{
    auto* g = named(new QTableWidget(0, static_cast<int>(t.captions.size())), name);
    g->setHorizontalHeaderLabels(t.captions);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->verticalHeader()->hide();
    return g;
}

void fill(QTableWidget* g, const HistoryTable& t)
{
    // The rows must exist before setItem can place a cell in them. A smaller count than before
    // also drops the surplus rows of the previous table.
    g->setRowCount(static_cast<int>(t.rows.size()));
    for (int r = 0; r < g->rowCount(); ++r) {
        const QStringList& cells = t.rows[static_cast<size_t>(r)];
        for (int c = 0; c < cells.size(); ++c)
            g->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
}

QGroupBox* framed(const QString& caption, QWidget* inside, QWidget* second = nullptr)
{
    auto* box = new QGroupBox(caption);
    auto* l = new QVBoxLayout(box);
    l->addWidget(inside);
    if (second) l->addWidget(second);
    return box;
}

QLabel* legend(const char* text)
{
    return new QLabel(QString::fromLatin1(text));
}

} // namespace

HistoryWindow::HistoryWindow(Kind kind, const QString& heading, const HistoryTable& rows, QWidget* parent)
    : QDialog(parent)
{
    // The three kinds share this class, so the object name is what tells the windows apart by
    // name.
    const char* name = kind == Kind::PaymentHistory   ? "AR_PaymentHistory"
                       : kind == Kind::InvoiceHistory ? "AR_InvoiceHistory"
                                                      : "AR_LineItemHistory";
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(kind == Kind::PaymentHistory ? QStringLiteral("Payment History")
                   : kind == Kind::InvoiceHistory
                       ? QStringLiteral("Invoice (or Adjustment / Returned Check) History")
                       : QStringLiteral("Invoice Line Items"));
    Label3 = named(new QLabel(heading), "Label3");
    DBGrid1 = readOnlyGrid("DBGrid1", rows);
    fill(DBGrid1, rows);
    Command1 = named(new QPushButton(QStringLiteral("OK")), "Command1");
    auto* top = new QVBoxLayout(this);
    // Payment history puts the heading on its own above a legend of the status numbers; the other
    // two kinds frame the heading as the invoice.
    if (kind == Kind::PaymentHistory) {
        top->addWidget(Label3);
        top->addWidget(
            framed(QStringLiteral("Status: "), legend("Payment was added : -1\nPayment was applied : 0\n"
                                                      "Payment was deleted : 1")));
        top->addWidget(legend("        INVOICE        "));
    } else {
        top->addWidget(framed(QStringLiteral("Invoice"), Label3));
    }
    top->addWidget(DBGrid1, 1);
    top->addLayout(common::buttonRow({Command1}));
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    resize(900, 400);
}

AR_PaymentHistoryDeleted::AR_PaymentHistoryDeleted(const HistoryTable& deleted, Details details,
                                                   QWidget* parent)
    : QDialog(parent), m_keys(deleted.keys), m_details(std::move(details))
{
    setObjectName(QStringLiteral("AR_PaymentHistoryDeleted"));
    setWindowTitle(QStringLiteral("Deleted Payment / Adjustment History"));
    DBGrid2 = readOnlyGrid("DBGrid2", deleted);
    fill(DBGrid2, deleted);
    DBGrid2->setSelectionMode(QAbstractItemView::MultiSelection);
    // Asks for key 0 just to get the captions; rows in that answer are not shown. It uses
    // m_details because the details parameter has been moved from by now. Without a callback the
    // grid has no columns.
    DBGrid1 = readOnlyGrid("DBGrid1", m_details ? m_details(0) : HistoryTable{});
    Command1 = named(new QPushButton(QStringLiteral("Exit")), "Command1");
    auto* top = new QVBoxLayout(this);
    top->addWidget(framed(QStringLiteral("Deleted Payments / Adjustments"), DBGrid2));
    top->addWidget(framed(QStringLiteral("Status:"), legend("ADDED : -1\nAPPLIED : 0\nDELETED : 1")));
    top->addWidget(framed(QStringLiteral("Details for selected transaction"),
                          legend("        INVOICE        "), DBGrid1));
    top->addLayout(common::buttonRow({Command1}));
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    connect(DBGrid2, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int, int) { rowChanged(row); });
    resize(900, 500);
}

// Runs on a move to another column too, which fetches the same details again. The row is -1 when
// there is no current cell. Grid rows and m_keys must stay in the same order, so sorting DBGrid2
// would pair a row with the wrong key.
void AR_PaymentHistoryDeleted::rowChanged(int row)
{
    if (row < 0 || row >= static_cast<int>(m_keys.size())) return;
    // The row joins the highlighted ones; earlier highlights stay.
    DBGrid2->selectionModel()->select(DBGrid2->model()->index(row, 0),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    fill(DBGrid1, m_details(m_keys[static_cast<size_t>(row)]));
}

} // namespace kx::receivables
