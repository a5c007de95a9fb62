/*
 * Shows one customer's sales per category in a grid, for a period picked with two radio buttons.
 * The constructor builds the widgets, picks month to date and does the first read; after that each
 * click on a radio button runs the same read again. The grid is filled afresh from the main
 * database each time, so no figures are kept between reads.
 */
#include "customers/ui/frmCustSales.h"

#include "customers/salespeople.h"
#include "customers/ui/sales_grid.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kx::customers
{

frmCustSales::frmCustSales(Session& session, long customer, const QString& name, QWidget* parent)
    : QDialog(parent), m_session(session), m_customer(customer)
{
    setObjectName(QStringLiteral("frmCustSales"));
    setWindowTitle(QStringLiteral("Customer Sales History"));
    auto* v = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    auto* file = bar->addMenu(QStringLiteral("&File"));
    connect(named(file->addAction(QStringLiteral("E&xit")), "mnuExit"), &QAction::triggered, this,
            &QDialog::reject);
    v->setMenuBar(bar);
    Label6 = named(new QLabel(name, this), "Label6");
    v->addWidget(Label6);
    auto* frame = new QGroupBox(QStringLiteral("View Sales:"), this);
    auto* f = new QHBoxLayout(frame);
    Option2 = named(new QRadioButton(QStringLiteral("Month-to-Date"), frame), "Option2");
    Option3 = named(new QRadioButton(QStringLiteral("Year-to-Date"), frame), "Option3");
    f->addWidget(Option2);
    f->addWidget(Option3);
    v->addWidget(frame);
    DBGrid1 = newSalesGrid(this);
    v->addWidget(DBGrid1);
    Command3 = named(new QPushButton(QStringLiteral("E&xit"), this), "Command3");
    v->addWidget(Command3);
    resize(620, 420);
    // Checked before the reread below, which takes its period from the buttons.
    // QRadioButton::clicked fires for user clicks but not for setChecked, so the first fill needs
    // its own call.
    Option2->setChecked(true);
    connect(Option2, &QRadioButton::clicked, this, &frmCustSales::reread);
    connect(Option3, &QRadioButton::clicked, this, &frmCustSales::reread);
    connect(Command3, &QPushButton::clicked, this, &QDialog::reject);
    reread();
}

void frmCustSales::reread()
{
    const SalesPeriod p = Option3->isChecked() ? SalesPeriod::YearToDate : SalesPeriod::MonthToDate;
    std::vector<CategorySales> lines;
    // The vector lives outside the lambda, so if the query fails it is still empty and the grid is
    // shown without lines instead of keeping the other period's figures.
    trapErrors(m_session.interaction(), [&] { lines = customerSales(m_session.mainDb(), m_customer, p); });
    showSales(DBGrid1, lines);
}

} // namespace kx::customers
