/*
 * Lists orders by route in a grid, writes a new route, stop or both to the selected ones, and
 * exports the list to a text file. Refresh copies the controls into m_filter, and readList() loads
 * m_orders and the grid from it; an update and an export read the list again with that same
 * filter. Grid row r stands for m_orders[r], so the two must be refilled together. update() checks
 * the input and asks, then updateHeader() turns the selected rows into order numbers and writes to
 * them.
 */
#include "customers/ui/routeModify.h"

#include "common/ui/dialog_support.h"
#include "platform/convert.h"
#include "platform/format.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kx::customers
{

namespace
{
const QString kCrLf = QStringLiteral("\r\n");
const QString kExportTitle = QStringLiteral("Export Orders");

// A route list: its own first entry, then "code: description" with the code as the entry's data.
void fillRoutes(QComboBox* list, const QString& first, const std::vector<RouteEntry>& routes)
{
    list->clear();
    // The first entry carries no route number as data, so callers test currentIndex() > 0 before
    // they use the data as a route.
    list->addItem(first);
    for (const RouteEntry& r : routes)
        list->addItem(r.text(), r.Route_Number.trimmed());
    list->setCurrentIndex(0);
}

QString cellText(const db::Row& row, const char* field)
{
    return value::toText(row.value(QString::fromLatin1(field)));
}
} // namespace

routeModify::routeModify(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("routeModify"));
    setWindowTitle(QStringLiteral("View / Edit Invoice Routes"));
    auto* outer = new QVBoxLayout(this);

    Frame1 = named(new QGroupBox(this), "Frame1");
    auto* select = new QHBoxLayout(Frame1);
    Combo1 = named(new QComboBox(Frame1), "Combo1");
    Check1 = named(new QCheckBox(QStringLiteral("Invoiced Orders Only"), Frame1), "Check1");
    Command2 = named(new QPushButton(QStringLiteral("Refresh"), Frame1), "Command2");
    select->addWidget(new QLabel(QStringLiteral("Select Route:"), Frame1));
    select->addWidget(Combo1, 1);
    select->addWidget(Check1);
    select->addWidget(Command2);
    outer->addWidget(Frame1);

    DBGrid1 = named(new QTableWidget(0, 6, this), "DBGrid1");
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Route"), QStringLiteral("Stop"),
                                        QStringLiteral("Customer"), QStringLiteral("Invoice Date"),
                                        QStringLiteral("Invoice #"), QStringLiteral("Order #")});
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    outer->addWidget(DBGrid1, 1);

    Frame2 = named(new QGroupBox(QStringLiteral("Set Selected Orders to Route / Stop: "), this), "Frame2");
    auto* set = new QGridLayout(Frame2);
    Option1 = named(new QRadioButton(QStringLiteral("Update Route Only"), Frame2), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("Update Stop Only"), Frame2), "Option2");
    Option3 = named(new QRadioButton(QStringLiteral("Update Route and Stop"), Frame2), "Option3");
    // The three buttons share Frame2 as parent, so Qt lets just one be on. With one on from the
    // start, update() can take its last else as Option3.
    Option1->setChecked(true);
    Combo2 = named(new QComboBox(Frame2), "Combo2");
    Text1 = named(new QLineEdit(QStringLiteral("010"), Frame2), "Text1");
    Text1->setMaxLength(5);
    Command3 = named(new QPushButton(QStringLiteral("Update"), Frame2), "Command3");
    set->addWidget(Option1, 0, 0);
    set->addWidget(Option2, 1, 0);
    set->addWidget(Option3, 2, 0);
    set->addWidget(new QLabel(QStringLiteral("Route:"), Frame2), 0, 1);
    set->addWidget(Combo2, 0, 2);
    set->addWidget(new QLabel(QStringLiteral("Stop:"), Frame2), 1, 1);
    set->addWidget(Text1, 1, 2);
    set->addWidget(Command3, 2, 2);
    set->setColumnStretch(2, 1);
    outer->addWidget(Frame2);

    Command4 = named(new QPushButton(QStringLiteral("Export"), this), "Command4");
    Command4->setEnabled(false);
    Command1 = named(new QPushButton(QStringLiteral("Exit"), this), "Command1");
    outer->addLayout(common::buttonRow({Command4, Command1}));
    resize(720, 560);

    // Both stay hidden until the first Refresh, so no order can be selected before m_orders has
    // been loaded.
    DBGrid1->hide();
    Frame2->hide();
    std::vector<RouteEntry> routes;
    // If this read fails, routes stays empty and each list holds just its first entry; the window
    // still opens.
    trapErrors(m_session.interaction(), [&] { routes = routeList(m_session.mainDb()); });
    fillRoutes(Combo1, QStringLiteral("All Routes"), routes);
    fillRoutes(Combo2, QStringLiteral("Please Select a Route"), routes);

    connect(Command2, &QPushButton::clicked, this, [this] { refreshRoute(); });
    connect(Command3, &QPushButton::clicked, this, [this] { update(); });
    connect(Command4, &QPushButton::clicked, this, [this] { exportList(); });
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
}

// Changing Combo1 or Check1 without pressing Refresh leaves m_filter as it was, and so also the
// list that a later update or export reads.
void routeModify::refreshRoute()
{
    // Starting from a fresh filter drops the route of the previous Refresh. Choosing All Routes
    // (index 0) sets no route, so the old one must not linger here.
    m_filter = OrderRouteFilter{};
    if (Combo1->currentIndex() > 0) m_filter.route = Combo1->currentData().toString();
    m_filter.invoicedOnly = Check1->isChecked();
    readList();
    DBGrid1->show();
    Frame2->show();
    Command4->setEnabled(!m_orders.empty());
}

// The grid is rebuilt after a failed read too, so it is then empty instead of showing rows that
// m_orders no longer has.
bool routeModify::readList()
{
    m_orders.clear();
    const bool read = trapErrors(m_session.interaction(),
                                 [this] { m_orders = orderRouteList(m_session.mainDb(), m_filter); });
    // A selection belongs to row positions, not to orders. Kept over a new read, it could point at
    // other orders than the user picked.
    DBGrid1->clearSelection();
    DBGrid1->setRowCount(static_cast<int>(m_orders.size()));
    for (int r = 0; r < static_cast<int>(m_orders.size()); ++r) {
        const db::Row& o = m_orders[r];
        const auto invoiceDate = value::toDate(o.value(QStringLiteral("Invoice_Date")));
        const QStringList cells{cellText(o, "C_Truck"),
                                cellText(o, "C_Stop"),
                                cellText(o, "C_Name"),
                                invoiceDate ? value::formatDate(*invoiceDate, QStringLiteral("mm/dd/yyyy"))
                                            : QString(),
                                cellText(o, "Invoice_Number"),
                                cellText(o, "Order_Number")};
        for (int c = 0; c < cells.size(); ++c)
            DBGrid1->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    return read;
}

void routeModify::update()
{
    Interaction& ui = m_session.interaction();
    if (!DBGrid1->selectionModel()->hasSelection()) {
        ui.message(QStringLiteral("Please select order(s) to update"), QStringLiteral("Select Order"));
        return;
    }
    const bool routeChosen = Combo2->currentIndex() > 0;
    const QString routeLine = QStringLiteral("ROUTE = ") + Combo2->currentText();
    const QString stopLine = QStringLiteral("STOP = ") + Text1->text();
    const QString opening = QStringLiteral("Update selected orders to:") + kCrLf + kCrLf;
    const QString closing = kCrLf + kCrLf + QStringLiteral("Are you sure ?");
    // An empty value means that the user did not ask to change that field. Update Route Only ends
    // with route set and stop empty, Update Stop Only the other way round, and the third choice
    // sets both.
    std::optional<QString> route;
    std::optional<std::int32_t> stop;
    // Stores the parsed stop and returns true, after a message, when the text gives none. It is
    // called only for the choices that write a stop, so bad text in Text1 does not block a
    // route-only update.
    const auto refuseStop = [&] {
        stop = stopFromText(Text1->text());
        if (!stop)
            ui.message(QStringLiteral("Please enter a numeric stop number"),
                       QStringLiteral("Invalid Stop Number"));
        return !stop;
    };
    Answer answer = Answer::No;
    if (Option1->isChecked()) {
        if (!routeChosen) {
            ui.message(QStringLiteral("Please Select A Route"), QStringLiteral("Update Selection"));
            return;
        }
        answer = ui.message(opening + routeLine + closing, QStringLiteral("Update Route"), Buttons::YesNo,
                            Icon::Question);
    } else if (Option2->isChecked()) {
        if (refuseStop()) return;
        answer = ui.message(opening + stopLine + closing, QStringLiteral("Update Stop"), Buttons::YesNo,
                            Icon::Question);
    } else {
        if (!routeChosen) {
            ui.message(QStringLiteral("Please Select A Route"), QStringLiteral("Invalid Route"));
            return;
        }
        if (refuseStop()) return;
        answer = ui.message(opening + routeLine + kCrLf + stopLine + closing,
                            QStringLiteral("Update Route / Stop"), Buttons::YesNo, Icon::Question);
    }
    if (answer != Answer::Yes) return;
    // The entry's data is the bare route number; currentText() has the description as well and
    // serves only for the question.
    if (!Option2->isChecked()) route = Combo2->currentData().toString();
    updateHeader(route, stop);
}

void routeModify::updateHeader(const std::optional<QString>& route, const std::optional<std::int32_t>& stop)
{
    std::vector<std::int32_t> orders;
    // selectedRows() gives one index per fully selected row. With rows 0 and 3 selected, the
    // numbers come from m_orders[0] and m_orders[3].
    for (const QModelIndex& i : DBGrid1->selectionModel()->selectedRows())
        orders.push_back(value::toLong(m_orders[i.row()].value(QStringLiteral("Order_Number")), 0));
    // On an error the selection is kept, so the user can try again without picking the orders
    // anew.
    if (!trapErrors(m_session.interaction(),
                    [&] { updateOrderRoutes(m_session.mainDb(), orders, route, stop); }))
        return;
    DBGrid1->clearSelection();
    m_session.interaction().message(QStringLiteral("Update complete"), QStringLiteral("Route/Stop Update"));
    // Uses the filter of the last Refresh, so an order just moved away from the listed route can
    // drop out of the grid.
    readList();
}

void routeModify::exportList()
{
    Interaction& ui = m_session.interaction();
    const QString folder = m_session.settings.ordersExportPath;
    if (ui.message(QStringLiteral("Export Orders to delimited .TXT file ?") + kCrLf + kCrLf +
                       QStringLiteral("Output Path: ") + folder,
                   kExportTitle, Buttons::YesNo, Icon::Question) != Answer::Yes)
        return;
    // The file shows the orders as they are now, not the grid as it stood.
    if (!readList()) return;
    QString path;
    // exportOrders() returns the file name for the closing message. After an error there is no
    // name to show, so the method ends here.
    if (!trapErrors(ui, [&] { path = exportOrders(m_orders, folder, QDateTime::currentDateTime()); })) return;
    ui.message(QStringLiteral("Process complete.") + kCrLf + kCrLf + QStringLiteral("File Name: ") + path,
               kExportTitle);
}

} // namespace kx::customers
