/*
 * Runs the quantity grid from opening to closing. The constructor opens and empties the work table
 * and attaches the model, the first showEvent fills the table from the main database, and
 * cmdUpdate_Click turns the quantities into order lines. A derived window joins in through filled,
 * called after the fill, and rowEntered, called as the cursor moves. Sorting, processing and
 * leaving by button or menu call savePendingEdit first, so that a quantity still in an open editor
 * counts.
 */
#include "orderimport/ui/Ord_Input.h"

#include "common/work_database.h"
#include "orders/order_context.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"
#include "session/session.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace kx::orderimport
{

using namespace kx::orders;

Ord_Input::Ord_Input(Session& session, const QuickEntryInput& input, QWidget* parent)
    : Ord_Input(session, input, QuickWindow::Ord_Input, parent)
{
}

// A virtual call made here would reach Ord_Input's own version, as the derived part does not exist
// yet. The fill, which leads to filled and rowEntered, therefore has to wait for showEvent.
Ord_Input::Ord_Input(Session& session, const QuickEntryInput& input, QuickWindow which, QWidget* parent)
    : QDialog(parent), m_session(session), m_in(input), m_which(which)
{
    setObjectName(which == QuickWindow::Ord_Input ? QStringLiteral("Ord_Input")
                                                  : QStringLiteral("Ord_InputH"));
    setWindowTitle(m_in.caption);
    build();
    // Form_Load: the work table is emptied at once, so an earlier grid's rows are never shown.
    trapErrors(m_session.interaction(), [this] {
        m_work = common::openWorkDatabase(m_session);
        emptyQuickGrid(*m_work);
        m_model = new QuickGridModel(*m_work, m_session.interaction(), m_which, this);
        // setModel gives the view a new selection model, so the connection to currentChanged can
        // only be made after it.
        DBGrid1->setModel(m_model);
        // Fixed widths: measuring 20,000 rows to fit them would hold up the opening.
        DBGrid1->setColumnWidth(0, 80);
        DBGrid1->setColumnWidth(1, 260);
        connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this,
                &Ord_Input::rowColChange);
    });
}

Ord_Input::~Ord_Input() = default;

void Ord_Input::build()
{
    resize(900, 600);
    auto* outer = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    mnuFile = named(bar->addMenu(QStringLiteral("&File")), "mnuFile");
    mnuExit = named(mnuFile->addAction(QStringLiteral("&Return to Order Entry")), "mnuExit");
    outer->setMenuBar(bar);

    Label1 = named(new QLabel(this), "Label1");
    Label1->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    Label1->hide();
    outer->addWidget(Label1);

    m_body = new QHBoxLayout;
    DBGrid1 = named(new QTableView(this), "DBGrid1");
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Rows already visited can stay selected while rowColChange adds the next one.
    DBGrid1->setSelectionMode(QAbstractItemView::MultiSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::AllEditTriggers);
    DBGrid1->verticalHeader()->setDefaultSectionSize(20);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    m_body->addWidget(DBGrid1, 3);
    outer->addLayout(m_body, 1);

    auto* bottom = new QHBoxLayout;
    Frame1 = named(new QGroupBox(QStringLiteral("Sort "), this), "Frame1");
    auto* sorts = new QHBoxLayout(Frame1);
    Option1 = named(new QRadioButton(QStringLiteral("Sort Number"), Frame1), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("Alphabetic"), Frame1), "Option2");
    Option3 = named(new QRadioButton(QStringLiteral("Vendor"), Frame1), "Option3");
    // This has to match the sort that showEvent loads first. Setting it from code emits no
    // clicked, so sortBy does not run while there is still no model.
    Option2->setChecked(true);
    sorts->addWidget(Option1);
    sorts->addWidget(Option2);
    sorts->addWidget(Option3);
    Option3->setVisible(m_which == QuickWindow::Ord_Input);
    bottom->addWidget(Frame1);
    bottom->addStretch();
    cmdUpdate = named(new QPushButton(QStringLiteral("&Process Quantities Entered"), this), "cmdUpdate");
    cmdUnload = named(new QPushButton(QStringLiteral("&Cancel and Return to Order"), this), "cmdUnload");
    cmdUpdate->setDefault(true);
    bottom->addWidget(cmdUpdate);
    bottom->addWidget(cmdUnload);
    outer->addLayout(bottom);

    connect(Option1, &QRadioButton::clicked, this, [this] { sortBy(QuickSort::Sequence); });
    connect(Option2, &QRadioButton::clicked, this, [this] { sortBy(QuickSort::Description); });
    connect(Option3, &QRadioButton::clicked, this, [this] { sortBy(QuickSort::Vendor); });
    connect(cmdUpdate, &QPushButton::clicked, this, &Ord_Input::cmdUpdate_Click);
    connect(cmdUnload, &QPushButton::clicked, this, &Ord_Input::leave);
    connect(mnuExit, &QAction::triggered, this, &Ord_Input::leave);
}

void Ord_Input::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window can get further show events, for instance when it is restored after being
    // minimized; the flag keeps these from running the fill again over typed quantities. Without a
    // model the work table could not be set up, and there is nothing to fill.
    if (!firstTime || !m_model) return;
    firstTime = false;
    trapErrors(m_session.interaction(), [this] {
        OrderContext& context = m_in.target->context();
        fillQuickGrid(m_session.mainDb(), *m_work, m_which, m_in.selection,
                      QuickCustomer::of(context.customer(), context.order.currentCustomer));
        m_model->load(QuickSort::Description);
    });
    const int rows = m_model->rowCount();
    // Must come before the current index is set below, since that calls rowEntered for row 0.
    filled(rows);
    if (rows == 0) {
        cmdUpdate->setEnabled(false);
        return;
    }
    DBGrid1->setFocus();
    // Moving the cursor here fires currentChanged, so rowColChange marks the first row as visited
    // and shows its details without a click.
    DBGrid1->setCurrentIndex(m_model->index(0, 0));
}

void Ord_Input::filled(int) {}

void Ord_Input::rowEntered(int) {}

void Ord_Input::sortBy(QuickSort sort)
{
    // The open editor belongs to a row of the old order, so its text must reach the model before
    // load rearranges the rows.
    savePendingEdit();
    trapErrors(m_session.interaction(), [&] { m_model->load(sort); });
    // The highlight is rebuilt by item, because row numbers mean nothing after a sort: an item
    // visited on row 3 may now be on row 40. Collecting the rows first makes it one selection
    // change instead of one per row.
    QItemSelection visited;
    for (int row = 0; row < m_model->rowCount(); ++row)
        if (m_visited.contains(m_model->itemAt(row)))
            visited.select(m_model->index(row, 0), m_model->index(row, m_model->columnCount() - 1));
    DBGrid1->selectionModel()->select(visited, QItemSelectionModel::Select);
    DBGrid1->setFocus();
}

void Ord_Input::rowColChange()
{
    // savePendingEdit takes the cursor away and puts it back; without this check the return would
    // count as entering the row again and repeat rowEntered.
    if (m_saving) return;
    const QModelIndex current = DBGrid1->currentIndex();
    if (!current.isValid()) return;
    const int row = current.row();
    m_visited.insert(m_model->itemAt(row));
    // Select without a clearing flag adds the whole row and leaves the earlier ones highlighted.
    DBGrid1->selectionModel()->select(current, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    trapErrors(m_session.interaction(), [&] { rowEntered(row); });
    if (m_model->inactiveAt(row)) {
        Label1->setText(inactiveItemCaption(m_model->itemAt(row), m_model->descriptionAt(row)));
        Label1->show();
    } else {
        Label1->clear();
        Label1->hide();
    }
}

void Ord_Input::savePendingEdit()
{
    // Moving the cursor off the cell hands the open editor's text to the model; then it goes back.
    if (!m_model) return;
    const QModelIndex current = DBGrid1->currentIndex();
    if (!current.isValid()) return;
    m_saving = true;
    // NoUpdate moves only the cursor, so the highlighted rows stay as they are.
    DBGrid1->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    DBGrid1->selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    m_saving = false;
}

void Ord_Input::cmdUpdate_Click()
{
    savePendingEdit();
    // Both buttons go off before the work starts, so the same quantities cannot be processed a
    // second time from here.
    cmdUpdate->setEnabled(false);
    cmdUnload->setEnabled(false);
    trapErrors(m_session.interaction(), [this] {
        m_added = processQuickQuantities(m_session.mainDb(), *m_work, m_session.interaction(),
                                         m_session.settings, *m_in.target, m_which);
    });
    QDialog::accept();
}

void Ord_Input::leave()
{
    savePendingEdit();
    // Starts as true so that the window can still be closed when there is no work table, or when
    // the check fails before giving an answer.
    bool go = true;
    if (m_work)
        trapErrors(m_session.interaction(),
                   [&] { go = mayLeaveQuickGrid(*m_work, m_session.interaction()); });
    // The base version is named on purpose: a plain reject() would come back through the override
    // below to leave and never end.
    if (go) QDialog::reject();
}

void Ord_Input::reject()
{
    // Escape is the cancel button; only the close box leaves without the question.
    if (m_closeBox)
        QDialog::reject();
    else
        leave();
}

// QDialog::closeEvent calls the virtual reject for a visible dialog, and the flag tells that call
// apart from Escape. It is lowered afterwards, so a later Escape asks again.
void Ord_Input::closeEvent(QCloseEvent* event)
{
    m_closeBox = true;
    QDialog::closeEvent(event);
    m_closeBox = false;
}

} // namespace kx::orderimport
