/*
 * Lets the user pick pending pre-books and turns them into orders. The grid starts with the rows
 * handed in by the caller, and reloadData replaces them by filter and sort. m_rows holds the data
 * behind the grid under the same row index, while m_clicked holds the selected indexes in the
 * order they were picked. confirm follows m_clicked to build the list it processes, so the order
 * of clicking decides the order of the pre-books. The end of the file registers this window and
 * the other pre-book windows by name.
 */
#include "orderimport/ui/frmPrebookProcess.h"

#include "common/ui/dialog_support.h"
#include "customers/ui/customer_file_hold.h"
#include "orderimport/prebook_process.h"
#include "orderimport/ui/TradeShow_Input.h"
#include "orderimport/ui/frmPrebook.h"
#include "orderimport/ui/tradeShow.h"
#include "platform/format.h"
#include "db/row_values.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace kx::orderimport
{

namespace rv = rowValue;

namespace
{
// Caption and row field for each grid column, in display order. show gives PB_Ship_Date a date
// format and prints the rest as plain text.
const std::pair<const char*, const char*> kProcessColumns[] = {{"Customer", "C_Name"},
                                                               {"Item", "Item_Number"},
                                                               {"Description", "Description"},
                                                               {"Ship Date", "PB_Ship_Date"},
                                                               {"Qty", "PB_Qty"},
                                                               {"", "PB_DeliveryCode"},
                                                               {"Message", "PB_Message"},
                                                               {"Customer #", "C_Number"},
                                                               {"Vendor #", "Vendor_Number"},
                                                               {"Promo Number", "Promotion_Number"},
                                                               {"Price", "PB_Price"},
                                                               {"Discount", "PB_Discount"},
                                                               {"Option", "PB_Option"}};
// Taken from the table, 13 at present, so that a column added above reaches the grid and the fill
// loop without another change.
constexpr int kProcessColumnCount = static_cast<int>(std::size(kProcessColumns));

} // namespace

// Builds the window and fills the grid with the caller's pre-books, without running the filter
// query first.
frmPrebookProcess::frmPrebookProcess(Session& session, const PrebookProcessInput& input, QWidget* parent)
    : QDialog(parent), m_session(session), m_input(input)
{
    setObjectName(QStringLiteral("frmPrebookProcess"));
    setWindowTitle(QStringLiteral("Create Orders From Prebooks"));
    // Its list names each pre-book's customer: a route's stops are not renumbered while it is open.
    customers::holdCustomerFileWhileOpen(*this, session);
    auto* frame = new QGroupBox(this);
    Option1 = named(new QRadioButton(QStringLiteral("Customer"), frame), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("Ship Date"), frame), "Option2");
    Option3 = named(new QRadioButton(QStringLiteral("Item"), frame), "Option3");
    Option1->setChecked(true);
    Combo4 = named(new QComboBox(frame), "Combo4");
    Combo5 = named(new QComboBox(frame), "Combo5");
    Text1 = named(new QLineEdit(QStringLiteral("ALL"), frame), "Text1");
    Text2 = named(new QLineEdit(QStringLiteral("ALL"), frame), "Text2");
    Command3 = named(new QPushButton(QStringLiteral("Refresh"), frame), "Command3");
    Command4 = named(new QPushButton(QStringLiteral("Select All"), frame), "Command4");
    Command5 = named(new QPushButton(QStringLiteral("Clear All"), frame), "Command5");
    Command1 = named(new QPushButton(QStringLiteral("OK"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("Cancel"), this), "Command2");
    // With autoDefault off on all five, Enter in one of the filter boxes does not press OK or
    // another button by accident.
    for (QPushButton* b : {Command1, Command2, Command3, Command4, Command5})
        b->setAutoDefault(false);

    auto* sorts = new QHBoxLayout;
    for (QRadioButton* o : {Option1, Option2, Option3}) {
        sorts->addWidget(o);
        // clicked is used and not toggled: a change of sort toggles two radio buttons, which would
        // load the list twice.
        connect(o, &QRadioButton::clicked, this, &frmPrebookProcess::reloadData);
    }
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Vendor Select:"), Combo4);
    form->addRow(QStringLiteral("Promo Select:"), Combo5);
    form->addRow(QStringLiteral("Ship Date ="), Text1);
    form->addRow(QStringLiteral("Customer Number ="), Text2);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addLayout(sorts);
    frameLayout->addLayout(form);
    frameLayout->addLayout(common::buttonRow({Command3, Command4, Command5}));

    DBGrid1 = named(new QTableWidget(0, kProcessColumnCount, this), "DBGrid1");
    QStringList captions;
    for (const auto& c : kProcessColumns)
        captions << QString::fromLatin1(c.first);
    DBGrid1->setHorizontalHeaderLabels(captions);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::MultiSelection);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(common::buttonRow({Command1, Command2}));
    resize(1000, 560);

    connect(Command3, &QPushButton::clicked, this, &frmPrebookProcess::reloadData);
    connect(Command4, &QPushButton::clicked, this, &frmPrebookProcess::selectAll);
    connect(Command5, &QPushButton::clicked, this, &frmPrebookProcess::clearAll);
    connect(Command1, &QPushButton::clicked, this, &frmPrebookProcess::confirm);
    connect(Command2, &QPushButton::clicked, this, &frmPrebookProcess::reject);
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &frmPrebookProcess::selectionChanged);

    trapErrors(m_session.interaction(), [this] {
        Combo4->addItems(vendorEntries(m_session.mainDb()));
        Combo5->addItems(promotionEntries(m_session.mainDb()));
        // The first promotion entry is renamed to say that nothing is filtered; reloadData treats
        // index 0 that way.
        Combo5->setItemText(0, QStringLiteral("All Promotions / Trade Shows"));
    });
    // This is the overload that fills the grid, not QWidget::show. It comes last because it needs
    // DBGrid1 to exist.
    show(m_input.prebooks);
}

// Runs the window and returns what confirm stored in ordersCreated. Cancel does not touch that
// member.
std::optional<std::int32_t> frmPrebookProcess::run(Session& session, QWidget* parent,
                                                   const PrebookProcessInput& input)
{
    frmPrebookProcess window(session, input, parent);
    session.interaction().exec(window);
    return window.ordersCreated;
}

// Replaces the listed pre-books and drops the selection. Rows and grid are filled in the same
// order, which lets confirm use a grid row as an index into m_rows.
void frmPrebookProcess::show(std::vector<db::Row> rows)
{
    m_rows = std::move(rows);
    const QSignalBlocker quiet(DBGrid1->selectionModel());
    DBGrid1->clearSelection();
    // The blocked signal keeps selectionChanged from emptying this list, so it is cleared by hand.
    // Old indexes would otherwise point at different pre-books in the new m_rows.
    m_clicked.clear();
    DBGrid1->setRowCount(static_cast<int>(m_rows.size()));
    for (int r = 0; r < static_cast<int>(m_rows.size()); ++r)
        for (int c = 0; c < kProcessColumnCount; ++c) {
            // The pattern here is the one value::formatDate reads. QDate::toString, used elsewhere
            // for the same layout, wants the month as MM.
            const QString field = QString::fromLatin1(kProcessColumns[c].second);
            DBGrid1->setItem(r, c,
                             new QTableWidgetItem(field == QLatin1String("PB_Ship_Date")
                                                      ? value::formatDate(rv::date(m_rows[r], field),
                                                                          QStringLiteral("mm/dd/yyyy"))
                                                      : rv::asText(m_rows[r], field)));
        }
}

// Builds a filter from the controls and reloads the grid. It runs for the Refresh button and for
// each click on a sort option, and the previous selection is lost when new rows arrive.
void frmPrebookProcess::reloadData()
{
    trapErrors(m_session.interaction(), [this] {
        PrebookProcessFilter f;
        f.sort = Option2->isChecked()   ? PrebookProcessFilter::Sort::ShipDate
                 : Option3->isChecked() ? PrebookProcessFilter::Sort::Item
                                        : PrebookProcessFilter::Sort::Customer;
        // The first entry sets no vendor filter, and neither does an empty list, whose index is
        // -1. The promotion list works the same way.
        if (Combo4->currentIndex() > 0) f.vendor = vendorOfEntry(Combo4->currentText());
        if (Combo5->currentIndex() > 0) f.promotion = promotionOfEntry(Combo5->currentText());
        // Both texts are passed on as typed, starting from "ALL"; this method does not interpret
        // them.
        f.shipDate = Text1->text();
        f.customer = Text2->text();
        // When no result comes back, the grid, m_rows and the selection stay as they were. An
        // empty result is different: it empties the grid.
        if (auto rows = prebooksToProcess(m_session.mainDb(), m_session.interaction(), f))
            show(std::move(*rows));
    });
}

// Keeps m_clicked in picking order, which the selection model does not record. With m_clicked at
// 5, 2 and rows 2, 3 and 5 now selected, 5 and 2 keep their places and 3 is added, giving 5, 2, 3.
// Deselecting 5 then leaves 2, 3.
void frmPrebookProcess::selectionChanged()
{
    std::vector<int> now;
    for (const QModelIndex& index : DBGrid1->selectionModel()->selectedRows())
        now.push_back(index.row());
    // Rows that left the selection go; rows that came in join at the end, in grid order.
    std::erase_if(m_clicked, [&](int r) { return std::find(now.begin(), now.end(), r) == now.end(); });
    // selectedRows has no promised order, so rows that arrive together are sorted before they are
    // appended.
    std::sort(now.begin(), now.end());
    for (const int r : now)
        if (std::find(m_clicked.begin(), m_clicked.end(), r) == m_clicked.end()) m_clicked.push_back(r);
}

// Selects every row in grid order. The clearing comes first so that earlier clicks do not keep
// their place at the front: after picking 5 and 2, the order would otherwise begin 5, 2, 0, 1.
void frmPrebookProcess::selectAll()
{
    DBGrid1->clearSelection();
    for (int r = 0; r < DBGrid1->rowCount(); ++r)
        DBGrid1->selectionModel()->select(DBGrid1->model()->index(r, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// Clearing emits selectionChanged, which empties m_clicked.
void frmPrebookProcess::clearAll()
{
    DBGrid1->clearSelection();
}

// Asks for confirmation and creates the orders. With nothing selected, or on "No", the window
// stays open and the selection is kept.
void frmPrebookProcess::confirm()
{
    Interaction& ui = m_session.interaction();
    if (m_clicked.empty()) {
        ui.message(QStringLiteral("Please select one or more prebooks."),
                   QStringLiteral("Create Prebook Orders"));
        return;
    }
    if (ui.message(QStringLiteral("Are you sure that you want to create orders for selected prebook items?"),
                   QStringLiteral("Confirm Prebooks"), Buttons::YesNo) != Answer::Yes)
        return;
    std::vector<db::Row> selected;
    // Copies the rows in picking order. The indexes are valid because show replaces m_rows and
    // clears m_clicked together.
    for (const int r : m_clicked)
        selected.push_back(m_rows[static_cast<std::size_t>(r)]);
    trapErrors(ui, [&] {
        // Without a target nothing is processed. The return leaves the lambda alone, so the window
        // still closes through accept below.
        if (!m_input.target) return;
        ordersCreated =
            processPrebooksIntoOrders(m_session.mainDb(), ui, *m_input.target, selected).ordersCreated;
    });
    accept();
}

// Makes the pre-book windows available by name, so a caller needs no include of their classes.
// Three open as plain modal windows, while frmPrebookProcess is registered with an input and a
// result type.
void registerPrebookWindows(common::WindowRegistry& registry)
{
    registry.add(QStringLiteral("mnuPreBook"), common::showModal<frmPrebook>);
    registry.add(QStringLiteral("mnuTST"), common::showModal<tradeShow>);
    registry.add(QStringLiteral("mnuTSP"), common::showModal<TradeShow_Input>);
    registry.addDialog<PrebookProcessInput, std::int32_t>(
        QStringLiteral("frmPrebookProcess"),
        [](QWidget* parent, Session& session, const PrebookProcessInput& in) {
            // The lambda just adapts the argument order, as the registry passes the parent first
            // and run takes the session first.
            return frmPrebookProcess::run(session, parent, in);
        });
}

} // namespace kx::orderimport
