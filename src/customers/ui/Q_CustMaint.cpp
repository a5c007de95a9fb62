#include "customers/ui/Q_CustMaint.h"

#include "customers/ui/customer_file_hold.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace kx::customers
{

Q_CustMaint::Q_CustMaint(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("Q_CustMaint"));
    // Escape closes the grid as "E&xit" does: a cell editor takes it first, and the cells are stored
    // as they are edited, so closing loses nothing.
    setWindowTitle(QStringLiteral("Quick Customer Maintenance"));
    build();
    // While the grid is open a job that must have the customers to itself keeps out.
    if (!holdCustomerFileWhileOpen(*this, m_session))
        DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    refreshData();
}

void Q_CustMaint::build()
{
    auto* outer = new QVBoxLayout(this);
    menuBar = new QMenuBar(this);
    mnuFile = named(menuBar->addMenu(QStringLiteral("&File")), "mnuFile");
    mnuFileExit = named(mnuFile->addAction(QStringLiteral("E&xit")), "mnuFileExit");
    mnuView = named(menuBar->addMenu(QStringLiteral("&View")), "mnuView");
    mnuAll = named(mnuView->addAction(QStringLiteral("All")), "mnuAll");
    mnuActive = named(mnuView->addAction(QStringLiteral("Active Only")), "mnuActive");
    mnuInactive = named(mnuView->addAction(QStringLiteral("Inactive Only")), "mnuInactive");
    for (QAction* a : {mnuAll, mnuActive, mnuInactive})
        a->setCheckable(true);
    mnuAll->setChecked(true);
    mnuView->addSeparator();
    mnuHideCol = named(mnuView->addAction(QStringLiteral("Hide Selected Columns")), "mnuHideCol");
    mnuHideCol->setShortcut(QKeySequence(Qt::Key_F9));
    outer->setMenuBar(menuBar);

    data1 = new QuickCustomerModel(m_session.mainDb(), m_session.interaction(), this);
    DBGrid1 = named(new QTableView(this), "DBGrid1");
    DBGrid1->setModel(data1);
    DBGrid1->setTabKeyNavigation(true);
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    outer->addWidget(DBGrid1);

    auto* bottom = new QHBoxLayout;
    fraSort = named(new QGroupBox(QStringLiteral("Sort Order"), this), "fraSort");
    auto* sort = new QHBoxLayout(fraSort);
    optAlpha = named(new QRadioButton(QStringLiteral("Alphabetic"), fraSort), "optAlpha");
    optNumber = named(new QRadioButton(QStringLiteral("by Salesperson"), fraSort), "optNumber");
    Option5 = named(new QRadioButton(QStringLiteral("by Column Select"), fraSort), "Option5");
    optAlpha->setChecked(true);
    for (QRadioButton* b : {optAlpha, optNumber, Option5})
        sort->addWidget(b);
    cmdOK = named(new QPushButton(QStringLiteral("E&xit"), this), "cmdOK");
    bottom->addWidget(fraSort);
    bottom->addStretch();
    bottom->addWidget(cmdOK);
    outer->addLayout(bottom);
    resize(1000, 600);

    for (QAction* a : {mnuAll, mnuActive, mnuInactive})
        connect(a, &QAction::triggered, this, [this, a] { chooseView(a); });
    connect(mnuHideCol, &QAction::triggered, this, [this] { hideSelectedColumns(); });
    connect(mnuFileExit, &QAction::triggered, this, &QDialog::accept);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    for (QRadioButton* b : {optAlpha, optNumber, Option5})
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            if (on) refreshData();
        });
    // With the column option, selecting a column (by its heading) sorts by it.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (Option5->isChecked() && !m_refreshing && !selectedColumns().empty()) refreshData();
    });
}

void Q_CustMaint::chooseView(QAction* entry)
{
    for (QAction* a : {mnuAll, mnuActive, mnuInactive})
        a->setChecked(a == entry);
    m_view = entry == mnuActive ? CustomerView::Active
             : entry == mnuInactive ? CustomerView::Inactive
                                    : CustomerView::All;
    refreshData();
}

std::vector<int> Q_CustMaint::selectedColumns() const
{
    std::vector<int> out;
    for (const QModelIndex& i : DBGrid1->selectionModel()->selectedColumns())
        out.push_back(i.column());
    std::sort(out.begin(), out.end());
    return out;
}

QString Q_CustMaint::sortFields() const
{
    if (optNumber->isChecked()) return QStringLiteral("C_Salesman, C_Name");
    if (Option5->isChecked()) {
        const std::vector<int> columns = selectedColumns();
        if (!columns.empty()) return quickCustomerColumns()[columns.front()].field + QStringLiteral(", C_Name");
    }
    return QStringLiteral("C_Name");
}

void Q_CustMaint::refreshData()
{
    const std::vector<int> columns = selectedColumns();
    const QString sort = sortFields();
    m_refreshing = true;
    trapErrors(m_session.interaction(), [&] { data1->load(m_view, sort); });
    // The chosen column stays selected, so hiding and sorting go on from it.
    for (int c : columns)
        DBGrid1->selectionModel()->select(data1->index(0, c),
                                          QItemSelectionModel::Select | QItemSelectionModel::Columns);
    m_refreshing = false;
}

void Q_CustMaint::hideSelectedColumns()
{
    const std::vector<int> columns = selectedColumns();
    if (columns.empty()) return;
    for (int c = columns.front(); c <= columns.back(); ++c)
        DBGrid1->setColumnHidden(c, true);
}

void Q_CustMaint::done(int result)
{
    // A cell still being typed in is stored before the window goes.
    QWidget* editor = QApplication::focusWidget();
    if (editor && DBGrid1->viewport()->isAncestorOf(editor))
        QMetaObject::invokeMethod(DBGrid1, "commitData", Q_ARG(QWidget*, editor));
    QDialog::done(result);
}

} // namespace kx::customers
