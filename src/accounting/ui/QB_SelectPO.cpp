/*
 * Finds updated purchase orders by vendor, by number or by both, and hands the chosen one on to be
 * billed. getPO() fills the grid from the search fields, and ok() takes the order number back out
 * of the selected row's first cell, so the grid is all that links the two steps.
 * updatedOrderBill() answers with either a refusal, which is shown, or a filled form, which goes
 * to QB_CreateInvoice::offer(). The dialog stays open afterwards.
 */
#include "accounting/ui/QB_SelectPO.h"

#include "accounting/qb_bill_entry.h"
#include "accounting/qb_vendors.h"
#include "accounting/ui/QB_CreateInvoice.h"
#include "common/text.h"
#include "common/ui/dialog_support.h"
#include "platform/convert.h"
#include "platform/format.h"
#include "platform/interaction.h"
#include "db/row_values.h"
#include "platform/ui/trap_errors.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kx::accounting
{

using common::named;

namespace
{
// One grid column: its heading, the row field it shows, and whether the value is formatted as a
// date.
struct UpdatedColumn {
    const char* caption;
    const char* field;
    bool date;
};
// The order here is the order on screen. PO_Number must stay first, because ok() reads the order
// number from column 0.
const UpdatedColumn updatedColumns[] = {{"PO Number", "PO_Number", false},
                                        {"Vendor Number", "Primary_Vendor", false},
                                        {"Order Date", "Order_Date", true},
                                        {"Posting Date", "Posting_Date", true},
                                        {"Freight", "PO_DeliveryCharge", false},
                                        {"Other Charge", "PO_MiscCharge", false},
                                        {"Invoice Number", "Invoice_Number", false},
                                        {"PO Total", "PO_Total", false},
                                        {"Message", "PO_Message", false},
                                        {"Invoice Date", "Invoice_Date", true},
                                        {"Type", "PO_Type", false},
                                        {"QB Ref", "QB_Reference", false}};
// Taken from the table, so a new entry widens the grid and the fill loop together; the entries
// above give 12.
constexpr int updatedColumnCount = int(std::size(updatedColumns));
} // namespace

// Loads the vendor list once, when the window opens. The grid stays empty until the first search.
QB_SelectPO::QB_SelectPO(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("QB_SelectPO"));
    setWindowTitle(QStringLiteral("QB Select Updated PO"));
    Combo1 = named(new QComboBox(this), "Combo1");
    Label2 = named(new QLabel(QStringLiteral("-  OR  -"), this), "Label2");
    Text1 = named(new QLineEdit(this), "Text1");
    Command3 = named(new QPushButton(QStringLiteral("Get PO"), this), "Command3");
    DBGrid1 = named(new QTableWidget(0, updatedColumnCount, this), "DBGrid1");
    QStringList captions;
    for (const UpdatedColumn& c : updatedColumns)
        captions << QString::fromLatin1(c.caption);
    DBGrid1->setHorizontalHeaderLabels(captions);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    // A second row chosen drops the first: one order at a time.
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    Command2 = named(new QPushButton(QStringLiteral("OK"), this), "Command2");
    Command1 = named(new QPushButton(QStringLiteral("Exit"), this), "Command1");
    // Buttons in a QDialog are auto-default, so Enter in the number box would otherwise press one
    // of them.
    for (QPushButton* b : {Command3, Command2, Command1})
        b->setAutoDefault(false);

    auto* search = new QGridLayout;
    search->addWidget(new QLabel(QStringLiteral("Vendor:"), this), 0, 0);
    search->addWidget(Combo1, 0, 1);
    search->addWidget(Label2, 0, 2);
    search->addWidget(new QLabel(QStringLiteral("PO Number:"), this), 0, 3);
    search->addWidget(Text1, 0, 4);
    search->addWidget(Command3, 0, 5);
    search->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(search);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(common::buttonRow({Command2, Command1}));
    resize(900, 460);

    // The entry carries its vendor's own number: a number of more than five digits reads back whole.
    Combo1->addItem(QStringLiteral("Select A Vendor"), 0);
    // An error while reading vendors is trapped here, so the window still opens with the entries
    // added so far, at least the first one.
    trapErrors(m_session.interaction(), [this] {
        for (const db::Row& v : vendorsOfView(m_session.mainDb(), VendorView::All)) {
            const QVariant number = v.value(QStringLiteral("Primary_Vendor"));
            // The padded number is only part of the caption; the entry's data holds the number
            // itself, and getPO() searches by that.
            Combo1->addItem(rowValue::text(v, QStringLiteral("V_Description")).trimmed() +
                                QStringLiteral(" : ") + common::zeroPadLeft(number, 5),
                            rowValue::whole(number));
        }
    });
    Combo1->setCurrentIndex(0);

    connect(Command3, &QPushButton::clicked, this,
            [this] { trapErrors(m_session.interaction(), [this] { getPO(); }); });
    connect(Command2, &QPushButton::clicked, this,
            [this] { trapErrors(m_session.interaction(), [this] { ok(); }); });
    connect(Command1, &QPushButton::clicked, this, &QDialog::reject);
}

// Replaces the grid's rows with the result of a new search. When the search is refused, the
// message appears and the earlier rows stay as they were.
void QB_SelectPO::getPO()
{
    // The "Select A Vendor" entry carries 0, so 0 here means that no vendor was chosen.
    const std::int32_t vendor = Combo1->currentData().toInt();
    if (const auto refusal = updatedOrderSearchRefusal(vendor, Text1->text())) {
        m_session.interaction().message(*refusal, QStringLiteral("PO Select"));
        return;
    }
    const auto rows = updatedOrders(m_session.mainDb(), vendor, Text1->text());
    DBGrid1->clearSelection();
    DBGrid1->setRowCount(int(rows.size()));
    for (int r = 0; r < DBGrid1->rowCount(); ++r)
        for (int c = 0; c < updatedColumnCount; ++c) {
            const QVariant v = rows[std::size_t(r)].value(QString::fromLatin1(updatedColumns[c].field));
            // A date column whose value does not convert falls back to its plain text, as the
            // other columns do.
            const auto day = updatedColumns[c].date ? value::toDate(v) : std::nullopt;
            DBGrid1->setItem(r, c,
                             new QTableWidgetItem(day ? value::formatDate(*day, QStringLiteral("mm/dd/yyyy"))
                                                      : value::toText(v)));
        }
    DBGrid1->clearSelection();
}

// Asks for the bill of the selected order as of today's date. The amounts come from the database
// through updatedOrderBill(), not from the grid, which supplies only the number.
void QB_SelectPO::ok()
{
    Interaction& ui = m_session.interaction();
    // The grid allows a single selected row, so front() is the chosen order once the list is known
    // not to be empty.
    const QModelIndexList chosen = DBGrid1->selectionModel()->selectedRows();
    if (chosen.isEmpty()) {
        ui.message(QStringLiteral("Please Select PO"), QStringLiteral("No Selections"));
        return;
    }
    // The number is parsed from the cell's text, so column 0 has to show plain digits; text that
    // is not a whole number would give 0.
    const std::int32_t po = DBGrid1->item(chosen.front().row(), 0)->text().toInt();
    const auto bill = updatedOrderBill(m_session.mainDb(), po, QDate::currentDate());
    if (const auto* refusal = std::get_if<BillRefusal>(&bill)) {
        ui.message(refusal->text, refusal->title);
        return;
    }
    QB_CreateInvoice::offer(this, m_session, std::get<BillForm>(bill));
}

} // namespace kx::accounting
