/*
 * Lists the Michigan receipts of a date range in a grid and adds, edits and deletes them in the
 * Michigan database. New receipts come either from the typed boxes or from purchase orders
 * selected in a list, which are read from the main database. Adding, deleting and choosing a range
 * end in dateRangeDisp, which rereads the rows and refills the grid; a cell edit writes one field
 * and rereads only when it is refused. m_filling keeps a refill from being taken for user edits,
 * and m_changeMode holds back editing and deletion until the menu turns them on.
 */
#include "filings/ui/michigan_receipts_window.h"

#include "common/ui/dateRangeSelect.h"
#include "common/ui/dialog_support.h"
#include "common/ui/grid_delete.h"
#include "filings/michigan/michigan_data.h"
#include "filings/michigan/michigan_records.h"
#include "filings/michigan/michigan_reports.h"
#include "platform/convert.h"
#include "platform/format.h"
#include "platform/ui/trap_errors.h"
#include "session/session.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kx::filings
{

namespace
{
const QString kReceiptsTitle = QStringLiteral("MI Reporting - Invoice Receipts");

// Ties a grid heading to the database field behind it. The field name serves both to read the
// value and to write an edited cell back; date marks the fields shown as MM/dd/yyyy.
struct GridColumn {
    const char* caption;
    const char* field;
    bool date;
};
// An entry's position is its column number in the grid: dateRangeDisp fills in this order and
// cellChanged indexes the table by the edited column, so an edit in column 5 writes
// Invoice_Number. Reordering entries moves both together.
const GridColumn gridColumns[] = {{"Date Rec'd", "Date_Recd", true},
                                  {"Supplier Name", "supplier_name", false},
                                  {"Supplier FEIN", "supplier_FEIN", false},
                                  {"Type", "supplier_type", false},
                                  {"Invoice Date", "Invoice_Date", true},
                                  {"Invoice Number", "Invoice_Number", false},
                                  {"Pack / Size", "Pack_Size", false},
                                  {"Total Sticks", "Total_Sticks", false},
                                  {"Total Sticks Prepaid", "Total_Sticks_Prepaid", false},
                                  {"Total OTP", "Total_OTP", false},
                                  {"Total OTP Prepaid", "Total_OTP_Prepaid", false}};

QLineEdit* box(QWidget* parent, const char* name)
{
    return named(new QLineEdit(parent), name);
}

} // namespace

MI_ManualReceipts::MI_ManualReceipts(Session& session, const QDate& start, const QDate& end,
                                     const std::array<int, 13>& categoryFlags, QWidget* parent)
    : QDialog(parent), startDate(start), endDate(end), m_session(session), m_categoryFlags(categoryFlags)
{
    setObjectName(QStringLiteral("MI_ManualReceipts"));
    setWindowTitle(kReceiptsTitle);

    auto* bar = new QMenuBar(this);
    mnuOptions = named(bar->addMenu(QStringLiteral("&Options")), "mnuOptions");
    mnuSetDate = named(mnuOptions->addAction(QStringLiteral("Set Display Date Range")), "mnuSetDate");
    mnuChange = named(mnuOptions->addAction(QStringLiteral("Change Entries")), "mnuChange");
    mnuPrint = named(mnuOptions->addAction(QStringLiteral("Print Listing")), "mnuPrint");

    Option1 = named(new QRadioButton(QStringLiteral("Manual Invoices"), this), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("Invoices from POs"), this), "Option2");
    // Checked before the toggled handler is connected, so no frame reacts; Frame3 is hidden by
    // hand further down to match this choice.
    Option2->setChecked(true);

    Frame3 = named(new QGroupBox(this), "Frame3");
    Combo3 = named(new QComboBox(Frame3), "Combo3");
    Text1 = box(Frame3, "Text1");
    Text2 = box(Frame3, "Text2");
    Text3 = box(Frame3, "Text3");
    Text4 = box(Frame3, "Text4");
    // A starting value only. addManual leaves this box out when it clears the others, so the last
    // pack size typed stays for the next invoice.
    Text4->setText(QStringLiteral("20"));
    Text5 = box(Frame3, "Text5");
    Text6 = box(Frame3, "Text6");
    Text7 = box(Frame3, "Text7");
    Text8 = box(Frame3, "Text8");
    Command3 = named(new QPushButton(QStringLiteral("Add Manual Invoice"), Frame3), "Command3");
    auto* manual = new QGridLayout(Frame3);
    manual->addWidget(new QLabel(QStringLiteral("Vendor:"), Frame3), 0, 0);
    manual->addWidget(Combo3, 0, 1, 1, 4);
    const std::pair<const char*, QLineEdit*> left[] = {
        {"Invoice Number:", Text1}, {"Invoice Date:", Text2}, {"Date Rec'd:", Text3}, {"Pack/Size:", Text4}};
    // The label and its box share a row because only the second addWidget advances the counter;
    // the four pairs land in rows 1 to 4, under the vendor line in row 0.
    int row = 1;
    for (const auto& [caption, b] : left) {
        manual->addWidget(new QLabel(QString::fromLatin1(caption), Frame3), row, 0);
        manual->addWidget(b, row++, 1);
    }
    manual->addWidget(new QLabel(QStringLiteral("Tax Prepaid"), Frame3), 1, 4);
    manual->addWidget(new QLabel(QStringLiteral("Total Sticks:"), Frame3), 2, 2);
    manual->addWidget(Text5, 2, 3);
    manual->addWidget(Text6, 2, 4);
    manual->addWidget(new QLabel(QStringLiteral("Total OTP Cost:"), Frame3), 3, 2);
    manual->addWidget(Text7, 3, 3);
    manual->addWidget(Text8, 3, 4);
    manual->addWidget(Command3, 4, 3, 1, 2);

    Frame4 = named(new QGroupBox(QStringLiteral("POs with Cigarette or OTP Purchases"), this), "Frame4");
    List1 = named(new QListWidget(Frame4), "List1");
    // In this mode a plain click switches one order on or off, so several can be gathered without
    // holding a key.
    List1->setSelectionMode(QAbstractItemView::MultiSelection);
    Command5 = named(new QPushButton(QStringLiteral("Refresh"), Frame4), "Command5");
    Command6 = named(new QPushButton(QStringLiteral("Select All"), Frame4), "Command6");
    Command7 = named(new QPushButton(QStringLiteral("Clear All"), Frame4), "Command7");
    Command4 = named(new QPushButton(QStringLiteral("Add Invoice(s) From PO"), Frame4), "Command4");
    auto* po = new QGridLayout(Frame4);
    po->addWidget(List1, 0, 0, 4, 1);
    po->addWidget(Command5, 0, 1);
    po->addWidget(Command6, 1, 1);
    po->addWidget(Command7, 2, 1);
    po->addWidget(Command4, 3, 1);

    DBGrid1 = named(new QTableWidget(this), "DBGrid1");
    DBGrid1->setColumnCount(static_cast<int>(std::size(gridColumns)));
    QStringList captions;
    for (const GridColumn& c : gridColumns)
        captions << QString::fromLatin1(c.caption);
    DBGrid1->setHorizontalHeaderLabels(captions);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setMinimumSize(900, 220);
    Label7 = named(new QLabel(this), "Label7");
    Command2 = named(new QPushButton(QStringLiteral("Print for Date Range"), this), "Command2");
    Command1 = named(new QPushButton(QStringLiteral("Exit"), this), "Command1");

    auto* switches = new QHBoxLayout;
    switches->addWidget(Option1);
    switches->addWidget(Option2);
    switches->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(bar);
    layout->addLayout(switches);
    layout->addWidget(Frame3);
    layout->addWidget(Frame4);
    layout->addWidget(DBGrid1);
    layout->addWidget(Label7);
    layout->addLayout(common::buttonRow({Command2, Command1}));

    // Loading: the vendors with a FEIN, the number carried with each entry.
    Combo3->addItem(QStringLiteral("Select Vendor"), 0);
    // Trapped on its own, so a failed vendor read still leaves a window that opens, with "Select
    // Vendor" as its sole choice.
    trapErrors(session.interaction(), [this] {
        m_vendors = michiganVendorChoices(m_session.mainDb());
        for (const MichiganVendorChoice& v : m_vendors)
            Combo3->addItem(v.text, v.number);
    });
    Combo3->setCurrentIndex(0);
    Frame3->hide();

    // Turns a member function into a click handler that runs inside trapErrors. body is captured
    // by value, as the handler is called long after this constructor has returned.
    const auto trapped = [this](void (MI_ManualReceipts::*body)()) {
        return [this, body] { trapErrors(m_session.interaction(), [this, body] { (this->*body)(); }); };
    };
    // The two radio buttons share a parent and exclude each other, so following Option1 alone
    // covers both: on shows the typed boxes, off shows the purchase orders.
    connect(Option1, &QRadioButton::toggled, this, [this](bool manual) {
        Frame3->setVisible(manual);
        Frame4->setVisible(!manual);
    });
    connect(Command3, &QPushButton::clicked, this, trapped(&MI_ManualReceipts::addManual));
    connect(Command5, &QPushButton::clicked, this, trapped(&MI_ManualReceipts::refreshData));
    connect(Command6, &QPushButton::clicked, List1, &QListWidget::selectAll);
    connect(Command7, &QPushButton::clicked, List1, &QListWidget::clearSelection);
    connect(Command4, &QPushButton::clicked, this, trapped(&MI_ManualReceipts::addInvoices));
    connect(mnuSetDate, &QAction::triggered, this, trapped(&MI_ManualReceipts::setDateRange));
    connect(mnuChange, &QAction::triggered, this, [this] {
        // Editing and deleting stay on until the window closes.
        m_changeMode = true;
        DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                 QAbstractItemView::AnyKeyPressed);
    });
    // The table sends cellChanged for items set by code as well as for typed text; without the
    // m_filling test every refill would write its own values back to the database.
    connect(DBGrid1, &QTableWidget::cellChanged, this, [this](int r, int c) {
        if (m_filling) return;
        trapErrors(m_session.interaction(), [&] { cellChanged(r, c); });
    });
    // The key handler is attached from the start, so the mode is tested at each key press rather
    // than when connecting.
    common::onDeleteKey(DBGrid1, [this](const std::set<int>& rows) {
        if (!m_changeMode) return;
        trapErrors(m_session.interaction(), [&] { removeRows(rows); });
    });
    // The range is read through this when the report is asked for, so a print follows the latest
    // date choice.
    const auto print = [this] {
        printMichiganReport(m_session,
                            michiganReceiptsList(m_session.settings.dataFolder, startDate, endDate));
    };
    connect(Command2, &QPushButton::clicked, this, print);
    connect(mnuPrint, &QAction::triggered, this, print);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);

    trapErrors(session.interaction(), [this] { dateRangeDisp(); });
}

MI_ManualReceipts::~MI_ManualReceipts() = default;

// Rereads the receipts of the current range and rebuilds the grid from them. The rows are fetched
// before m_filling is raised, so a read that throws does not leave the flag set and later edits
// ignored.
void MI_ManualReceipts::dateRangeDisp()
{
    Label7->setText(michiganReceiptsRangeText(startDate, endDate));
    const auto mi = openMichiganDatabase(m_session);
    const std::vector<db::Row> rows = michiganReceiptsInRange(*mi, startDate, endDate);
    m_filling = true;
    DBGrid1->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        int c = 0;
        for (const GridColumn& col : gridColumns) {
            // A date field that does not convert to a valid date is shown blank; the other fields
            // go through the general text conversion.
            const QVariant v = rows[r].value(QString::fromLatin1(col.field));
            const QString text = col.date ? (michiganDateOf(v).isValid()
                                                 ? michiganDateOf(v).toString(QStringLiteral("MM/dd/yyyy"))
                                                 : QString())
                                          : value::toText(v);
            auto* item = new QTableWidgetItem(text);
            // The receipt's key travels with the first cell only. cellChanged and removeRows fetch
            // it from column 0, whichever column was edited or selected.
            if (c == 0) item->setData(Qt::UserRole, rows[r].value(QStringLiteral("Receipt_ID")));
            DBGrid1->setItem(r, c++, item);
        }
    }
    DBGrid1->resizeColumnsToContents();
    m_filling = false;
}

// Checks the typed invoice, stores it, empties the boxes and shows the list again. A refused entry
// returns before anything is stored or cleared, so the user corrects what was typed.
void MI_ManualReceipts::addManual()
{
    ManualReceiptEntry e;
    // "Select Vendor" carries 0, so an invoice with no vendor chosen reaches validateFields with
    // vendor 0.
    e.vendor = Combo3->currentData().toLongLong();
    e.invoiceNumber = Text1->text();
    e.invoiceDate = Text2->text();
    e.dateReceived = Text3->text();
    e.packSize = Text4->text();
    e.sticks = Text5->text();
    e.sticksPrepaid = Text6->text();
    e.otp = Text7->text();
    e.otpPrepaid = Text8->text();
    if (const auto fault = validateFields(e)) {
        m_session.interaction().message(fault->message, QStringLiteral("Invalid Entry"));
        // The fault names its box by object name, so names such as "Text2" given in the
        // constructor must stay in step with what validateFields returns. An unknown name moves no
        // focus.
        if (auto* focus = Frame3->findChild<QLineEdit*>(fault->focus)) focus->setFocus();
        return;
    }
    // Blank amounts are saved, and shown, as zeros.
    for (QLineEdit* amount : {Text5, Text6, Text7, Text8})
        if (amount->text().trimmed().isEmpty()) amount->setText(QStringLiteral("0"));
    {
        // mi ends with this block, before dateRangeDisp opens the database for itself.
        const auto mi = openMichiganDatabase(m_session);
        addManualReceipt(*mi, m_session.mainDb(), e);
    }
    for (QLineEdit* b : {Text1, Text2, Text3, Text5, Text6, Text7, Text8})
        b->clear();
    Combo3->setCurrentIndex(0);
    dateRangeDisp();
}

void MI_ManualReceipts::refreshData()
{
    // The list is made afresh, so each purchase order is listed once.
    List1->clear();
    for (const MichiganPoChoice& p : michiganPoList(m_session.mainDb(), m_categoryFlags)) {
        // Passing List1 to the constructor appends the item, so no separate add is needed. The
        // order number is kept beside the text because addInvoices works from the number.
        auto* item = new QListWidgetItem(p.text, List1);
        item->setData(Qt::UserRole, p.po);
    }
}

// Turns the selected purchase orders into receipts. Say 101, 102 and 103 are selected: 101 has no
// rows and is passed over, 102 was converted before and the user answers No, 103 is new. Only 103
// enters taken and is written.
void MI_ManualReceipts::addInvoices()
{
    Interaction& ui = m_session.interaction();
    const auto mi = openMichiganDatabase(m_session);
    // Has to run before michiganPoConversions looks up the selected orders, so that whatever it
    // records can lead to the question below.
    recordEarlierMichiganConversions(*mi, m_session.mainDb(), m_categoryFlags);
    std::vector<long long> selected;
    for (int i = 0; i < List1->count(); ++i)
        if (QListWidgetItem* item = List1->item(i); item->isSelected())
            selected.push_back(item->data(Qt::UserRole).toLongLong());
    // The selected orders are read together and written together once every question is answered, so
    // no question waits inside a write.
    const auto receipts = michiganPoReceiptsOf(m_session.mainDb(), selected, m_categoryFlags);
    const auto earlier = michiganPoConversions(*mi, selected);
    std::vector<MichiganPoRows> taken;
    for (long long po : selected) {
        const auto found = receipts.find(po);
        // An order that yields no receipt rows is left out without a message, and before the
        // question about converting again, which would be pointless for it.
        if (found == receipts.end() || found->second.rows.empty()) continue;
        // A purchase order is converted once unless the user wants its rows again.
        if (const auto e = earlier.find(po);
            e != earlier.end() && ui.message(michiganConvertAgainQuestion(po, e->second), kReceiptsTitle,
                                             Buttons::YesNo, Icon::Question, Answer::No) != Answer::Yes)
            continue;
        taken.push_back({po, found->second.rows});
    }
    // All accepted orders go in one call; when each was empty or declined, nothing is written and
    // the list is merely shown again.
    if (!taken.empty()) addMichiganReceipts(*mi, taken);
    dateRangeDisp();
}

void MI_ManualReceipts::setDateRange()
{
    common::DateRangeRequest request =
        common::dateRangeRequest(common::DateRangeMode::MichiganReceipts, QDate::currentDate());
    // The range now on display replaces the request's own dates, so the dialog opens on what the
    // user is looking at. A cancelled dialog leaves both dates as they were.
    request.startDate = startDate;
    request.endDate = endDate;
    if (const auto answer = common::dateRangeSelect::ask(m_session.interaction(), request)) {
        startDate = answer->startDate;
        endDate = answer->endDate;
    }
    dateRangeDisp();
}

// Stores one edited cell, finding the receipt by the key in column 0 and the field by the column's
// place in gridColumns. After a successful change the grid is not reread and keeps the text as
// typed.
void MI_ManualReceipts::cellChanged(int row, int column)
{
    const long long id = DBGrid1->item(row, 0)->data(Qt::UserRole).toLongLong();
    const QString field = QString::fromLatin1(gridColumns[column].field);
    const auto mi = openMichiganDatabase(m_session);
    try {
        changeMichiganReceipt(*mi, id, field, DBGrid1->item(row, column)->text());
    } catch (const Error&) {
        // The cell shows the stored value again.
        dateRangeDisp();
        // Passed on to trapErrors in the connected handler. The refill above runs under m_filling,
        // so putting the old value back does not start another edit.
        throw;
    }
}

// Deletes the selected receipts inside one transaction, with commit reached only after each delete
// has succeeded. Grid rows are not removed in the loop, so the row numbers in the set keep
// pointing at the right receipts; the reread afterwards drops them from view.
void MI_ManualReceipts::removeRows(const std::set<int>& rows)
{
    // Asked before anything is opened for writing.
    if (m_session.interaction().message(
            QStringLiteral("Are you sure that you want to delete the selected receipts ?"), kReceiptsTitle,
            Buttons::YesNo, Icon::Question, Answer::No) != Answer::Yes)
        return;
    const auto mi = openMichiganDatabase(m_session);
    db::Transaction t(*mi);
    for (const int r : rows)
        deleteMichiganReceipt(*mi, DBGrid1->item(r, 0)->data(Qt::UserRole).toLongLong());
    t.commit();
    dateRangeDisp();
}

} // namespace kx::filings
