#pragma once

#include "counter/device_service.h"
#include "einvoice/einvoice_file.h"
#include "invoicing/invoice_print.h"
#include "invoicing/invoice_run.h"
#include "orderimport/imported_order.h"
#include "orders/line/line_batch.h"
#include "orders/line/line_entry.h"
#include "orders/lookup_cache.h"
#include "orders/new_order.h"
#include "orders/order_context.h"
#include "orders/order_repository.h"
#include "orders/order_screen_config.h"
#include "orderscreen/order_screen_startup.h"
#include "session/session.h"

#include <QDir>
#include <QString>
#include <memory>
#include <optional>

namespace kx::orderscreen
{

// The devices and services an order session works with. An empty one is replaced by the workstation's
// own: the counter's pole display and cash drawer, the report printers, the e-invoice set-up.
struct OrderDevices {
    std::shared_ptr<PoleDisplay> poleDisplay; // the counter service's unless given
    std::shared_ptr<orders::OrderPrinterSetup> printers;
    std::shared_ptr<orders::EInvoicePreparation> eInvoice;
    std::shared_ptr<counter::DeviceService> counter{};
    // The printers the invoice print stage prints with once start-up has pointed them at the
    // workstation's devices; none: invoices are not printed. Set with the standard printers.
    std::shared_ptr<invoicing::ReportPrinterSetup> invoicePrinters{};
    // The e-invoice partner set-up read at start-up; none: the e-invoice stages run without one.
    std::shared_ptr<einvoice::EdiSetupPreparation> ediSetup{};
};

// One order session: the order being worked on and every service that acts on it, put together from
// the session's settings and devices. The order screen holds one and calls it; batch runs, imports and
// tests make their own, with no window. It owns the order's context (and with it the order's locks),
// the screen configuration and the lookup sets read at start-up, the line stages line creation runs
// and the invoice stages the invoice run runs.
class OrderSession : public orderimport::ImportTarget
{
public:
    // Runs the start-up steps (configuration, lookup sets, devices, printers, e-invoice set-up).
    // currentFolder is where the override and pole-display files are looked for.
    explicit OrderSession(Session& session, OrderDevices devices = {},
                          const QString& currentFolder = QDir::currentPath());
    ~OrderSession() override;
    OrderSession(const OrderSession&) = delete;
    OrderSession& operator=(const OrderSession&) = delete;

    Session& session() { return m_session; }
    orders::OrderContext& context() { return m_context; }
    const orders::OrderContext& context() const { return m_context; }
    const orders::OrderScreenConfig& config() const { return m_config; }
    // Null when start-up ended before the sets were read, and once released.
    const orders::LookupCache* lookups() const { return m_lookups ? &*m_lookups : nullptr; }
    orders::OrderRepository repository();
    OrderDevices& devices() { return m_devices; }
    PoleDisplay& pole() { return *m_devices.poleDisplay; }

    // What start-up left for a screen: the layout it asked for, whether the printer step passed
    // (false: a screen closes once shown) and the step that failed (0: none).
    OrderScreenLayout& startLayout() { return m_layout; }
    bool printerTest() const { return m_printerTest; }
    int failedStartupStep() const { return m_failedStep; }

    // ---- The order
    // A new order for the customer with the customer-selection dialog's choices: the new-order rules,
    // the header written, then the order made ready for its lines (prepareNewOrder). Nothing when a
    // rule refused or no number was left; a RecallExisting answer (the clerk chose an open order) is
    // handed back with nothing prepared. The prompts answer the manager authorization and the route
    // confirmation; without them neither is asked.
    std::optional<orders::NewOrderResult> newOrder(const db::Row& customer, orders::NewOrderChoices choices,
                                                   orders::AuthorizationPrompt askAuthorization = {},
                                                   orders::RoutePrompt confirmRoute = {});
    // ---- Imports
    std::optional<std::int32_t> nextOrderNumber() override;
    // An imported order for the customer with that number: the header written, then made ready for
    // its lines. Nothing when the customer is gone.
    std::optional<orders::OrderHeader>
    newWandOrder(std::int32_t customer, const orderimport::ImportedOrder& in, std::int32_t number) override;
    orders::LineOutcome addImportedLine(const db::Row& item, double quantity,
                                        orders::LineInputs inputs) override;
    HoldingInteraction& lineInteraction() override { return m_lineUi; }
    // An imported order's lines are made as a batch (orders::LineBatch).
    void beginImportedLines(const std::vector<orderimport::ImportedLine>& lines) override;
    void endImportedLines(bool write) override;
    // The order just created made ready for its lines: its customer, tax sets and price sources read,
    // the line draft cleared and the order held. False when its customer row is gone (getCust has said
    // why).
    bool prepareNewOrder();

    // ---- Lines
    // The stages line creation runs; start-up fills those that need no window (line taxes, price
    // warnings, running-total discount, credit question, stamped stock, pole display); a screen adds
    // its own (price prompt, running total).
    orders::LineStages& lineStages() { return m_lineStages; }
    // addNewItem for the open order: the item (its Item_Number counts) and the quantity become an order
    // line. Fails with 3021 when the item is no longer a sale item; nothing when start-up ended before
    // the lookup sets were read.
    orders::LineOutcome addLine(const db::Row& item, double quantity, orders::LineInputs inputs = {});
    orders::LineOutcome addLine(std::int32_t itemNumber, double quantity, orders::LineInputs inputs = {});

    // ---- Invoices
    // The stages a caller supplies (a screen: the counter tender, the payment screen, its windows).
    invoicing::InvoiceStages& invoiceStages() { return m_invoiceStages; }
    // Those stages completed with the standard money, backorder, print, verification and e-invoice
    // stages: what an invoice run of this session (single or batch) runs with.
    invoicing::InvoiceStages invoiceRunStages(invoicing::InvoicePrintHooks printHooks = {});
    // The invoice run on the open order; the discrepancies its verification found are counted.
    invoicing::InvoiceOutcome invoice(invoicing::InvoicePrintHooks printHooks = {});
    // Discrepancies the invoice total verification found during the session.
    std::int32_t verifyInvoiceCount = 0;

    // Lets go of the lookup sets, the order's locks and the pole-display port.
    void release();

private:
    Session& m_session;
    // Line creation's Interaction: the session's, holding its notices while an import saves an order.
    HoldingInteraction m_lineUi;
    OrderDevices m_devices;
    orders::OrderContext m_context;
    orders::OrderScreenConfig m_config;
    std::optional<orders::LookupCache> m_lookups;
    OrderScreenLayout m_layout;
    bool m_printerTest = false;
    int m_failedStep = 0;
    orders::LineStages m_lineStages;
    invoicing::InvoiceStages m_invoiceStages;
    std::optional<orders::LineBatch> m_lineBatch; // of the imported order being made
};

} // namespace kx::orderscreen
