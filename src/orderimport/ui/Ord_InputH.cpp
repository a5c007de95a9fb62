/*
 * Adds a history panel to the quantity grid: whenever the cursor enters a row, the current
 * customer's past lines for that item are read from the main database and shown beside it. The
 * base class calls filled and rowEntered only once the window is shown, by which time the
 * constructor has made DBGrid2.
 */
#include "orderimport/ui/Ord_InputH.h"

#include "orders/order_context.h"
#include "platform/convert.h"
#include "platform/format.h"
#include "platform/ui/named.h"
#include "session/session.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kx::orderimport
{

Ord_InputH::Ord_InputH(Session& session, const QuickEntryInput& input, QWidget* parent)
    : Ord_Input(session, input, QuickWindow::Ord_InputH, parent)
{
    resize(1100, 600);
    Frame3 = named(new QGroupBox(QStringLiteral("Order History: Most recent to oldest"), this), "Frame3");
    auto* box = new QVBoxLayout(Frame3);
    DBGrid2 = named(new QTableWidget(0, 6, Frame3), "DBGrid2");
    DBGrid2->setHorizontalHeaderLabels({QStringLiteral("Item Number"), QStringLiteral("Shipped"),
                                        QStringLiteral("Ordered"), QStringLiteral("Invoice Date"),
                                        QStringLiteral("Invoice Number"), QStringLiteral("Price")});
    DBGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid2->verticalHeader()->hide();
    box->addWidget(DBGrid2);
    // m_body comes from the base constructor's build. The stretch of 2 stands against the grid's
    // 3, so 1000 pixels split into about 600 and 400.
    m_body->addWidget(Frame3, 2);
}

void Ord_InputH::filled(int rows)
{
    // Only the table is hidden; its titled frame stays.
    if (rows == 0) DBGrid2->hide();
}

void Ord_InputH::rowEntered(int row)
{
    // A selection without a date asks for the history as "ALL".
    const QString since = m_in.selection.selectDate.value_or(QStringLiteral("ALL"));
    const std::vector<db::Row> lines = quickItemHistory(
        m_session.mainDb(), m_in.target->context().order.currentCustomer, model()->itemAt(row), since);
    // Shrinking the table deletes the surplus rows, so an item without history leaves it empty
    // rather than showing the previous item's lines.
    DBGrid2->setRowCount(static_cast<int>(lines.size()));
    for (int r = 0; r < DBGrid2->rowCount(); ++r) {
        const db::Row& line = lines[static_cast<std::size_t>(r)];
        // The order must match the header labels set in the constructor. An invoice date that
        // cannot be converted is passed on as a null date, so the line itself is still shown.
        const QStringList texts = {
            value::toText(line.value(QStringLiteral("Item_Number"))),
            value::toText(line.value(QStringLiteral("Quantity_Shipped"))),
            value::toText(line.value(QStringLiteral("Quantity_Ordered"))),
            value::formatDate(value::toDate(line.value(QStringLiteral("Invoice_Date"))).value_or(QDate()),
                              QStringLiteral("mm/dd/yyyy")),
            value::toText(line.value(QStringLiteral("Invoice_Number"))),
            value::formatNumber(line.value(QStringLiteral("Price")), QStringLiteral("Currency"))};
        for (int c = 0; c < texts.size(); ++c)
            DBGrid2->setItem(r, c, new QTableWidgetItem(texts[c]));
    }
    DBGrid2->resizeColumnsToContents();
}

} // namespace kx::orderimport
