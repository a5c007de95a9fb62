#pragma once

#include "invoicing/invoice_run.h"
#include "db/db.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// Invoicing many orders in one run with no window: a route's orders ("Batch Invoice by Route") or
// every order from a handheld ("Auto Invoice Wand Orders"), each through the ordinary invoice run.
namespace kx::invoicing
{

// The answer of the route dialog "Batch Invoice Route Selection".
struct RouteSelection {
    std::optional<QString> route; // nullopt: all routes
    QString section;              // trimmed
    bool picklistedOnly = false;
    bool confirmedOnly = false;
    // "ALL" or the route code, as the haz-mat manifest names it.
    QString hazMatRoute() const { return route ? *route : QStringLiteral("ALL"); }
};

// What the route dialog starts from and where it reads the routes.
struct RouteDialogInput {
    QString fromWhere;
    bool picklistedOnly = false;
    bool confirmedOnly = false;
    bool showSection = false;
    bool allRoutesEnabled = true;
    QStringList routes; // "Route_Number: Route_Description", in route order
};

// The route list entries of the routes table.
QStringList routeEntries(db::Database& db);

struct BatchOrder {
    std::int32_t order = 0;
    std::int32_t customer = 0;
};

// The orders not yet invoiced and not from a handheld of the selection, by customer number when
// byCustomer (retail-label mode) else by route and stop. The route code is a bound value.
std::vector<BatchOrder> routeBatchOrders(db::Database& db, const RouteSelection& selection, bool byCustomer);
// The handheld orders not yet invoiced.
std::vector<BatchOrder> wandOrders(db::Database& db);

// The marker that says a route batch runs somewhere: created in one step that fails when it exists,
// so two workstations starting at once cannot both run; removed by the holder however it ends.
QString batchInvoicingMarker();
class BatchMarker
{
public:
    // nullopt when the marker is already there. Throws kx::Error when it cannot be created.
    static std::optional<BatchMarker> take(const QString& dataFolder);
    BatchMarker(BatchMarker&& other) noexcept : m_path(std::move(other.m_path)) { other.m_path.clear(); }
    BatchMarker& operator=(BatchMarker&&) = delete;
    ~BatchMarker();
    void release();

private:
    explicit BatchMarker(QString path) : m_path(std::move(path)) {}
    QString m_path;
};

// The loop over the selected orders. Each order is held with the order lock (one another workstation
// holds is told and skipped, not counted), loaded with its customer and handed to the invoice run,
// which invoices it in a transaction of its own, so other workstations are held out for one order
// at most. Errors of one order are told and the run goes on with the next.
class BatchInvoicing
{
public:
    BatchInvoicing(Session& session, const orders::OrderScreenConfig& config, orders::OrderContext& context,
                   InvoiceStages stages)
        : m_session(session), m_config(config), m_context(context), m_stages(std::move(stages))
    {
    }

    // Shown before each order ("Processing Order Number: n"); may be empty.
    std::function<void(const QString&)> progress;

    // The number of orders handed to the invoice run.
    int run(const std::vector<BatchOrder>& orders, std::int32_t tempUser);

private:
    void invoiceOne(const BatchOrder& order, std::int32_t tempUser, int& counter);

    Session& m_session;
    const orders::OrderScreenConfig& m_config;
    orders::OrderContext& m_context;
    InvoiceStages m_stages;
};

// What the two commands need of the order screen.
struct BatchScreen {
    // The screen's guard: a changed invoice must be printed first (it has then been told).
    std::function<bool()> mustReprintFirst;
    std::function<void()> clearOrderScreen;
    // The route dialog; nullopt on Cancel.
    std::function<std::optional<RouteSelection>(const RouteDialogInput&)> routeChoose;
    // A run starts (true) or ends (false): the line grid hidden, for a route batch also "&Main Menu"
    // and "&Clear Screen" disabled and the progress shown.
    std::function<void(bool running, bool routeBatch)> running;
    std::function<void(const QString&)> progress;
};

// "Batch Invoice by Route" (mnuBatch). Returns the number of discrepancies the total verification
// found afterwards (option 5085), for the screen's count.
int batchInvoiceByRoute(Session& session, const orders::OrderScreenConfig& config,
                        orders::OrderContext& context, const InvoiceStages& stages,
                        const BatchScreen& screen);
// "Auto Invoice Wand Orders" (mnuAuto).
void autoInvoiceWandOrders(Session& session, const orders::OrderScreenConfig& config,
                           orders::OrderContext& context, const InvoiceStages& stages,
                           const BatchScreen& screen);

} // namespace kx::invoicing
