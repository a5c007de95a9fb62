/*
 * Selects orders that have no invoice yet and puts them one after another through the ordinary
 * invoice run. The two commands at the end check the screen's guard, pick the orders and give them
 * to BatchInvoicing, which reuses the caller's OrderContext for each order in turn. A route batch
 * also holds a marker file in the data folder while it selects and invoices; a wand batch takes
 * none.
 */
#include "invoicing/batch_invoicing.h"

#include "invoicing/invoice_verify.h"
#include "orders/order_context.h"
#include "orders/order_repository.h"
#include "orders/order_screen_flow.h"
#include "platform/files.h"
#include "db/row_values.h"
#include "session/session.h"

#include <QFile>

namespace kx::invoicing
{

using namespace kx::customers;
using namespace kx::orders;
using namespace kx::pricing;
using namespace kx::receivables;
using namespace kx::taxes;

namespace
{

std::vector<BatchOrder> ordersOf(const std::vector<db::Row>& rows)
{
    std::vector<BatchOrder> out;
    out.reserve(rows.size());
    for (const db::Row& r : rows)
        out.push_back({rowValue::whole(r, QStringLiteral("Order_Number")),
                       rowValue::whole(r, QStringLiteral("C_Number"))});
    return out;
}

} // namespace

QStringList routeEntries(db::Database& db)
{
    QStringList out;
    for (const db::Row& r : db.rows(QStringLiteral("SELECT Route_Number, Route_Description FROM routes "
                                                   "ORDER BY Route_Number")))
        out << rowValue::text(r, QStringLiteral("Route_Number")) + QStringLiteral(": ") +
                   rowValue::text(r, QStringLiteral("Route_Description"));
    return out;
}

// Builds the filter step by step: the route condition is added only when one is chosen, so nullopt
// covers all trucks. Wand orders and orders that already have an invoice number are left out in
// every case.
std::vector<BatchOrder> routeBatchOrders(db::Database& db, const RouteSelection& s, bool byCustomer)
{
    QString sql = QStringLiteral("SELECT Order_Number, C_Number FROM Order_Header WHERE ");
    db::Params params;
    if (s.route) {
        sql += QStringLiteral("C_Truck = :route AND ");
        params.push_back({QStringLiteral(":route"), *s.route});
    }
    sql += QStringLiteral("Wand_Order = 0 AND Invoice_Number = 0");
    if (s.picklistedOnly) sql += QStringLiteral(" AND Picklist_Printed <> 0");
    if (s.confirmedOnly) sql += QStringLiteral(" AND Confirmed <> 0");
    sql += byCustomer ? QStringLiteral(" ORDER BY C_Number") : QStringLiteral(" ORDER BY C_Truck, C_Stop");
    return ordersOf(db.rows(sql, params));
}

std::vector<BatchOrder> wandOrders(db::Database& db)
{
    return ordersOf(db.rows(QStringLiteral("SELECT Order_Number, C_Number FROM Order_Header "
                                           "WHERE Wand_Order <> 0 AND Invoice_Number = 0")));
}

QString batchInvoicingMarker()
{
    return QStringLiteral("BATCH_INVOICING_IN_PROGRESS.txt");
}

std::optional<BatchMarker> BatchMarker::take(const QString& dataFolder)
{
    const QString path = files::withSlash(dataFolder) + batchInvoicingMarker();
    // Marker names match without regard to case: one left under another spelling counts too.
    if (files::resolvePath(path)) return std::nullopt;
    // NewOnly makes the open fail if the file exists, so checking and creating are one step. The
    // lookup above cannot do this alone, since another workstation may create the marker between
    // the two.
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return BatchMarker(path);
    // A file that exists now means another run got there first, which is an ordinary refusal. Any
    // other failure, such as a folder without write access, is thrown.
    if (f.exists()) return std::nullopt;
    throw Error(err::PathFileAccess,
                QStringLiteral("Cannot create ") + path + QStringLiteral(": ") + f.errorString());
}

BatchMarker::~BatchMarker()
{
    release();
}

// Clearing the path makes a second call do nothing. Without that, the destructor could delete a
// marker that another workstation took after an early release.
void BatchMarker::release()
{
    if (m_path.isEmpty()) return;
    QFile::remove(m_path);
    m_path.clear();
}

// Returns the orders that reached the invoice run, whatever came of them: of 10 orders with 2
// locked elsewhere and 1 failing inside the run, the result is 8.
int BatchInvoicing::run(const std::vector<BatchOrder>& orders, std::int32_t tempUser)
{
    int counter = 0;
    m_context.totals.depositOverride = Currency();
    for (const BatchOrder& order : orders)
        invoiceOne(order, tempUser, counter);
    return counter;
}

// Takes one order from lock to release and reports each kx Error itself, so the loop in run() goes
// on to the next order. The lock comes before the load, so the header is read while the order is
// held.
void BatchInvoicing::invoiceOne(const BatchOrder& order, std::int32_t tempUser, int& counter)
{
    Interaction& ui = m_session.interaction();
    db::Database& db = m_session.mainDb();
    const auto tell = [&ui](const Error& e) {
        if (e.number() == err::RecordLocked)
            ui.message(e.description(), QStringLiteral("Order Record Locked"), Buttons::Ok);
        else
            ui.message(QStringLiteral("Undefined Error: ") + QString::number(e.number()),
                       QStringLiteral("Order Recall Error"), Buttons::Ok);
    };
    // The state of the last order goes, the screen's invoice date and rights stay.
    m_context.clear();
    try {
        m_context.locks.order.emplace(db, order.order);
    } catch (const Error& e) {
        // When emplace throws, the order lock stays empty, so this exit has none to release,
        // unlike the later ones.
        tell(e);
        return;
    }
    OrderState& o = m_context.order;
    o.currentOrder = order.order;
    o.currentCustomer = order.customer;
    if (progress) progress(QStringLiteral("Processing Order Number: ") + QString::number(order.order));
    // An order that went, or whose customer went, since the selection is not invoiced: an invoice
    // without its header or customer would be made of nothing.
    try {
        const auto header = OrderRepository(db).load(order.order);
        // Thrown to reach the catch below, so a vanished order is told and its lock released just
        // like a failed load.
        if (!header) throw Error(err::NoCurrentRecord, QStringLiteral("No current record."));
        o.header = *header;
        o.wandOrder = header->Wand_Order;
        // A false result ends this order without a message from here; the lock still has to go.
        if (!getCust(db, ui, m_session.settings, m_context)) {
            m_context.locks.releaseAll();
            return;
        }
    } catch (const Error& e) {
        tell(e);
        m_context.locks.releaseAll();
        return;
    }
    InvoiceContext invoice(m_session, m_config, m_context);
    invoice.autoWandOrders = true;
    invoice.tempUser = tempUser;
    // Counted before the run starts, so an error inside the run does not take the order out of the
    // count.
    ++counter;
    try {
        InvoiceRun(invoice, m_stages).run();
    } catch (const Error& e) {
        tell(e);
    }
    // Reached after success and after a caught Error alike, so the next order starts with this
    // one's locks released.
    m_context.locks.releaseAll();
}

// Returns 0 on every early exit, and also when the discrepancy check is off. Most callbacks of the
// screen may be empty, but routeChoose is called unchecked and must be set.
int batchInvoiceByRoute(Session& session, const OrderScreenConfig& config, OrderContext& context,
                        const InvoiceStages& stages, const BatchScreen& screen)
{
    Interaction& ui = session.interaction();
    Settings& s = session.settings;
    if (screen.mustReprintFirst && screen.mustReprintFirst()) return 0;
    if (config.pricingOption == QLatin1String("POS")) {
        ui.message(QStringLiteral("Batch Invoicing Not Available When in 'POS' Mode"),
                   QStringLiteral("Batch Invoice Printing"), Buttons::Ok);
        return 0;
    }
    // Taken before the dialog opens, so a second workstation is refused at once and not after
    // choosing a route. The local object removes the file on each way out, exceptions included.
    auto marker = BatchMarker::take(s.dataFolder);
    if (!marker) {
        ui.message(QStringLiteral("Only one batch can be processed at a time."),
                   QStringLiteral("Batch Invoice In Progress"), Buttons::Ok);
        return 0;
    }
    if (screen.clearOrderScreen) screen.clearOrderScreen();
    RouteDialogInput input;
    input.picklistedOnly = s.routePicklistedOnly;
    input.confirmedOnly = s.routeConfirmedOnly;
    input.routes = routeEntries(session.mainDb());
    const auto selection = screen.routeChoose(input);
    if (!selection) return 0; // the marker goes with it
    if (screen.running) screen.running(true, false);
    // In retail label mode the orders come by customer number, otherwise by truck and stop; they
    // are invoiced in that order.
    const auto orders = routeBatchOrders(session.mainDb(), *selection, s.retailLabelMode != 0);
    if (orders.empty()) {
        // Released before the message, so an unanswered box here does not block a batch elsewhere.
        marker->release();
        ui.message(
            QStringLiteral("No orders were found from the selected route(s) that needed to be invoiced."),
            QStringLiteral("Route Auto-Invoicing"), Buttons::Ok);
        if (screen.running) screen.running(false, false);
        return 0;
    }
    if (screen.running) screen.running(true, true);
    BatchInvoicing run(session, config, context, stages);
    run.progress = screen.progress;
    // The offset keeps the two kinds of batch apart for one user: user 7 runs a route batch as 907
    // and a wand batch as 807.
    const int counter = run.run(orders, s.signedOnUserNumber + 900);
    if (screen.running) screen.running(false, true);
    marker->release();
    ui.message(QStringLiteral("Route Auto Invoicing Process Complete.\rNumber of invoices processed: ") +
                   QString::number(counter),
               QStringLiteral("Route Auto-Invoicing"), Buttons::Ok);
    int found = 0;
    // The check runs after the marker is gone, so another route batch may already start while the
    // totals are verified.
    if (s.invoiceDiscrepancyCheck) found = verifyInvoiceTotal(session, InvoiceTotalsOptions::of(s, config));
    if (screen.running) screen.running(false, false);
    return found;
}

// Follows the route command without dialog, marker or verification. Both outcomes, orders or none,
// meet at the last line, which tells the screen that the run has ended.
void autoInvoiceWandOrders(Session& session, const OrderScreenConfig& config, OrderContext& context,
                           const InvoiceStages& stages, const BatchScreen& screen)
{
    Interaction& ui = session.interaction();
    if (screen.mustReprintFirst && screen.mustReprintFirst()) return;
    if (screen.clearOrderScreen) screen.clearOrderScreen();
    if (screen.running) screen.running(true, false);
    const auto orders = wandOrders(session.mainDb());
    if (orders.empty()) {
        ui.message(QStringLiteral("No Wand Orders were found that needed to be invoiced."),
                   QStringLiteral("Wand Auto-Invoicing"), Buttons::Ok);
    } else {
        BatchInvoicing run(session, config, context, stages);
        const int counter = run.run(orders, session.settings.signedOnUserNumber + 800);
        ui.message(QStringLiteral("Wand Auto Invoicing Process Complete.\rNumber of invoices processed: ") +
                       QString::number(counter),
                   QStringLiteral("Wand Auto-Invoicing"), Buttons::Ok);
    }
    if (screen.running) screen.running(false, false);
}

} // namespace kx::invoicing
