/*
 * Shows the bills of the QuickBooks bills database, posts the selected ones and resets posted
 * ones. refreshData() reads the bills for the chosen view and order and rebuilds the grid, with
 * each row's reference number kept in its first cell. The selection is held twice, in the grid and
 * in m_selection, and posting and resetting work from m_selection. Code that changes the grid's
 * selection itself must raise m_filling and bring m_selection into line by hand, because
 * selectionChanged() applies its rule for clicks to everything else.
 */
#include "accounting/ui/QB_SendInvoice.h"

#include "accounting/qb_bills.h"
#include "accounting/ui/GL_XML_Display.h"
#include "accounting/ui/PO_QB_Reports.h"
#include "admin/ui/frmPassword.h"
#include "common/ui/dialog_support.h"
#include "platform/convert.h"
#include "platform/format.h"
#include "platform/ui/trap_errors.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kx::accounting
{

using common::named;

namespace
{
// Describes one grid column; cellText() uses the format, and the field name as well, to turn a
// value into text.
struct GridColumn {
    QString caption;
    QString field;
    QString format; // "date" for the dates, a number pattern, or nothing
};

// The constructor takes the captions from this list and refreshData() the fields, so both see the
// same columns in the same order. There are 13 fixed columns plus one for each bill category. The
// QB Ref column must stay first, since referenceAt() looks in column 0.
std::vector<GridColumn> gridColumns()
{
    std::vector<GridColumn> columns{
        {QStringLiteral("QB Ref"), QStringLiteral("QB_Reference"), {}},
        {QStringLiteral("Vendor Name"), QStringLiteral("QB_VendorName"), {}},
        {QStringLiteral("Invoice Number"), QStringLiteral("QB_InvoiceNumber"), {}},
        {QStringLiteral("Invoice Date"), QStringLiteral("QB_InvoiceDate"), {}},
        {QStringLiteral("Due Date"), QStringLiteral("QB_DueDate"), {}},
        {QStringLiteral("Discount Date"), QStringLiteral("QB_DiscountDate"), {}}};
    // Category numbers start at 1, and the field name serves as the caption too.
    for (int c = 1; c <= kBillCategories; ++c)
        columns.push_back({purchasesField(c), purchasesField(c), {}});
    columns.push_back({QStringLiteral("Freight"), QStringLiteral("FreightCharge"), {}});
    columns.push_back({QStringLiteral("Other Charge"), QStringLiteral("OtherCharge"), {}});
    columns.push_back({QStringLiteral("Invoice Total"), QStringLiteral("Invoice_Total"), {}});
    columns.push_back({QStringLiteral("Entry Date"), QStringLiteral("Entry_Date"), {}});
    columns.push_back({QStringLiteral("PO Number"), QStringLiteral("PO_Number"), {}});
    columns.push_back({QStringLiteral("Posted"), QStringLiteral("QB_Posted"), QStringLiteral("Yes/No")});
    columns.push_back(
        {QStringLiteral("Posting Date"), QStringLiteral("Posting_Date"), QStringLiteral("mm/dd/yyyy")});
    return columns;
}

// Null gives an empty cell whatever the column. An explicit format comes next, then the field
// name: one that ends in "Date" is shown as a date if its value converts, and as plain text if
// not.
QString cellText(const QVariant& v, const GridColumn& column)
{
    if (v.isNull()) return {};
    if (column.format == QLatin1String("Yes/No")) return value::formatNumber(v, column.format);
    if (column.format == QLatin1String("mm/dd/yyyy")) {
        const auto date = value::toDate(v);
        // Posting Date is left blank when its value is no date, whereas the dates without a format
        // fall back to their text.
        return date ? value::formatDate(*date, column.format) : QString();
    }
    // The dates without a format of their own show as the other screens show a date.
    if (column.field.endsWith(QLatin1String("Date")))
        if (const auto date = value::toDate(v)) return value::toText(*date);
    return value::toText(v);
}
} // namespace

// Sets up the window, then reads the bill accounts and the first list. Pending and Entry Date are
// checked before that first read, because refreshData() takes the view and order from the radio
// buttons.
QB_SendInvoice::QB_SendInvoice(Session& session, QWidget* parent, qbxml::ProcessorFactory processors)
    : QDialog(parent), m_session(session), m_processors(std::move(processors))
{
    setObjectName(QStringLiteral("QB_SendInvoice"));
    setWindowTitle(QStringLiteral("QB Invoice Processing"));
    menuBar = named(new QMenuBar(this), "menuBar");
    QMenu* options = menuBar->addMenu(QStringLiteral("Options"));
    options->setObjectName(QStringLiteral("mnuOptions"));
    mnuView = options->addAction(QStringLiteral("View XML Before Processing"));
    mnuView->setObjectName(QStringLiteral("mnuView"));
    mnuView->setCheckable(true);
    QMenu* reports = menuBar->addMenu(QStringLiteral("Reports"));
    reports->setObjectName(QStringLiteral("mnuReports"));
    mnuUp = reports->addAction(QStringLiteral("Updated PO"));
    mnuUp->setObjectName(QStringLiteral("mnuUp"));
    mnuQBList = reports->addAction(QStringLiteral("QB Bill Listing"));
    mnuQBList->setObjectName(QStringLiteral("mnuQBList"));
    QMenu* tools = menuBar->addMenu(QStringLiteral("Tools"));
    tools->setObjectName(QStringLiteral("mnuTools"));
    mnuReset = tools->addAction(QStringLiteral("Reset Selected 'Posted' Invoice"));
    mnuReset->setObjectName(QStringLiteral("mnuReset"));

    const auto columns = gridColumns();
    DBGrid1 = named(new QTableWidget(0, int(columns.size())), "DBGrid1");
    QStringList captions;
    for (const GridColumn& c : columns)
        captions << c.caption;
    DBGrid1->setHorizontalHeaderLabels(captions);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    // In this mode a plain click adds or removes a row without touching the others;
    // selectionChanged() then drops the earlier choice.
    DBGrid1->setSelectionMode(QAbstractItemView::MultiSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto* view = new QGroupBox(QStringLiteral("View "));
    Option1 = named(new QRadioButton(QStringLiteral("Pending")), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("Posted")), "Option2");
    Option3 = named(new QRadioButton(QStringLiteral("All")), "Option3");
    auto* sort = new QGroupBox(QStringLiteral("Sort By "));
    Option4 = named(new QRadioButton(QStringLiteral("Invoice Date")), "Option4");
    Option5 = named(new QRadioButton(QStringLiteral("Vendor")), "Option5");
    Option6 = named(new QRadioButton(QStringLiteral("Entry Date")), "Option6");
    // Radio buttons exclude each other within one parent, so the two group boxes keep the view and
    // the order as independent choices.
    auto* viewRow = new QHBoxLayout(view);
    auto* sortRow = new QHBoxLayout(sort);
    for (QRadioButton* o : {Option1, Option2, Option3})
        viewRow->addWidget(o);
    for (QRadioButton* o : {Option4, Option5, Option6})
        sortRow->addWidget(o);
    // A button stretched beyond its caption would not take a click on its empty part.
    viewRow->addStretch();
    sortRow->addStretch();
    // clicked is raised by the user but not by setChecked(), so the two defaults set below do not
    // start a refresh. A toggled signal would also fire twice per change, once for the button
    // switched off.
    for (QRadioButton* o : {Option1, Option2, Option3, Option4, Option5, Option6})
        connect(o, &QRadioButton::clicked, this,
                [this] { trapErrors(m_session.interaction(), [this] { refreshData(); }); });
    Option1->setChecked(true);
    Option6->setChecked(true);
    Command1 = named(new QPushButton(QStringLiteral("Post Selected Invoices")), "Command1");
    Command3 = named(new QPushButton(QStringLiteral("Select All")), "Command3");
    Command4 = named(new QPushButton(QStringLiteral("Clear All")), "Command4");
    Command2 = named(new QPushButton(QStringLiteral("Exit")), "Command2");
    auto* choices = new QHBoxLayout;
    choices->addWidget(view);
    choices->addWidget(sort);
    auto* top = new QVBoxLayout(this);
    top->setMenuBar(menuBar);
    top->addWidget(DBGrid1);
    top->addLayout(choices);
    top->addLayout(common::buttonRow({Command1, Command3, Command4, Command2}));
    resize(900, 520);

    // Connected to the selection model, so changes made by code arrive here as well as clicks.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &QB_SendInvoice::selectionChanged);
    connect(Command3, &QPushButton::clicked, this,
            [this] { trapErrors(m_session.interaction(), [this] { selectAll(); }); });
    connect(Command4, &QPushButton::clicked, this, &QB_SendInvoice::clearAll);
    connect(Command1, &QPushButton::clicked, this,
            [this] { trapErrors(m_session.interaction(), [this] { postSelected(); }); });
    connect(mnuReset, &QAction::triggered, this,
            [this] { trapErrors(m_session.interaction(), [this] { resetSelected(); }); });
    connect(mnuUp, &QAction::triggered, this, [this] {
        trapErrors(m_session.interaction(), [this] { openReports(QStringLiteral("PO")); });
    });
    connect(mnuQBList, &QAction::triggered, this, [this] {
        trapErrors(m_session.interaction(), [this] { openReports(QStringLiteral("QB")); });
    });
    connect(Command2, &QPushButton::clicked, this, &QDialog::accept);
    // Both steps share one trap: if the accounts cannot be read, the list is not loaded and the
    // grid stays empty.
    trapErrors(m_session.interaction(), [this] {
        // Read once: account names changed while the screen is open apply at its next opening.
        m_accounts = billAccounts(m_session.mainDb());
        refreshData();
    });
}

// The reference comes from the first item's user data, not from its text. The row must be filled
// already, as the item is not tested for null.
std::int32_t QB_SendInvoice::referenceAt(int row) const
{
    return DBGrid1->item(row, 0)->data(Qt::UserRole).toInt();
}

// Rereads the bills and rebuilds the grid, and leaves nothing selected. Callers that still need
// the selection must copy it first.
void QB_SendInvoice::refreshData()
{
    // Reset goes off first and comes back only after the posted bills have been read, so it stays
    // off in the other views and when the read fails.
    mnuReset->setEnabled(false);
    const BillView view = Option2->isChecked()   ? BillView::Posted
                          : Option3->isChecked() ? BillView::All
                                                 : BillView::Pending;
    const BillSort sort = Option4->isChecked()   ? BillSort::InvoiceDate
                          : Option5->isChecked() ? BillSort::Vendor
                                                 : BillSort::EntryDate;
    auto bills = db::Database::open(m_session.settings.qbBillsDbPath);
    const auto rows = billsOfView(*bills, view, sort);
    if (view == BillView::Posted) mnuReset->setEnabled(true);
    const auto columns = gridColumns();
    // clearSelection() and a lower row count both change the selection; with m_filling up,
    // selectionChanged() does not look at rows that are being replaced.
    m_filling = true;
    DBGrid1->clearSelection();
    // The handler is held off, so the second copy of the selection has to be emptied here.
    m_selection.clear();
    DBGrid1->setRowCount(int(rows.size()));
    for (int i = 0; i < DBGrid1->rowCount(); ++i) {
        const db::Row& r = rows[size_t(i)];
        for (int c = 0; c < int(columns.size()); ++c) {
            auto* item =
                new QTableWidgetItem(cellText(r.value(columns[size_t(c)].field), columns[size_t(c)]));
            // referenceAt() depends on this value to tie a row to its bill.
            if (c == 0) item->setData(Qt::UserRole, r.value(QStringLiteral("QB_Reference")));
            DBGrid1->setItem(i, c, item);
        }
    }
    m_filling = false;
}

// Brings m_selection into line with the grid after a click, oldest choice first. With 101
// selected, a click on 205 makes the list 101, 205; 101 is then taken off and its row deselected,
// which leaves 205. A second click on 205 leaves the list empty.
void QB_SendInvoice::selectionChanged()
{
    if (m_filling) return;
    QList<std::int32_t> now;
    for (const QModelIndex& index : DBGrid1->selectionModel()->selectedRows())
        now << referenceAt(index.row());
    // selectedRows() does not promise the order of clicking, so references already known keep
    // their places and new ones go to the end. That makes the first entry the oldest.
    QList<std::int32_t> kept;
    for (const std::int32_t r : std::as_const(m_selection))
        if (now.contains(r)) kept << r;
    for (const std::int32_t r : std::as_const(now))
        if (!kept.contains(r)) kept << r;
    m_selection = kept;
    // By hand one bill at a time: the row chosen before gives way to the new one.
    if (m_selection.size() > 1) {
        const std::int32_t first = m_selection.takeFirst();
        // Deselecting raises selectionChanged again; the flag keeps this method from being entered
        // a second time while it is still at work.
        m_filling = true;
        for (int i = 0; i < DBGrid1->rowCount(); ++i)
            if (referenceAt(i) == first)
                DBGrid1->selectionModel()->select(DBGrid1->model()->index(i, 0),
                                                  QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
        m_filling = false;
    }
}

// Reads the list again first, so the rows selected are the bills as they now stand in the chosen
// view. Holding m_filling up through the loop gets round the one-at-a-time rule, and so each
// reference is added to m_selection here, in grid order.
void QB_SendInvoice::selectAll()
{
    refreshData();
    m_filling = true;
    QItemSelectionModel* model = DBGrid1->selectionModel();
    for (int i = 0; i < DBGrid1->rowCount(); ++i) {
        model->select(DBGrid1->model()->index(i, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        m_selection << referenceAt(i);
    }
    m_filling = false;
}

// Empties both copies of the selection together; doing only one would leave the screen and the
// next posting at odds.
void QB_SendInvoice::clearAll()
{
    m_filling = true;
    DBGrid1->clearSelection();
    m_selection.clear();
    m_filling = false;
}

// Posts the selected bills after a confirmation and reports how many were posted. An empty
// selection or any answer but Yes leaves everything, the selection included, as it was.
void QB_SendInvoice::postSelected()
{
    Interaction& ui = m_session.interaction();
    if (m_selection.isEmpty()) {
        ui.message(QStringLiteral("No Invoices Have Been Selected"), QStringLiteral("No Selections"));
        return;
    }
    if (ui.message(QStringLiteral("OK to Post QB Invoices?"), QStringLiteral("Confirm Posting"),
                   Buttons::YesNo, Icon::Question) != Answer::Yes)
        return;
    db::Database& main = m_session.mainDb();
    QbChannel channel = windowChannel(m_session, this, m_processors, billPostingVariant(),
                                      mnuView->isChecked(), ViewCancel::Holds);
    // The copy has to be taken before clearAll(), which empties m_selection; without it the run
    // would get no bills.
    const QList<std::int32_t> selected = m_selection;
    // The run empties the selection whatever became of each bill.
    clearAll();
    const BillPostingRun run = postBillsQB(main, m_session.settings.qbBillsDbPath, ui, channel, m_accounts,
                                           selected, QDate::currentDate());
    // Rereads the bills after the run, so the list shows their new state in the current view.
    refreshData();
    ui.message(QStringLiteral("QB Bills Posted = ") + QString::number(run.posted),
               QStringLiteral("QB INVOICE POST"));
}

// Takes the selected bills back from posted after a password and a confirmation whose default
// answer is No. The menu entry that leads here is enabled by refreshData() in the Posted view
// only. Stopping at either step keeps the selection.
void QB_SendInvoice::resetSelected()
{
    Interaction& ui = m_session.interaction();
    if (m_selection.isEmpty()) {
        ui.message(QStringLiteral("No Invoices Have Been Selected"), QStringLiteral("No Selections"));
        return;
    }
    // Posting a reset bill again enters it in QuickBooks a second time: a manager decides it.
    admin::frmPassword password(m_session, this);
    ui.exec(password);
    if (!password.accepted()) return;
    if (ui.message(QStringLiteral("OK to Reset Select QB Invoice ?"), QStringLiteral("Confirm Reset"),
                   Buttons::YesNo, Icon::Question, Answer::No) != Answer::Yes)
        return;
    const QList<std::int32_t> selected = m_selection;
    const int reset = resetBills(m_session.mainDb(), m_session.settings.qbBillsDbPath, selected);
    // The refresh also empties the selection, so another reset needs a new choice of bills.
    refreshData();
    ui.message(QStringLiteral("QB Bills Reset = ") + QString::number(reset),
               QStringLiteral("QB INVOICE POST (RESET)"));
}

// Opens the report window modally; fromWhere is "PO" from the Updated PO entry and "QB" from the
// bill listing entry.
void QB_SendInvoice::openReports(const QString& fromWhere)
{
    PO_QB_Reports window(m_session, fromWhere, this);
    m_session.interaction().exec(window);
}

} // namespace kx::accounting
