#include "invoicing/invoice_run.h"

#include "common/text.h"
#include "einvoice/einvoice_hook.h"
#include "invoicing/invoice_numbers.h"
#include "invoicing/invoice_records.h"
#include "platform/convert.h"
#include "platform/format.h"
#include "db/row_values.h"
#include "session/session.h"

namespace kx::invoicing
{

using namespace kx::einvoice;
using namespace kx::orders;
using namespace kx::pricing;
using namespace kx::receivables;
using namespace kx::taxes;

namespace
{

const QString kPrintInvoice = QStringLiteral("Print Invoice");
const QString kOkToPrint = QStringLiteral("OK to Print Invoice ?");

void runStage(const InvoiceStage& stage, InvoiceContext& c)
{
    if (stage) stage(c, c.session.mainDb());
}

bool okToGoOn(Interaction& ui, const QString& text, const QString& title)
{
    return ui.message(text, title, Buttons::OkCancel) == Answer::Ok;
}

const QString kNotCreated = QStringLiteral("The invoice was not created.");

// A failure of the invoice says that no invoice was made.
Error notCreated(const Error& e)
{
    if (e.description().endsWith(kNotCreated)) return e;
    return Error(e.number(), e.description() + QStringLiteral("\r\n\r\n") + kNotCreated);
}

bool isTrue(const QVariant& v)
{
    return !v.isNull() && value::isNumeric(v) && value::toDouble(v) != 0;
}

double customerNumber(const InvoiceContext& c, const char* field)
{
    const auto& customer = c.order.customer();
    const QString name = QString::fromLatin1(field);
    if (!customer || !customer->contains(name)) return 0;
    return rowValue::number(*customer, name);
}

} // namespace

bool InvoiceContext::posSale() const
{
    return config.pricingOption.toUpper() == QLatin1String("POS");
}

InvoiceOutcome InvoiceRun::run()
{
    if (!askQuestions()) return InvoiceOutcome::Stopped;
    prepareInvoice();
    if (decideReprint()) {
        printInvoice();
        return InvoiceOutcome::Reprinted;
    }
    if (!takeCounterTender()) return InvoiceOutcome::Stopped;
    decideCash();
    openInvoiceEntries();
    if (!createInvoice()) return InvoiceOutcome::Stopped;
    // Only once a new invoice is saved: a reprint, a cancelled tender or an invoice that failed leave
    // the short lines where they are, so a second run cannot carry them over twice.
    if (m_c.session.settings.createBackorders) runStage(m_stages.backorder, m_c);
    printInvoice();
    return InvoiceOutcome::Invoiced;
}

bool InvoiceRun::askQuestions()
{
    const Settings& s = m_c.session.settings;
    Interaction& ui = m_c.session.interaction();
    const OrderState& o = m_c.order.order;
    db::Database& db = m_c.session.mainDb();

    // The idle clock restarts with the keystroke that started the run; the screen has done that.
    if (s.confirmPrintInvoice && !okToGoOn(ui, kOkToPrint, kPrintInvoice)) return false;
    if (s.invoiceDateCheck && m_c.today != o.invoiceDate) {
        const QString text = QStringLiteral("SYSTEM DATE: ") +
                             value::formatDate(m_c.today, QStringLiteral("mm/dd/yyyy")) +
                             QStringLiteral(" does not match INVOICE DATE: ") +
                             value::formatDate(o.invoiceDate, QStringLiteral("mm/dd/yyyy")) +
                             QStringLiteral("\r\n\r\n") + kOkToPrint;
        if (!okToGoOn(ui, text, kPrintInvoice)) return false;
    }
    // The flags read as stored: a flag never set (Null) counts as printed and asks nothing.
    std::optional<db::Row> flags;
    if (s.confirmPrintPicklisted || s.sectionLabelCheck)
        flags = db.first(QStringLiteral("SELECT Picklist_Printed, Labels_Printed FROM Order_Header "
                                        "WHERE Order_Number = :o"),
                         {{QStringLiteral(":o"), o.header.Order_Number}});
    const auto unprinted = [&](const char* field) {
        if (!flags) return false;
        const QVariant v = flags->value(QString::fromLatin1(field));
        return !v.isNull() && value::toDouble(v) == 0;
    };
    if (s.confirmPrintPicklisted && unprinted("Picklist_Printed") &&
        !okToGoOn(ui, QStringLiteral("No 'PICK LIST' was printed for this order.  ") + kOkToPrint,
                  QStringLiteral("Print Invoice - PICK LIST WARNING")))
        return false;
    if (s.sectionLabelCheck && unprinted("Labels_Printed")) {
        const auto label = db.first(QStringLiteral("SELECT Item_Number, Section FROM Order_Detail "
                                                   "WHERE Section = 'X' AND Order_Number = :o"),
                                    {{QStringLiteral(":o"), o.header.Order_Number}});
        if (label &&
            !okToGoOn(ui, QStringLiteral("No 'SECTION LABELS' were printed for this order.  ") + kOkToPrint,
                      QStringLiteral("Print Invoice - SECTION LABEL WARNING")))
            return false;
    }
    m_c.rebates_to_print = false;
    bool goOn = true;
    if (o.ORDER_CONFIRMATION_MODE) confirmationSummary(goOn);
    return goOn;
}

void InvoiceRun::confirmationSummary(bool& goOn)
{
    runStage(m_stages.refreshLines, m_c);
    const auto lines = m_c.session.mainDb().rows(
        QStringLiteral("SELECT Quantity_Ordered, Quantity_Shipped FROM Order_Detail WHERE Order_Number = :o"),
        {{QStringLiteral(":o"), m_c.order.order.header.Order_Number}});
    double ordered = 0, shipped = 0;
    int zeroShipped = 0, exceeds = 0, newItems = 0;
    for (const db::Row& line : lines) {
        const double qo = rowValue::number(line, QStringLiteral("Quantity_Ordered"));
        const double qs = rowValue::number(line, QStringLiteral("Quantity_Shipped"));
        ordered += qo;
        shipped += qs;
        // Each line is one kind at most: lines added while confirming were ordered as 0.
        if (qs == 0)
            ++zeroShipped;
        else if (qo == 0)
            ++newItems;
        else if (qs > qo)
            ++exceeds;
    }
    if (zeroShipped == 0 && exceeds == 0 && newItems == 0) return;
    const QString crlf = QStringLiteral("\r\n");
    const QString text = QStringLiteral("Invoice Confirmation Descrepancies") + crlf + crlf +
                         QStringLiteral("Total Line Items:  ") + QString::number(lines.size()) + crlf + crlf +
                         QStringLiteral("Total 'ZERO SHIPPED' Lines:  ") + QString::number(zeroShipped) +
                         crlf + QStringLiteral("Total 'SHIPPED EXCEEDS ORDERED' Lines:  ") +
                         QString::number(exceeds) + crlf + QStringLiteral("Total 'NEW ITEM' Lines Added:  ") +
                         QString::number(newItems) + crlf + crlf + QStringLiteral("Total Ordered: ") +
                         value::numberText(ordered) + crlf + QStringLiteral("Total Shipped: ") +
                         value::numberText(shipped) + crlf + crlf + kOkToPrint;
    goOn = okToGoOn(m_c.session.interaction(), text, QStringLiteral("Invoice Confirmation"));
}

void InvoiceRun::prepareInvoice()
{
    const Settings& s = m_c.session.settings;
    OrderState& o = m_c.order.order;
    if (s.invoiceChangeMode == 2) runStage(m_stages.refreshLines, m_c);
    const QString report = m_c.config.invoiceReport.left(8).toUpper();
    if (report == QLatin1String("CUSTOM22"))
        m_c.layout22 = true;
    else if (report == QLatin1String("CUSTOM23"))
        m_c.layout23 = true;
    o.tBundles = o.header.Bundles;
    o.overrideDeliveryCharge = o.header.Delivery_Charge;
    o.overrideDeliveryAmount = o.header.Delivery_Amount;
    o.tMessage = common::blankIfEmpty(o.header.Message).toString();
    o.tReference.clear();
    m_c.eInvoice = s.eInvoicePath.isEmpty() ? 0 : customerNumber(m_c, "C_Field03");
    if (!m_c.autoWandOrders) m_c.tempUser = s.signedOnUserNumber;
}

bool InvoiceRun::decideReprint()
{
    m_c.reprintOnly = false;
    const OrderState& o = m_c.order.order;
    if (o.header.Invoice_Number == 0 || o.invoiceChanges) return false;
    m_c.session.interaction().message(QStringLiteral("Reprinting invoice with no changes"),
                                      QStringLiteral("Invoice Changes=False"), Buttons::Ok);
    m_c.reprintOnly = true;
    if (m_c.session.settings.settingsPricingOption.left(2) == QLatin1String("MU"))
        runStage(m_stages.taxRates, m_c);
    return true;
}

bool InvoiceRun::takeCounterTender()
{
    if (!m_c.posSale()) return true;
    OrderTotals& t = m_c.order.totals;
    t.tempFlag = false;
    t.POS_HouseCharge = false;
    if (!m_stages.tender) {
        m_c.session.interaction().message(
            QStringLiteral("Counter sales are invoiced from the order screen, which takes the tender."),
            kPrintInvoice, Buttons::Ok, Icon::Exclamation);
        return false;
    }
    const std::optional<Tender> tender = m_stages.tender(m_c);
    if (tender) applyTender(t, *tender);
    return t.tempFlag;
}

void InvoiceRun::decideCash()
{
    if (!m_c.config.allowCash) return;
    m_c.order.order.cashInvoice =
        m_c.posSale() ? !m_c.order.totals.POS_HouseCharge : isTrue(m_c.session.settings.posWorkstation);
}

void InvoiceRun::openInvoiceEntries()
{
    if (!m_c.config.bundleFlag || m_c.autoWandOrders) return;
    runStage(m_stages.runningTotal, m_c);
    OrderState& o = m_c.order.order;
    if (m_c.order.totals.runningTotalDollars < Currency() && o.overrideDeliveryAmount > Currency())
        o.overrideDeliveryAmount = Currency();
    // Where the payment screen takes the entries later, or a built-in layout asks for none.
    if (m_c.session.settings.cashBundles || m_c.layout22 || (m_c.posSale() && m_c.layout23)) return;
    runStage(m_stages.entriesDialog, m_c);
}

void InvoiceRun::pendingInvoiceRows(db::Database& db)
{
    OrderState& o = m_c.order.order;
    const ReceivableAccount account = receivableAccount(
        db, o.currentCustomer, static_cast<std::int32_t>(customerNumber(m_c, "C_StatementAccount")),
        o.header.Reference);
    m_c.arCustomerNumber = account.arCustomerNumber;
    m_c.arReference = account.arReference;
    m_c.invoice = newInvoiceRow(m_c.newInvoiceNumber, o.header, o.invoiceDate,
                                invoiceRouteNumber(db, o.header.C_Truck));
    m_c.invoiceCosts.reset();
    if (m_c.session.settings.invoiceCostsEnabled)
        m_c.invoiceCosts = newInvoiceCostsRow(m_c.newInvoiceNumber, o.invoiceDate);
    if (o.cashInvoice) m_c.invoice.set(QStringLiteral("Invoice_Type"), 1);
    if (m_c.posSale()) {
        const OrderTotals& t = m_c.order.totals;
        m_c.invoice.set(QStringLiteral("Invoice_Type"), t.POS_invoiceType);
        for (const QString& ref : {t.POS_Ref2.toString(), t.POS_Ref3.toString(), t.POS_Ref4}) {
            if (ref.isEmpty()) continue;
            m_c.invoice.set(QStringLiteral("reference"), ref);
            break;
        }
    } else {
        m_c.invoice.set(QStringLiteral("reference"), webReference(o.header.Reference).value_or(o.tReference));
    }
    o.currentCustomer = o.header.C_Number;
    m_c.earlierInvoiceNumber = o.header.Invoice_Number;
}

std::optional<InvoiceRun::TakenPayment> InvoiceRun::askPayment(db::Database& db)
{
    if (!m_c.session.settings.cashBundles || !m_stages.paymentScreen) return std::nullopt;
    // The screen shows the total the invoice will save: its rows and the totals stage, reading only,
    // as the transaction makes them again. The order is left as it was until the screen's choices
    // go into it there.
    const OrderState before = m_c.order.order;
    pendingInvoiceRows(db);
    runStage(m_stages.totals, m_c);
    const PaymentScreenInput in = paymentScreenInput(m_c);
    m_c.order.order = before;
    const std::optional<PaymentResult> paid = m_stages.paymentScreen(m_c, in);
    if (!paid) return std::nullopt;
    return TakenPayment{in, *paid};
}

bool InvoiceRun::createInvoice()
{
    Session& session = m_c.session;
    Interaction& ui = session.interaction();
    db::Database& db = session.mainDb();
    OrderState& o = m_c.order.order;

    runStage(m_stages.taxRates, m_c);
    if (!m_c.config.allowCash) o.cashInvoice = false;
    // A number is never given back: what can stop the invoice before its transaction stops it first.
    try {
        runStage(m_stages.eInvoiceFolder, m_c);
    } catch (const Error& e) {
        throw notCreated(e);
    }
    const auto number = getInvoiceNumber(session, m_c.myInvoiceCounter);
    if (!number) {
        ui.message(QStringLiteral("No invoice number was assigned. The invoice was not created."),
                   kPrintInvoice, Buttons::Ok, Icon::Exclamation);
        return false;
    }
    m_c.newInvoiceNumber = static_cast<std::int32_t>(*number);

    // From here to the completed order header one transaction: a failure leaves the order as it was
    // and no invoice behind; the number taken is not given back.
    const OrderState orderBefore = o;
    m_c.abandoned = false;
    // A stage of the transaction; false when it abandoned the invoice.
    const auto stage = [this](const InvoiceStage& s) {
        runStage(s, m_c);
        return !m_c.abandoned;
    };
    try {
        // The payment screen asks before the transaction opens, which would hold every other
        // workstation's saves while it is open; what it answers is written inside.
        const std::optional<TakenPayment> payment = askPayment(db);

        db::Transaction invoice(db);
        if (o.header.Order_Number != o.currentOrder)
            m_c.held.add(QStringLiteral("Current order ") + QString::number(o.currentOrder) +
                             QStringLiteral(" does not match order header number ") +
                             QString::number(o.header.Order_Number),
                         QStringLiteral("ORDER DISCREPANCY"));
        pendingInvoiceRows(db);

        bool goOn = stage(m_stages.eInvoiceBegin) && stage(m_stages.totals);
        // The payment was taken for the total the screen showed; an invoice of another total would not
        // be paid in full.
        if (goOn && payment && invoiceTotalOf(m_c.invoice) != payment->screen.invoice_total)
            throw Error(err::DatabaseGeneric,
                        QStringLiteral("The invoice total changed while the payment was taken. "
                                       "The invoice was not created."));
        if (goOn) saveInvoiceRows(db, m_c.invoice, m_c.invoiceCosts, m_c.today);
        goOn = goOn && stage(m_stages.eInvoiceRecord);

        m_c.earlierInvoiceType.reset();
        if (goOn && m_c.earlierInvoiceNumber != 0) {
            if (const auto retired = retireInvoice(db, m_c.earlierInvoiceNumber, m_c.newInvoiceNumber)) {
                m_c.earlierInvoiceType = retired->Invoice_Type;
                m_c.earlierInvoiceDate = retired->Invoice_Date;
            }
            goOn = stage(m_stages.earlierReceivable);
        }
        if (goOn && payment) {
            addInvoicePayment(db, payment->screen, payment->paid);
            applyPaymentResult(m_c.order, payment->paid);
        }
        goOn = goOn && stage(m_stages.receivableEntry);
        if (!goOn) {
            invoice.rollback();
            m_c.held.tell(ui);
            o = orderBefore;
            runStage(m_stages.eInvoiceAbandon, m_c);
            return false;
        }
        invoiceChangedUpdate(db, m_c.held, o.currentOrder, m_c.newInvoiceNumber);
        invoice.commit();
    } catch (const Error& e) {
        o = orderBefore;
        m_c.held = {}; // the failure's own box says what happened
        runStage(m_stages.eInvoiceAbandon, m_c);
        throw notCreated(e);
    } catch (...) {
        o = orderBefore;
        m_c.held = {};
        runStage(m_stages.eInvoiceAbandon, m_c);
        throw;
    }
    m_c.held.tell(ui);
    // The e-invoice file takes its final name only now, so a partner never receives a file for an
    // invoice that was undone; the transaction recorded it, so a run killed here leaves it to the next.
    runStage(m_stages.eInvoiceFinish, m_c);
    // The earlier invoice's e-invoice file goes once its replacement is safely saved.
    if (m_c.earlierInvoiceNumber != 0 && m_c.eInvoice != 0)
        eInvoiceDelete(session, EInvoiceFile{m_c.eInvoice, o.currentCustomer, m_c.earlierInvoiceNumber,
                                             m_c.earlierInvoiceDate});
    return true;
}

void InvoiceRun::printInvoice()
{
    runStage(m_stages.print, m_c);
    OrderTotals& t = m_c.order.totals;
    const bool counterSale = m_c.posSale();
    if (counterSale && !m_c.reprintOnly && !m_c.session.settings.skipChangeDue && !t.POS_HouseChargeReceipt2)
        runStage(m_stages.changeDue, m_c);
    runStage(m_stages.closing, m_c);
    if (counterSale) {
        // The tender belongs to this invoice only.
        t.POS_HouseCharge = false;
        t.POS_HouseChargeReceipt2 = false;
        POS_ClearTotals(t);
    }
}

} // namespace kx::invoicing
