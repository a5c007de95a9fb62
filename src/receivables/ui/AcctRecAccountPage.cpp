// The account page of the receivables screen: the open items, the payments and their totals.

#include "receivables/ui/AcctRecAccountPage.h"

#include "platform/convert.h"
#include "platform/format.h"
#include "platform/ui/named.h"
#include "receivables/ui/AcctRec.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableWidget>

namespace kx::receivables
{

// Only stores the reference; the grids and total labels come from build(), which needs the screen
// to assign their pointers to.
AcctRecAccountPage::AcctRecAccountPage(AcctRec& screen) : m_screen(screen) {}

// The string is built on the first call and lives until the program ends, so callers may hold on
// to the returned reference.
const QString& AcctRecAccountPage::dateFormat()
{
    static const QString format = QStringLiteral("mm/dd/yyyy");
    return format;
}

// The captions fix the column count, and fill() writes its cells by position, so a change to the
// order or number of captions has to be made in both places.
QTableWidget* AcctRecAccountPage::grid(const char* name, const QStringList& captions,
                                       QAbstractItemView::SelectionMode mode)
{
    auto* g = named(new QTableWidget(0, static_cast<int>(captions.size())), name);
    g->setHorizontalHeaderLabels(captions);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(mode);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    // Every column in sight beside the other grid, within a small screen.
    g->horizontalHeader()->setDefaultSectionSize(85);
    // Has to follow the default section size, because length() adds up the current column widths:
    // seven columns give 7 x 85 = 595 pixels, five give 425, before the frame on both sides and
    // the scroll bar are added.
    g->setMinimumWidth(g->horizontalHeader()->length() + 2 * g->frameWidth() +
                       g->verticalScrollBar()->sizeHint().width());
    return g;
}

// Replaces the whole content of the grid. The rows follow the order of the vector, and an empty
// vector leaves the headings alone.
void AcctRecAccountPage::fill(QTableWidget* g, const std::vector<ReceivableEntry>& entries, bool items)
{
    // A selection belongs to row positions, not entries; kept across a refill it would mark
    // whichever entry lands in that row. Clearing it first also means its change signal arrives
    // while the old rows are still there.
    g->clearSelection();
    g->setRowCount(static_cast<int>(entries.size()));
    const auto money = [](Currency c) { return value::formatNumber(c, QStringLiteral("Currency")); };
    for (int row = 0; row < g->rowCount(); ++row) {
        const ReceivableEntry& e = entries[static_cast<size_t>(row)];
        QStringList cells;
        // Four leading cells plus the three amounts match the seven captions of the open items;
        // two plus three match the five of the payments.
        if (items)
            cells << e.type << value::formatDate(e.date, dateFormat()) << QString::number(e.invoiceNumber)
                  << e.ref;
        else
            cells << value::formatDate(e.date, dateFormat()) << e.ref;
        cells << money(e.amount) << money(e.applied) << money(e.balance());
        for (int col = 0; col < cells.size(); ++col) {
            auto* cell = new QTableWidgetItem(cells[col]);
            // Every cell carries the entry number, so a row can be traced back to its entry from
            // any column; rowOf() reads it from column 0.
            cell->setData(Qt::UserRole, e.pNumber);
            // The table takes ownership of the cell and deletes the one it replaces, so repeated
            // fills do not pile up items.
            g->setItem(row, col, cell);
        }
    }
}

// Counts rows rather than cells: a selected open item counts as 1, not as its seven cells.
int AcctRecAccountPage::selectedRows(const QTableWidget* g)
{
    return static_cast<int>(g->selectionModel()->selectedRows().size());
}

// The grid row of an entry; -1 when it is not listed.
int AcctRecAccountPage::rowOf(const QTableWidget* g, std::int32_t pNumber)
{
    // Relies on fill() having put an item in column 0 of each row, since item() returns null for a
    // cell never set.
    for (int r = 0; r < g->rowCount(); ++r)
        if (g->item(r, 0)->data(Qt::UserRole).toInt() == pNumber) return r;
    return -1;
}

// Meant to run once, as a widget takes a single layout. The widgets start without a parent; adding
// them to the layout makes this page their owner, so the pointers left in the screen must not be
// deleted or used after the page is gone.
void AcctRecAccountPage::build()
{
    auto* dataLayout = new QGridLayout(this);
    auto label = [](const char* name) { return named(new QLabel, name); };
    // Several open items can be chosen together, but only one payment at a time, hence the
    // different selection modes of the two grids.
    m_screen.DBGrid1 = grid("DBGrid1",
                            {QStringLiteral("Type"), QStringLiteral("Date"), QStringLiteral("Invoice #"),
                             QStringLiteral("Reference"), QStringLiteral("Amount"), QStringLiteral("Applied"),
                             QStringLiteral("Balance")},
                            QAbstractItemView::ExtendedSelection);
    m_screen.DBGrid2 = grid("DBGrid2",
                            {QStringLiteral("Date"), QStringLiteral("Reference"), QStringLiteral("Amount"),
                             QStringLiteral("Applied"), QStringLiteral("Balance")},
                            QAbstractItemView::SingleSelection);
    dataLayout->addWidget(m_screen.DBGrid1, 0, 0);
    dataLayout->addWidget(m_screen.DBGrid2, 0, 1);
    m_screen.lblBal = label("lblBal");
    m_screen.lblPay = label("lblPay");
    m_screen.lblTotBal = label("lblTotBal");
    auto* totals = new QHBoxLayout;
    totals->addWidget(new QLabel(QStringLiteral("Open Items:")));
    totals->addWidget(m_screen.lblBal);
    totals->addWidget(new QLabel(QStringLiteral("Unapplied Payments:")));
    totals->addWidget(m_screen.lblPay);
    totals->addWidget(new QLabel(QStringLiteral("Balance Due")));
    totals->addWidget(m_screen.lblTotBal);
    dataLayout->addLayout(totals, 1, 0, 1, 2);
}

} // namespace kx::receivables
