/*
 * Runs the order screen's work on one shared OrderContext: the constructor fills in missing
 * devices, runs start-up and assembles the line stages, and the other methods then open orders,
 * add lines and run invoices. newOrder() and newWandOrder() both finish in prepareNewOrder(),
 * after which lines go in through a LineEntryService. Imported lines are bracketed by
 * beginImportedLines() and endImportedLines(). The lookup sets act as the switch for all this:
 * without them, after a failed start-up or after release(), opening an order or adding a line
 * gives an empty result.
 */
#include "orderscreen/order_session.h"

#include "counter/counter_checkout.h"
#include "invoicing/backorder.h"
#include "invoicing/einvoice_stage.h"
#include "invoicing/invoice_money_stages.h"
#include "invoicing/invoice_verify.h"
#include "orders/line/credit_lines.h"
#include "orders/line/discount_lines.h"
#include "orders/line/line_tax_stage.h"
#include "orderscreen/line_warnings.h"
#include "orders/order_number.h"
#include "orders/order_pricing.h"
#include "orders/order_screen_flow.h"
#include "orders/receivable_guard.h"
#include "db/row_values.h"
#include "pricing/state_deposits.h"
#include "session/session.h"

#include <QScopeGuard>

namespace kx::orderscreen
{

using namespace kx::counter;
using namespace kx::einvoice;
using namespace kx::invoicing;
using namespace kx::orderimport;
using namespace kx::orders;

OrderSession::OrderSession(Session& session, OrderDevices devices, const QString& currentFolder)
    : m_session(session), m_lineUi(session.interaction()), m_devices(std::move(devices))
{
    // The gaps must be filled before startOrderScreen(), since its services are references taken
    // from these pointers. When neither device is given, one service acts as both counter and pole
    // display.
    if (!m_devices.counter) m_devices.counter = systemDeviceService(session);
    if (!m_devices.poleDisplay) m_devices.poleDisplay = m_devices.counter;
    // invoicePrinters is set here only along with the default setup. With printers of the caller's
    // own, invoiceRunStages() adds a print stage only if the caller has set invoicePrinters too.
    if (!m_devices.printers) {
        m_devices.invoicePrinters = std::make_shared<ReportPrinterSetup>();
        m_devices.printers = m_devices.invoicePrinters;
    }
    if (!m_devices.eInvoice) {
        m_devices.ediSetup = std::make_shared<EdiSetupPreparation>();
        m_devices.eInvoice = m_devices.ediSetup;
    }

    OrderScreenStart start = startOrderScreen(
        m_session, m_context, currentFolder,
        OrderScreenServices{*m_devices.poleDisplay, *m_devices.printers, *m_devices.eInvoice});
    // Moved into the members before the stages are built, because the stages are given m_config
    // and the lookup sets from here, not from the local start.
    m_config = std::move(start.config);
    m_lookups = std::move(start.lookups);
    m_layout = std::move(start.layout);
    m_printerTest = start.printerTest;
    m_failedStep = start.failedStep;

    Interaction& ui = m_lineUi;
    const Settings& s = m_session.settings;
    m_lineStages.priceWarnings = priceWarningStage(ui, s);
    m_lineStages.poleDisplay = poleDisplayStage(*m_devices.poleDisplay, s, m_config);
    m_lineStages.runningTotalDiscount = runningTotalDiscountStage(m_session.mainDb(), ui, s);
    m_lineStages.creditReturn = creditReturnStage(ui);
    m_lineStages.stampedStock = stampedStockStage(m_session.mainDb(), s);
    m_lineStages.depositByState = [&db = m_session.mainDb()](const LineBuild& b, const OrderContext& ctx,
                                                             double) -> std::optional<double> {
        // An order without a customer yields no value, which is not the same as a deposit of zero.
        if (!ctx.customer()) return std::nullopt;
        return pricing::stateDeposit(db, rowValue::whole(b.item, QStringLiteral("Item_Number")),
                                     *ctx.customer());
    };
    // The tax stages read the session's own configuration and sets, which live as long as it does.
    if (m_lookups) addTaxStages(m_lineStages, s, m_config, *m_lookups, ui);
}

OrderRepository OrderSession::repository()
{
    return OrderRepository(m_session.mainDb());
}

OrderSession::~OrderSession()
{
    release();
}

std::optional<NewOrderResult> OrderSession::newOrder(const db::Row& customer, NewOrderChoices choices,
                                                    AuthorizationPrompt askAuthorization,
                                                    RoutePrompt confirmRoute)
{
    if (!m_lookups) return std::nullopt;
    NewOrderEnvironment env{m_session,
                            m_session.mainDb(),
                            m_config,
                            *m_lookups,
                            m_context.order.invoiceDate,
                            QDate::currentDate(),
                            std::move(askAuthorization),
                            std::move(confirmRoute)};
    // Only a Created answer changes the context below; other answers are handed back to the caller
    // as they are.
    auto answer = startNewOrder(env, customer, choices);
    if (!answer) return std::nullopt;
    if (const auto* created = std::get_if<Created>(&*answer)) {
        applyCreated(m_context, *created);
        if (!prepareNewOrder()) return std::nullopt;
    }
    return answer;
}

std::optional<std::int32_t> OrderSession::nextOrderNumber()
{
    std::int32_t myOrderCounter = 0;
    return getOrderNumber(m_session, myOrderCounter);
}

// The caller brings the order number, for instance from nextOrderNumber(); none is fetched here.
std::optional<OrderHeader> OrderSession::newWandOrder(std::int32_t customer, const ImportedOrder& in,
                                                      std::int32_t number)
{
    if (!m_lookups) return std::nullopt;
    db::Database& db = m_session.mainDb();
    const auto row = db.first(QStringLiteral("SELECT * FROM Customer WHERE C_Number = :n"),
                              {{QStringLiteral(":n"), customer}});
    // Checked before create(), so an unknown customer number leaves no order header behind.
    if (!row) return std::nullopt;
    OrderHeader header = importedOrderHeader(m_session.settings, *m_lookups, *row, in,
                                             m_context.order.invoiceDate, QDate::currentDate());
    // Set before the header is stored and copied into the context, so that both carry the number.
    header.Order_Number = number;
    repository().create(header);
    applyCreated(m_context, Created{header, -1, 0, 0, *row});
    m_context.order.wandOrder = header.Wand_Order;
    if (!prepareNewOrder()) return std::nullopt;
    return header;
}

// The common last part of opening an order, run once applyCreated() has put the new order into the
// context.
bool OrderSession::prepareNewOrder()
{
    Settings& s = m_session.settings;
    db::Database& db = m_session.mainDb();
    OrderState& o = m_context.order;
    o.recallMode = false;
    // Without its customer row the order cannot take lines.
    if (!getCust(db, m_lineUi, s, m_context)) return false;
    getCustPricing(db, s, m_context);
    getCustAuthorized(db, s, m_context);
    m_context.lineDraft.itemSelect = false;
    // The new order starts without lines, so the previous order's last line must not carry over.
    o.lastLine = 0;
    holdOrder(db, m_context);
    return true;
}

LineOutcome OrderSession::addLine(const db::Row& item, double quantity, LineInputs inputs)
{
    if (!m_lookups) return {};
    // The service lives for this one line; what passes from line to line is in m_context.
    LineEntryService lines(m_session.mainDb(), m_lineUi, m_session.settings, *m_lookups, m_lineStages);
    return lines.addLine(m_context, m_config, item, quantity, std::move(inputs));
}

LineOutcome OrderSession::addImportedLine(const db::Row& item, double quantity, LineInputs inputs)
{
    if (!m_lookups) return {};
    // Works on a copy, so the price prompt is dropped for imported lines while addLine() keeps it.
    LineStages stages = m_lineStages;
    stages.pricePrompt = nullptr;
    LineEntryService lines(m_session.mainDb(), m_lineUi, m_session.settings, *m_lookups, std::move(stages));
    // Outside the begin/end bracket there is no batch and the service gets a null pointer.
    lines.setBatch(m_lineBatch ? &*m_lineBatch : nullptr);
    return lines.addLine(m_context, m_config, item, quantity, std::move(inputs));
}

void OrderSession::beginImportedLines(const std::vector<ImportedLine>& lines)
{
    // Starts a fresh batch in place of one that may still be open.
    m_lineBatch.emplace(m_session.mainDb());
    std::vector<std::int32_t> items;
    items.reserve(lines.size());
    for (const ImportedLine& line : lines)
        items.push_back(rowValue::whole(line.item, QStringLiteral("Item_Number")));
    // The customer comes from the context, so the order has to be opened first. The item numbers
    // are gathered beforehand so that one call covers them all.
    m_lineBatch->readAhead(m_context.customerContext.pricing.customer, items);
}

void OrderSession::endImportedLines(bool write)
{
    // Gone before the rows are written: a refused one leaves no batch behind for the next order.
    std::optional<LineBatch> batch = std::move(m_lineBatch);
    // A moved-from optional still counts as filled; without the reset addImportedLine() would go
    // on handing out the emptied batch.
    m_lineBatch.reset();
    // With write false the batch ends here without being flushed.
    if (write && batch) batch->flush();
}

LineOutcome OrderSession::addLine(std::int32_t itemNumber, double quantity, LineInputs inputs)
{
    // Wraps the number in a row with the single column Item_Number and leaves the rest to the
    // other overload.
    return addLine(db::Row{{QStringLiteral("Item_Number"), itemNumber}}, quantity, std::move(inputs));
}

InvoiceStages OrderSession::invoiceRunStages(InvoicePrintHooks printHooks)
{
    // A copy, so stages added for one run do not pile up in m_invoiceStages over repeated
    // invoices.
    InvoiceStages stages = m_invoiceStages;
    addInvoiceMoneyStages(stages);
    addBackorderStage(stages);
    if (m_devices.invoicePrinters)
        addInvoicePrintStage(stages, m_devices.invoicePrinters->printers, std::move(printHooks));
    addInvoiceVerifyStage(stages);
    // An eInvoiceBegin that is already set keeps these stages out; otherwise they are added, with
    // an empty setup when there is no ediSetup.
    if (!stages.eInvoiceBegin)
        addEInvoiceStages(stages, m_devices.ediSetup ? m_devices.ediSetup->setup() : EdiSetup{});
    return stages;
}

InvoiceOutcome OrderSession::invoice(InvoicePrintHooks printHooks)
{
    const InvoiceStages stages = invoiceRunStages(std::move(printHooks));
    InvoiceContext invoice(m_session, m_config, m_context);
    // What the verification found counts even when the run fails after it.
    const auto count = qScopeGuard([&] { verifyInvoiceCount += invoice.discrepancies; });
    return InvoiceRun(invoice, stages).run();
}

// The destructor calls this again after an explicit release: resetting empty lookup sets does
// nothing, and a pole display without an open port is not closed a second time.
void OrderSession::release()
{
    m_context.locks.releaseAll();
    m_lookups.reset();
    if (m_devices.poleDisplay && m_devices.poleDisplay->openPort()) m_devices.poleDisplay->close();
}

} // namespace kx::orderscreen
