/*
 * Runs a chosen check over the sales history, lists what it finds and lets the user repair it.
 * Confirm turns the radio buttons and the check box into a HistoryCheck, fills the grid and
 * remembers the check; Fix then works from that remembered check, so Confirm has to succeed first.
 */
#include "customers/ui/frmSalesHistory.h"

#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kx::customers
{

frmSalesHistory::frmSalesHistory(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("frmSalesHistory"));
    setWindowTitle(QStringLiteral("Confirm / Correct Sales History Records"));
    auto* g = new QGridLayout(this);
    Option1 = named(new QRadioButton(QStringLiteral("Customer"), this), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("Salesman"), this), "Option2");
    Option3 = named(new QRadioButton(QStringLiteral("Inventory"), this), "Option3");
    Check1 = named(new QCheckBox(QStringLiteral("Check for Orphans"), this), "Check1");
    g->addWidget(Option1, 0, 0);
    g->addWidget(Option2, 0, 1);
    g->addWidget(Option3, 0, 2);
    g->addWidget(Check1, 0, 3);
    auto* frame = new QGroupBox(QStringLiteral("Missing Records "), this);
    auto* f = new QVBoxLayout(frame);
    DBGrid1 = named(new QTableWidget(0, 0, frame), "DBGrid1");
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();
    f->addWidget(DBGrid1);
    g->addWidget(frame, 1, 0, 1, 4);
    Label1 = named(new QLabel(this), "Label1");
    g->addWidget(Label1, 2, 0, 1, 4);
    Command1 = named(new QPushButton(QStringLiteral("Confirm"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("Fix"), this), "Command2");
    Command3 = named(new QPushButton(QStringLiteral("Exit"), this), "Command3");
    g->addWidget(Command1, 3, 0);
    g->addWidget(Command2, 3, 1);
    g->addWidget(Command3, 3, 3);
    resize(620, 440);
    Option1->setChecked(true);
    // Fix stays disabled until a Confirm has returned at least one row.
    Command2->setEnabled(false);
    connect(Command1, &QPushButton::clicked, this, &frmSalesHistory::confirm);
    connect(Command2, &QPushButton::clicked, this, &frmSalesHistory::fix);
    connect(Command3, &QPushButton::clicked, this, &QDialog::reject);
}

// The first button is the fallback: with neither of the other two checked, the answer is Customer.
HistoryOption frmSalesHistory::option() const
{
    if (Option2->isChecked()) return HistoryOption::Salesman;
    if (Option3->isChecked()) return HistoryOption::Inventory;
    return HistoryOption::Customer;
}

void frmSalesHistory::confirm()
{
    const HistoryCheck check = historyCheckFor(option(), Check1->isChecked());
    HistoryRows found;
    // On failure the method leaves before touching anything, so the grid and the remembered check
    // still belong together from the last successful run.
    if (!trapErrors(m_session.interaction(), [&] { found = confirmHistory(m_session, check, option()); }))
        return;
    m_lastCheck = check;
    // The columns come with the result and can differ between checks. The count must be set before
    // the labels, because QTableWidget labels only columns that exist.
    DBGrid1->setColumnCount(static_cast<int>(found.columns.size()));
    DBGrid1->setHorizontalHeaderLabels(found.columns);
    DBGrid1->setRowCount(static_cast<int>(found.rows.size()));
    for (int r = 0; r < DBGrid1->rowCount(); ++r)
        for (int c = 0; c < DBGrid1->columnCount(); ++c)
            DBGrid1->setItem(r, c, new QTableWidgetItem(found.rows[size_t(r)].value(c)));
    if (!found.rows.empty()) Command2->setEnabled(true);
}

// Repairs what was last confirmed, not what the buttons show now: after a Confirm on Customer,
// switching to Inventory and pressing Fix still runs the customer check. The test for an empty
// m_lastCheck protects the dereference below.
void frmSalesHistory::fix()
{
    if (!m_lastCheck) return;
    trapErrors(m_session.interaction(), [&] { fixHistory(m_session, *m_lastCheck); });
}

} // namespace kx::customers
