/*
 * Shows posted POs in a grid and writes each edit of an invoice date or number straight to the
 * database, with no save button. loadData queries the rows in the order held by strOrder and fills
 * the table; cellChanged then checks and saves one cell at a time. Each item keeps its last
 * accepted text under Qt::UserRole, so a refused edit can be undone without another query.
 * m_filling is raised around the fill and around text the code itself puts in a cell, since Qt
 * reports those through the same signal as typing.
 */
#include "purchasing/ui/poInvoiceUpdate.h"

#include "platform/convert.h"
#include "platform/format.h"
#include "db/row_values.h"
#include "platform/ui/named.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kx::purchasing
{

namespace
{
// The order here is the column order of the grid. cellChanged reads the PO number from column 0
// and the header fixes the invoice date at 4 and the invoice number at 5, so moving or inserting
// an entry means changing those too.
const struct {
    const char* caption;
    const char* field;
} columns[] = {
    {"PO Number", "PO_Number"},
    {"Vendor", "V_Description"},
    {"Order_Date", "Order_Date"},
    {"Posting_Date", "Posting_Date"},
    {"Invoice Date", "Invoice_Date"},
    {"Invoice Number", "Invoice_Number"},
    {"PO_DeliveryCharge", "PO_DeliveryCharge"},
    {"PO_MiscCharge", "PO_MiscCharge"},
    {"PO_Total", "PO_Total"},
    {"PO_Message", "PO_Message"},
};

QString cellText(const db::Row& r, const QString& field)
{
    const QVariant v = r.value(field);
    // The field name picks the format: Order_Date, Posting_Date and Invoice_Date match the suffix,
    // while PO_DeliveryCharge and the rest go through the plain text conversion.
    if (field.endsWith(QLatin1String("_Date")))
        return value::formatDate(rowValue::date(r, field), QStringLiteral("m/d/yyyy"));
    return value::toText(v);
}
} // namespace

poInvoiceUpdate::poInvoiceUpdate(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("poInvoiceUpdate"));
    setWindowTitle(QStringLiteral("P.O. Invoice Update"));
    auto* options = new QGroupBox(QStringLiteral("Display by:"), this);
    auto* optionRow = new QHBoxLayout(options);
    Option1 = named(new QRadioButton(QStringLiteral("Vendor"), options), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("Posting Date"), options), "Option2");
    Option3 = named(new QRadioButton(QStringLiteral("PO Number"), options), "Option3");
    // Must agree with strOrder's initial value, Vendor, because the first load reads strOrder and
    // not the buttons.
    Option1->setChecked(true);
    const std::pair<QRadioButton*, PostedOrder> choices[] = {{Option1, PostedOrder::Vendor},
                                                             {Option2, PostedOrder::PostingDate},
                                                             {Option3, PostedOrder::PONumber}};
    for (const auto& [button, order] : choices) {
        optionRow->addWidget(button);
        // clicked also fires for the button already chosen, so clicking it again reloads the grid
        // from the database.
        connect(button, &QRadioButton::clicked, this, [this, order = order] {
            strOrder = order;
            loadData();
        });
    }
    DBGrid1 = named(new QTableWidget(0, int(std::size(columns)), this), "DBGrid1");
    QStringList captions;
    for (const auto& c : columns)
        captions << QString::fromLatin1(c.caption);
    DBGrid1->setHorizontalHeaderLabels(captions);
    DBGrid1->verticalHeader()->hide();
    Command1 = named(new QPushButton(QStringLiteral("Exit"), this), "Command1");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(options);
    layout->addWidget(DBGrid1);
    layout->addWidget(Command1, 0, Qt::AlignRight);
    connect(Command1, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBGrid1, &QTableWidget::cellChanged, this, &poInvoiceUpdate::cellChanged);
    resize(900, 400);
    loadData();
}

void poInvoiceUpdate::loadData()
{
    // setItem raises cellChanged for every cell. Without the flag the fill would be taken for
    // typing and written back to the database.
    m_filling = true;
    const auto rows = postedPOInvoices(m_session.mainDb(), strOrder);
    DBGrid1->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < int(std::size(columns)); ++c) {
            auto* item =
                new QTableWidgetItem(cellText(rows[std::size_t(r)], QString::fromLatin1(columns[c].field)));
            // Clearing the editable bit is what protects the other columns, above all the PO
            // number that serves as the key for saving.
            if (c != invoiceDateColumn && c != invoiceNumberColumn)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            // Stored before setItem, so the undo text is there by the time the cell can be edited.
            item->setData(Qt::UserRole, item->text());
            DBGrid1->setItem(r, c, item);
        }
    if (!rows.empty()) DBGrid1->setCurrentCell(0, 0);
    m_filling = false;
}

void poInvoiceUpdate::cellChanged(int row, int column)
{
    if (m_filling) return;
    QTableWidgetItem* item = DBGrid1->item(row, column);
    const long po = DBGrid1->item(row, 0)->text().toLong();
    const QString typed = item->text().trimmed();
    // Restores the last accepted text under m_filling; otherwise the restored text would arrive
    // here as a new edit and be saved.
    const auto putBack = [&] {
        m_filling = true;
        item->setText(item->data(Qt::UserRole).toString());
        m_filling = false;
    };
    try {
        if (column == invoiceDateColumn) {
            // An emptied cell is a valid entry and saves "no date", whereas text that toDate can't
            // read is refused. That is why both tests are needed below.
            const auto date = typed.isEmpty() ? std::optional<QDate>() : value::toDate(typed);
            if (!typed.isEmpty() && !date) {
                m_session.interaction().message(QStringLiteral("Invalid Date.  Please enter the date as "
                                                               "mm/dd/yyyy."),
                                                QStringLiteral("Invalid Entry"));
                putBack();
                return;
            }
            saveInvoiceDate(m_session.mainDb(), po, date);
            m_filling = true;
            // Rewrites the entry in the grid's own format: 5 March 2024 becomes 3/5/2024 however
            // it was typed.
            item->setText(date ? value::formatDate(*date, QStringLiteral("m/d/yyyy")) : QString());
            m_filling = false;
        } else if (column == invoiceNumberColumn) {
            saveInvoiceNumber(m_session.mainDb(), po, typed);
        }
        // Reached only when nothing above threw, so after a failed save the undo text is still the
        // earlier one.
        item->setData(Qt::UserRole, item->text());
    } catch (const Error& e) {
        putBack();
        m_session.interaction().message(e.description(),
                                        QStringLiteral("Error Number: ") + QString::number(e.number()));
    }
}

} // namespace kx::purchasing
