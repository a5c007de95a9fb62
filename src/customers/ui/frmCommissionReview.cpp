/*
 * Shows the work rows of a commission run in a grid and lets the user suspend or restore the
 * selected ones. reread() fills m_rows and the grid together, so grid row r is m_rows[r], and
 * changeStatus() depends on that match to turn a selection into invoices. After each confirmed or
 * declined change the grid is read again from the database.
 */
#include "customers/ui/frmCommissionReview.h"

#include "platform/format.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <set>

namespace kx::customers
{

// The commission database is held by reference and belongs to the caller, which must keep it open
// while the dialog lives.
frmCommissionReview::frmCommissionReview(Session& session, db::Database& commission, QWidget* parent)
    : QDialog(parent), m_session(session), m_commission(commission)
{
    setObjectName(QStringLiteral("frmCommissionReview"));
    setWindowTitle(QStringLiteral("Commission Review / Suspend"));
    auto* v = new QVBoxLayout(this);
    auto* frame = new QGroupBox(QStringLiteral("Review / Suspend"), this);
    auto* f = new QVBoxLayout(frame);
    DBGrid1 = named(new QTableWidget(0, 6, frame), "DBGrid1");
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Invoice Number"), QStringLiteral("Invoice Date"),
                                        QStringLiteral("Invoice Total"), QStringLiteral("Cust #"),
                                        QStringLiteral("Name"), QStringLiteral("Status")});
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    f->addWidget(DBGrid1);
    v->addWidget(frame);
    auto* buttons = new QHBoxLayout;
    Command2 = named(new QPushButton(QStringLiteral("Suspend Selected Invoice(s)"), this), "Command2");
    Command3 = named(new QPushButton(QStringLiteral("Restore Selected Invoice(s)"), this), "Command3");
    Command1 = named(new QPushButton(QStringLiteral("Continue"), this), "Command1");
    for (QPushButton* b : {Command2, Command3, Command1})
        buttons->addWidget(b);
    v->addLayout(buttons);
    resize(680, 460);
    // The arguments 0 and 1 name the action, suspend or restore. They are not the stored status
    // values, which changeStatus() works out itself.
    connect(Command2, &QPushButton::clicked, this, [this] { changeStatus(0); });
    connect(Command3, &QPushButton::clicked, this, [this] { changeStatus(1); });
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    reread();
}

void frmCommissionReview::reread()
{
    // Cleared before the read, so a failed read leaves an empty grid and no stale rows.
    m_rows.clear();
    trapErrors(m_session.interaction(),
               [this] { m_rows = reviewRows(m_commission, m_session.settings.workstationId); });
    // The selection goes by row position, and after a reread the same position can hold another
    // invoice.
    DBGrid1->clearSelection();
    DBGrid1->setRowCount(static_cast<int>(m_rows.size()));
    for (int r = 0; r < DBGrid1->rowCount(); ++r) {
        const ReviewRow& row = m_rows[size_t(r)];
        // A status of -1 marks a suspended row; other values leave the last cell blank.
        const QStringList cells{QString::number(row.invoiceNumber),
                                row.invoiceDate.toString(QStringLiteral("M/d/yyyy")),
                                value::formatNumber(row.total, QStringLiteral("$#,##0.00")),
                                QString::number(row.customer),
                                row.name,
                                row.status == -1 ? QStringLiteral("SUSPENDED") : QString()};
        // The table owns its items, and setItem deletes the one it replaces, so refilling the grid
        // does not leak.
        for (int c = 0; c < cells.size(); ++c)
            DBGrid1->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
}

// Returns early without a reread when nothing is selected.
void frmCommissionReview::changeStatus(int status)
{
    // The set yields each row once and in ascending order, whatever order the user clicked in.
    std::set<int> selected;
    for (const QModelIndex& i : DBGrid1->selectionModel()->selectedRows())
        selected.insert(i.row());
    Interaction& ui = m_session.interaction();
    if (selected.empty()) {
        ui.message(QStringLiteral("Please select invoice(s) to update"),
                   QStringLiteral("No invoices selected"));
        return;
    }
    const QString question =
        status == 0 ? QStringLiteral("Are you sure that you want to 'SUSPEND' these selected invoices?")
                    : QStringLiteral("Are you sure that you want to 'RESTORE' these selected invoices?");
    if (ui.message(question, QStringLiteral("Confirm Invoice Update"), Buttons::YesNo, Icon::Question,
                   Answer::No) == Answer::Yes) {
        std::vector<ReviewRow> rows;
        for (const int r : selected)
            rows.push_back(m_rows[size_t(r)]);
        // Stays 0 if the call fails, so no further messages follow the trapped error.
        int missing = 0;
        trapErrors(ui, [&] {
            // Translates the action to the stored value: suspend (0) writes -1, restore (1) writes
            // 0.
            missing = changeCommissionStatus(m_session.mainDb(), m_commission,
                                             m_session.settings.workstationId, rows, status == 0 ? -1 : 0);
        });
        // One message appears for each record that could not be updated: with five selected and
        // two missing, the user sees it twice.
        for (int i = 0; i < missing; ++i)
            ui.message(QStringLiteral("Error Updating Invoice Record"), QStringLiteral("Invoices Updated"));
    }
    // Also runs after the user declines, which clears the selection.
    reread();
}

} // namespace kx::customers
