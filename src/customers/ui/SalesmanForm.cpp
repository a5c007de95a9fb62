/*
 * Shows one salesperson at a time and writes edits back to the main database. m_at picks the
 * person in m_people; showSalesperson() displays that person and rereads m_sales and m_rates,
 * whose entries the edit handlers find by grid row. The grids' cellChanged signals lead to the
 * save calls, with m_filling raised while code fills the cells. A changed name is saved on moving
 * to another person or closing. The menus print reports, open registered windows and start
 * commission processing.
 */
#include "customers/ui/SalesmanForm.h"

#include "admin/ui/frmPassword.h"
#include "common/date_prompts.h"
#include "common/session_report.h"
#include "common/ui/dateRangeSelect.h"
#include "customers/commission.h"
#include "customers/ui/frmCommission.h"
#include "customers/ui/sales_grid.h"
#include "platform/ui/escape_key.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <algorithm>

namespace kx::customers
{

// The signals are connected last, so the first fill by showSalesperson() reaches no handler. If
// reading the people fails, m_people stays empty and the window opens with blank boxes and both
// move buttons disabled.
SalesmanForm::SalesmanForm(Session& session, const common::WindowRegistry* windows, QWidget* parent)
    : QDialog(parent), m_session(session), m_windows(windows)
{
    setObjectName(QStringLiteral("SalesmanForm"));
    ignoreEscape(*this); // no cancel button: Escape neither closes nor saves
    setWindowTitle(QStringLiteral("Salesperson Information "));
    auto* g = new QGridLayout(this);
    auto* bar = new QMenuBar(this);
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    mnuMainMenu = named(file->addAction(QStringLiteral("&Main Menu")), "mnuMainMenu");
    QMenu* reports = bar->addMenu(QStringLiteral("&Reports"));
    mnuSalesSummary = named(reports->addAction(QStringLiteral("&Salesman Sales Summary")), "mnuSalesSummary");
    mnuCompanySummary =
        named(reports->addAction(QStringLiteral("&Company Sales Summary")), "mnuCompanySummary");
    mnuCompare = named(reports->addAction(QStringLiteral("Comparative Reports")), "mnuCompare");
    mnuCommission = named(reports->addAction(QStringLiteral("Process Commission Report")), "mnuCommission");
    mnuPromoList = named(reports->addAction(QStringLiteral("Item Promotion List")), "mnuPromoList");
    mnuPromoReport =
        named(reports->addAction(QStringLiteral("Salesman Item Promotion Report")), "mnuPromoReport");
    QMenu* options = bar->addMenu(QStringLiteral("&Options"));
    mnuEditSales = named(options->addAction(QStringLiteral("Edit Sales")), "mnuEditSales");
    g->setMenuBar(bar);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Salesperson:"), this));
    Text1 = named(new QLineEdit(this), "Text1");
    Text1->setReadOnly(true);
    Text1->setMaximumWidth(50);
    Text2 = named(new QLineEdit(this), "Text2");
    Text2->setMaxLength(salespersonNameLength);
    top->addWidget(Text1);
    top->addWidget(Text2);
    Command1 = named(new QPushButton(QStringLiteral("&Previous"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("&Next"), this), "Command2");
    Command3 = named(new QPushButton(QStringLiteral("&Main Menu"), this), "Command3");
    for (QPushButton* b : {Command1, Command2, Command3})
        top->addWidget(b);
    g->addLayout(top, 0, 0, 1, 2);
    auto* view = new QGroupBox(QStringLiteral("View Sales:"), this);
    auto* v = new QHBoxLayout(view);
    Option1 = named(new QRadioButton(QStringLiteral("Week-to-Date"), view), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("Month-to-Date"), view), "Option2");
    Option3 = named(new QRadioButton(QStringLiteral("Year-to-Date"), view), "Option3");
    for (QRadioButton* o : {Option1, Option2, Option3})
        v->addWidget(o);
    g->addWidget(view, 1, 0, 1, 2);
    DBGrid1 = newSalesGrid(this);
    DBGrid2 = named(new QTableWidget(0, 1, this), "DBGrid2");
    DBGrid2->setHorizontalHeaderLabels({QStringLiteral("Rate")});
    DBGrid2->verticalHeader()->hide();
    DBGrid2->setMaximumWidth(110);
    g->addWidget(DBGrid1, 2, 0);
    g->addWidget(DBGrid2, 2, 1);
    auto* note =
        new QLabel(QStringLiteral("Note:  Enter a commisson rate as a decimal (i.e.  .025 = 2.5%).   "
                                  "Rates will be displayed as percentages."),
                   this);
    note->setWordWrap(true);
    g->addWidget(note, 3, 0, 1, 2);
    resize(760, 480);

    // period() reads these buttons, so one is checked before the first fill.
    Option1->setChecked(true);
    Command1->setEnabled(false);
    // These names must match the ones passed to openRegistered() below, or an entry would be
    // enabled for one window and ask for another.
    mnuCompare->setEnabled(m_windows && m_windows->handler(QStringLiteral("compareSelect")));
    mnuPromoList->setEnabled(m_windows && m_windows->handler(QStringLiteral("promoReportSelect")));
    trapErrors(m_session.interaction(), [this] { m_people = allSalespeople(m_session.mainDb()); });
    Command2->setEnabled(m_people.size() > 1);
    showSalesperson();

    connect(Command1, &QPushButton::clicked, this, [this] { moveBy(-1); });
    connect(Command2, &QPushButton::clicked, this, [this] { moveBy(1); });
    connect(Command3, &QPushButton::clicked, this, &QDialog::accept);
    connect(mnuMainMenu, &QAction::triggered, this, &QDialog::accept);
    for (QRadioButton* o : {Option1, Option2, Option3})
        connect(o, &QRadioButton::clicked, this, &SalesmanForm::rereadSales);
    connect(DBGrid1, &QTableWidget::cellChanged, this, &SalesmanForm::salesEdited);
    connect(DBGrid2, &QTableWidget::cellChanged, this, [this](int row, int) { rateEdited(row); });
    connect(mnuEditSales, &QAction::triggered, this, &SalesmanForm::editSales);
    connect(mnuSalesSummary, &QAction::triggered, this,
            [this] { printReport(QStringLiteral("s_summry.rpt")); });
    connect(mnuCompanySummary, &QAction::triggered, this, &SalesmanForm::companySummary);
    connect(mnuCompare, &QAction::triggered, this, [this] { openRegistered("compareSelect"); });
    connect(mnuPromoList, &QAction::triggered, this, [this] { openRegistered("promoReportSelect"); });
    connect(mnuCommission, &QAction::triggered, this, &SalesmanForm::processCommission);
    connect(mnuPromoReport, &QAction::triggered, this, &SalesmanForm::promotionReport);
}

SalesPeriod SalesmanForm::period() const
{
    if (Option2->isChecked()) return SalesPeriod::MonthToDate;
    if (Option3->isChecked()) return SalesPeriod::YearToDate;
    return SalesPeriod::WeekToDate;
}

// m_at is out of range only when m_people is empty. The boxes are then blank, the name cannot be
// typed and both rereads leave empty lists.
void SalesmanForm::showSalesperson()
{
    const bool any = m_at < m_people.size();
    Text1->setText(any ? QString::number(m_people[m_at].number) : QString());
    Text2->setText(any ? m_people[m_at].name : QString());
    Text2->setEnabled(any);
    rereadSales();
    rereadRates();
}

// Does nothing when the text equals the name last read or saved. The copy in m_people changes only
// after the write succeeds, so it keeps matching the stored name.
void SalesmanForm::saveName()
{
    if (m_at >= m_people.size() || Text2->text() == m_people[m_at].name) return;
    if (trapErrors(m_session.interaction(),
                   [this] { saveSalespersonName(m_session.mainDb(), m_people[m_at].number, Text2->text()); }))
        m_people[m_at].name = Text2->text();
}

void SalesmanForm::moveBy(int step)
{
    if (m_people.empty()) return;
    // Must come before m_at changes, because saveName() writes to the person m_at points at.
    saveName();
    // Signed arithmetic lets a step back from 0 give -1, which the clamp raises to 0; with three
    // people, a step on from 2 gives 3 and comes back to 2.
    const long next = static_cast<long>(m_at) + step;
    m_at = static_cast<size_t>(std::clamp<long>(next, 0, static_cast<long>(m_people.size()) - 1));
    Command1->setEnabled(m_at > 0);
    Command2->setEnabled(m_at + 1 < m_people.size());
    showSalesperson();
}

// accept(), reject() and the title bar's close button all end here, so the last name typed is
// saved without moving to another person.
void SalesmanForm::done(int result)
{
    saveName();
    QDialog::done(result);
}

// Clearing first means that a failed read hands showSales() an empty list instead of the previous
// person's figures, and salesEdited() then accepts no row.
void SalesmanForm::rereadSales()
{
    m_sales.clear();
    if (m_at < m_people.size())
        trapErrors(m_session.interaction(), [this] {
            m_sales = salespersonSales(m_session.mainDb(), m_people[m_at].number, period());
        });
    // Setting cells and changing their flags both emit cellChanged, so the guard stays up through
    // the unlocking loop too. Otherwise, once unlocked, the fill would be taken for typing and
    // saved.
    m_filling = true;
    showSales(DBGrid1, m_sales);
    // The edit flags belong to the items, so they are set again after each fill. Every row needs
    // an item in columns 2 and 3, since item() returns null for a cell without one.
    if (m_unlocked)
        for (int r = 0; r < DBGrid1->rowCount(); ++r)
            for (int c : {2, 3})
                DBGrid1->item(r, c)->setFlags(DBGrid1->item(r, c)->flags() | Qt::ItemIsEditable);
    m_filling = false;
}

void SalesmanForm::rereadRates()
{
    m_rates.clear();
    if (m_at < m_people.size())
        trapErrors(m_session.interaction(),
                   [this] { m_rates = commissionRates(m_session.mainDb(), m_people[m_at].number); });
    m_filling = true;
    DBGrid2->setRowCount(static_cast<int>(m_rates.size()));
    for (int r = 0; r < DBGrid2->rowCount(); ++r)
        DBGrid2->setItem(r, 0, new QTableWidgetItem(rateText(m_rates[size_t(r)].rate)));
    m_filling = false;
}

// Once the password is accepted, the figures stay editable for every salesperson and period until
// the window is destroyed, as nothing resets m_unlocked. The reread puts the edit flags on the
// cells already shown.
void SalesmanForm::editSales()
{
    admin::frmPassword password(m_session, this);
    password.fromWhere = QStringLiteral("sales");
    m_session.interaction().exec(password);
    if (!password.accepted()) return;
    m_unlocked = true;
    rereadSales();
}

// Stores one typed figure under the category at that row of m_sales, for the period whose button
// is checked. A row within m_sales also proves m_at valid, since m_sales is filled only for an
// existing person.
void SalesmanForm::salesEdited(int row, int column)
{
    if (m_filling || !m_unlocked || (column != 2 && column != 3) || row >= static_cast<int>(m_sales.size()))
        return;
    // The dollar sign and commas are removed before parsing, so $1,234.50 is read as 1234.50.
    const auto amount =
        Currency::parse(DBGrid1->item(row, column)->text().remove(QLatin1Char('$')).remove(QLatin1Char(',')));
    if (!amount) return;
    trapErrors(m_session.interaction(), [&] {
        // The flag tells the two editable columns apart: column 2 passes false, column 3 true.
        saveSalespersonFigure(m_session.mainDb(), m_people[m_at].number, m_sales[size_t(row)].category,
                              period(), column == 3, *amount);
    });
}

void SalesmanForm::rateEdited(int row)
{
    if (m_filling || row >= static_cast<int>(m_rates.size())) return;
    if (const auto rate = typedRate(DBGrid2->item(row, 0)->text()))
        trapErrors(m_session.interaction(), [&] {
            saveCommissionRate(m_session.mainDb(), m_people[m_at].number, m_rates[size_t(row)].category,
                               *rate);
        });
    // Runs even when the text was not a rate or the save failed, so the cell returns to the stored
    // value in its display form. m_filling keeps this refill from being handled as another edit.
    rereadRates();
}

// The name is joined to dataFolder as it stands, so that setting has to end with its own
// separator. promotionReport() sets up its own control because it also passes a date range
// formula.
void SalesmanForm::printReport(const QString& name, const QString& selection)
{
    const QString file = m_session.settings.dataFolder + name;
    if (m_session.settings.reportNameDisplay)
        m_session.interaction().message(QStringLiteral("Report Name: ") + file, QStringLiteral("Print"));
    report::ReportControl control = common::reportControl(m_session);
    control.setReportFileName(file);
    control.setSelectionFormula(selection);
    report::runReport(control, m_session.interaction());
}

// The totals are filled before the report runs, and a failure there stops the printing.
// Workstation 3 gives the selection {Salesman_Temp_Totals.Workstation_ID} = 3, which limits the
// report to that workstation's rows.
void SalesmanForm::companySummary()
{
    const int workstation = m_session.settings.workstationId;
    if (!trapErrors(m_session.interaction(), [&] { fillCompanyTotals(m_session.mainDb(), workstation); }))
        return;
    printReport(QStringLiteral("s_summryC.rpt"),
                QStringLiteral("{Salesman_Temp_Totals.Workstation_ID} = ") + QString::number(workstation));
}

// A lookup that fails and one that finds no file are told apart: the first ends after
// trapErrors(), the second shows its own message.
void SalesmanForm::processCommission()
{
    std::optional<QString> path;
    if (!trapErrors(m_session.interaction(), [&] { path = commissionDbPath(m_session.settings.dataFolder); }))
        return;
    if (!path) {
        m_session.interaction().message(QStringLiteral("Commission File Not Found (commission.mdb)"),
                                        QStringLiteral("Process Commission"));
        return;
    }
    frmCommission window(m_session, *path, this);
    window.applyFlags(commissionFlags(m_session.settings.commissionFlags));
    m_session.interaction().exec(window);
}

// The salespeople are read anew instead of taken from m_people, and the same entries supply both
// the choices offered and the number looked up afterwards.
void SalesmanForm::promotionReport()
{
    std::vector<SalespersonEntry> entries;
    if (!trapErrors(m_session.interaction(),
                    [&] { entries = promotionReportEntries(allSalespeople(m_session.mainDb())); }))
        return;
    common::DateRangeRequest request =
        common::dateRangeRequest(common::DateRangeMode::SalesmanPromotion, QDate::currentDate());
    // The new list keeps the order of entries, because the answer is used as a position in it.
    request.salesmen.clear();
    for (const SalespersonEntry& e : entries)
        request.salesmen << e.text;
    const auto answer = common::dateRangeSelect::ask(m_session.interaction(), request);
    if (!answer || !answer->okPrint) return;
    const int position = answer->mySalesman;
    // Position 2 gives entries[2].number; a position outside the list, such as -1, gives 0 instead
    // of an out-of-range read.
    const int salesperson =
        position >= 0 && position < static_cast<int>(entries.size()) ? entries[size_t(position)].number : 0;
    const QString file = m_session.settings.dataFolder + QStringLiteral("salesmanPM$.rpt");
    report::ReportControl control = common::reportControl(m_session);
    control.setReportFileName(file);
    control.setFormula(0, promotionRangeFormula(answer->startDate, answer->endDate, answer->strSalesman));
    control.setSelectionFormula(promotionSelection(answer->startDate, answer->endDate, salesperson));
    if (m_session.settings.reportNameDisplay)
        m_session.interaction().message(QStringLiteral("Report Name: ") + file, QStringLiteral("Print"));
    report::runReport(control, m_session.interaction());
}

// Does nothing without a registry or without a handler under this name.
void SalesmanForm::openRegistered(const char* window)
{
    if (const auto open = m_windows ? m_windows->handler(QString::fromLatin1(window)) : nullptr)
        trapErrors(m_session.interaction(), [&] { open(this, m_session); });
}

} // namespace kx::customers
