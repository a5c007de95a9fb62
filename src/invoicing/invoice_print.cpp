/*
 * Chooses the order screen's printers and prints an order's invoice on them.
 * InvoicePrinter::printLoop calls printInvoice, which sets up new report controls from the
 * OrderPrinters choices and then prints through either a built-in text layout or the report
 * engine. A counter house charge may take a second pass for its receipt; the passes share
 * POS_HouseChargeReceipt2 in the order totals and the balance kept in m_balance. lastCustomLayout
 * lives in OrderPrinters, so it carries over from one invoice to the next and affects the choice
 * of report file.
 */
#include "invoicing/invoice_print.h"

#include "common/session_report.h"
#include "invoicing/invoice_run.h"
#include "orders/order_balance.h"
#include "platform/convert.h"
#include "platform/error.h"
#include "platform/print/printers.h"
#include "db/row_values.h"
#include "session/session.h"
#include "textinvoice/text_invoice_detail.h"

namespace kx::invoicing
{

using namespace kx::orders;
using namespace kx::pricing;
using namespace kx::receivables;
using namespace kx::taxes;
using namespace kx::textinvoice;

namespace
{

const QString kCrLf = QStringLiteral("\r\n");

// The position of the first device of that name; the given position when none has it.
int positionOf(const QStringList& devices, const QString& name, int fallback)
{
    // The name must match exactly, including case. The fallback is returned unchecked, as deviceAt
    // tests the range afterwards.
    const int found = devices.indexOf(name);
    return found >= 0 ? found : fallback;
}

QString deviceAt(const QStringList& devices, int position)
{
    // Positions count from 0, so three devices allow 0 to 2. QStringList::at needs a valid index,
    // hence the test before it.
    if (position < 0 || position >= devices.size())
        throw Error(err::SubscriptOutOfRange,
                    QStringLiteral("There is no printer at position %1 of this workstation.").arg(position));
    return devices.at(position);
}

ReportPrinter printerAt(const QStringList& devices, int position, int copies, report::Destination destination)
{
    ReportPrinter p;
    p.name = deviceAt(devices, position);
    p.copies = copies;
    p.destination = destination;
    return p;
}

// A missing customer or column gives 0, which printInvoice treats as the plain report file without
// a format number.
double customerNumber(const OrderContext& o, const char* field)
{
    const QString name = QString::fromLatin1(field);
    const auto& customer = o.customer();
    return customer && customer->contains(name) ? rowValue::number(*customer, name) : 0;
}

} // namespace

void ReportPrinter::applyTo(report::ReportControl& control) const
{
    control.setPrinterName(name);
    control.setPrinterDriver(driver);
    control.setPrinterPort(port);
    control.setCopies(copies);
    control.setDestination(destination);
}

OrderPrinters choosePrinters(const Settings& s, const PrinterCatalog& printers, int invoiceCopies)
{
    OrderPrinters p;
    // Set before the early return so that default printers also get the copies and the label
    // window. The assignments further down replace the whole ReportPrinter and therefore pass both
    // again.
    p.OrderRpt.copies = invoiceCopies;
    p.labelRpt.destination = report::Destination::Window;
    if (s.defaultPrinterOnly) return p;
    const QStringList devices = printers.deviceNames();
    p.OrderRpt = printerAt(devices, positionOf(devices, s.invoicePrinterName, s.invoicePrinterIndex),
                           invoiceCopies, report::Destination::Printer);
    p.Pickrpt = printerAt(devices, positionOf(devices, s.picklistPrinterName, s.picklistPrinterIndex), 1,
                          report::Destination::Printer);
    p.labelRpt =
        printerAt(devices, positionOf(devices, s.reportPrinterDevice, 0), 1, report::Destination::Window);
    return p;
}

bool ReportPrinterSetup::setPrinter(Session& session, const OrderScreenConfig& config)
{
    try {
        // A successful call replaces the whole OrderPrinters, so lastCustomLayout returns to 0 and
        // textInvoice starts afresh. If choosePrinters throws, nothing is assigned and the earlier
        // printers stay.
        printers = choosePrinters(session.settings, session.printers(), config.invoiceCopies);
        return true;
    } catch (const Error& e) {
        tellPrinterSetupError(session, e);
        return false;
    }
}

void resetDefaultPrinter(const Settings& s, const PrinterCatalog& printers, OrderPrinters& controls)
{
    // Looked up before the loop, so a bad position fails even when every control already has a
    // name.
    const QString device = deviceAt(printers.deviceNames(), s.reportPrinterIndex);
    for (ReportPrinter* p : {&controls.OrderRpt, &controls.Pickrpt, &controls.labelRpt})
        if (p->name.isEmpty()) p->name = device;
}

bool confirmRebates(db::Database& db, std::int32_t orderNumber)
{
    // One matching line is enough. A line with NULL in either price is not counted, because the
    // SQL comparison is then not true.
    const QVariant found =
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM Order_Detail WHERE Order_Number = :o "
                                 "AND Sales_Category = 1 AND Price < Price_Reference"),
                  {{QStringLiteral(":o"), orderNumber}});
    return found.toLongLong() > 0;
}

void refreshInvoiceCache(Session& session)
{
    // Reads at least once and again after each answer other than No: Yes, Yes, No makes three
    // reads.
    do {
        // Reading the table again is all the refresh is: the next print reads what is on file now.
        session.mainDb().scalar(QStringLiteral("SELECT COUNT(*) FROM Invoices"));
    } while (session.interaction().message(QStringLiteral("Refresh ?"),
                                           QStringLiteral("Refresh Invoice Data Before Print"),
                                           Buttons::YesNo) != Answer::No);
}

receivables::ReceivableBalance getReceivableBalanceToPrompt(db::Database& db, OrderContext& order,
                                                            const QDate& today, const BalanceChoice& choose)
{
    receivables::ReceivableBalance b = orders::orderReceivableBalance(db, order, today);
    // choose must hold a function whenever there is something to select, since calling an empty
    // std::function throws; printInvoice tests the hook before it comes here.
    if (const auto input = balanceSelection(b.items)) b.myTotalBalance = choose(*input);
    order.totals.myTotalBalance = b.myTotalBalance;
    order.totals.myTotalBalancePastDue = b.myTotalBalancePastDue;
    return b;
}

QString invoiceSelection(std::int32_t order)
{
    // Both tables are held to the same order; order 1234 gives "{Invoices.Invoice_Order_number} =
    // 1234 And {Order_Header.Order_Number} = 1234".
    return QStringLiteral("{Invoices.Invoice_Order_number} = ") + QString::number(order) +
           QStringLiteral(" And {Order_Header.Order_Number} = ") + QString::number(order);
}

// The context and the printers are kept by reference and must outlive this object.
InvoicePrinter::InvoicePrinter(InvoiceContext& c, OrderPrinters& printers, InvoicePrintHooks hooks)
    : m_c(c), m_printers(printers), m_hooks(std::move(hooks))
{
}

void InvoicePrinter::printLoop()
{
    const Settings& s = m_c.session.settings;
    OrderTotals& t = m_c.order.totals;
    for (;;) {
        if (!m_c.config.invoiceReport.isEmpty()) {
            printInvoice();
            if (!m_c.reprintOnly && m_c.posSale() && !t.POS_HouseChargeReceipt2 && !s.skipChangeDue &&
                m_hooks.changeDue)
                m_hooks.changeDue();
        }
        // A house charge at the counter gets exactly one second receipt (the built-in layouts print it
        // without the signature line); layout 23 has its own.
        const bool layout23 = m_c.layout23 || m_printers.lastCustomLayout == 23;
        // Setting the flag before the next pass makes this condition false, which limits the loop
        // to two passes. printInvoice reads the same flag to know that it prints the receipt. The
        // layout test has to come after printInvoice, which updates lastCustomLayout.
        if (m_c.posSale() && t.POS_HouseCharge && !t.POS_HouseChargeReceipt2 && !layout23 &&
            s.houseChargeReceipts > 0) {
            t.POS_HouseChargeReceipt2 = true;
            continue;
        }
        return;
    }
}

void InvoicePrinter::runControl(report::ReportControl& control)
{
    // The hook replaces the control's own run() entirely; every report print of this class goes
    // through here.
    if (m_hooks.run)
        m_hooks.run(control);
    else
        control.run();
}

void InvoicePrinter::printInvoice()
{
    Session& session = m_c.session;
    const Settings& s = session.settings;
    const OrderScreenConfig& config = m_c.config;
    OrderState& o = m_c.order.order;

    if (s.invoiceCacheRefresh) refreshInvoiceCache(session);
    report::ReportControl orderRpt = common::reportControl(session);
    report::ReportControl labelRpt = common::reportControl(session);
    m_printers.OrderRpt.applyTo(orderRpt);
    m_printers.labelRpt.applyTo(labelRpt);
    const bool toLabel = s.invoiceCopiesLabel;
    // Every setting meant for all copies goes through this helper, so the label control matches
    // the invoice control whenever later copies are sent to it.
    const auto both = [&](const std::function<void(report::ReportControl&)>& set) {
        set(orderRpt);
        if (toLabel) set(labelRpt);
    };
    const auto formula = [&](int index, const QString& text) {
        both([&](report::ReportControl& r) { r.setFormula(index, text); });
    };

    // Slots 0 to 2 take the NYS descriptions, 3 the nysType, 5 the copy caption and 6 the previous
    // balance. All are blanked first, so a slot this print does not fill stays empty.
    both([&](report::ReportControl& r) {
        for (int i = 0; i <= 6; ++i)
            r.setFormula(i, QString());
        r.setSelectionFormula(invoiceSelection(o.currentOrder));
    });
    const bool newYork = config.pricingOption.left(2) == QLatin1String("NY");
    if (newYork) {
        formula(0, QStringLiteral("nysDesc10='") + config.NYSDesc10 + QLatin1Char('\''));
        formula(1, QStringLiteral("nysDesc20='") + config.NYSDesc20 + QLatin1Char('\''));
        formula(2, QStringLiteral("nysDesc25='") + config.NYSDesc25 + QLatin1Char('\''));
        // The starting value; the extended invoice overwrites the same slot below.
        formula(3, QStringLiteral("nysType='Basic'"));
    }

    // The format number: none right after the built-in layouts 19 and 20.
    QString formatNumber;
    if (m_printers.lastCustomLayout != 19 && m_printers.lastCustomLayout != 20) {
        const auto format = static_cast<std::int32_t>(customerNumber(m_c.order, "C_InvoiceFormat"));
        formatNumber = QString::number(format);
        // Format 1 is passed on as 1, while format 3 gives 0 here and still goes into
        // formatNumber. After layouts 19 and 20 this step is skipped and overrideInvoiceType keeps
        // its earlier value.
        o.overrideInvoiceType = format < 2 ? format : 0;
    }
    // The fixed format wins over the customer's and also applies after layouts 19 and 20.
    if (s.fixedInvoiceFormat) formatNumber = QString::number(m_c.order.chosenInvoiceFormat);
    QString file = config.invoiceReport + QStringLiteral(".rpt");
    // With invoiceReport "invoice", format 3 selects invoice3.rpt, and 0 or no format selects
    // invoice.rpt. The extended New York invoice keeps invoice.rpt and changes only the nysType
    // formula.
    if (!formatNumber.isEmpty() && formatNumber != QLatin1String("0")) {
        if (newYork && s.nysExtendedInvoice)
            formula(3, QStringLiteral("nysType='Ext'"));
        else
            file = config.invoiceReport + formatNumber + QStringLiteral(".rpt");
    }
    const QString dataFolder = s.dataFolder;
    // Folder and file name are joined as they are, so dataFolder must end with a separator.
    both([&](report::ReportControl& r) { r.setReportFileName(dataFolder + file); });

    try {
        both([&](report::ReportControl& r) { r.setCollate(s.collateInvoices); });
        // An override of -1 means the setting applies. With invoiceCopies 2, an override of -1 or
        // 2 gives 2 copies and 3 gives 3; 0 prints nothing unless this is a reprint.
        const bool settingsCopies = o.overrideCopies == config.invoiceCopies || o.overrideCopies == -1;
        if (!settingsCopies && o.overrideCopies == 0 && !m_c.reprintOnly) return;
        // The second house-charge receipt is one copy for the customer to take.
        const bool receipt = m_c.order.totals.POS_HouseChargeReceipt2;
        const int copies = receipt ? 1 : settingsCopies ? config.invoiceCopies : o.overrideCopies;
        both([&](report::ReportControl& r) { r.setCopies(copies); });

        // A built-in text layout prints by itself and returns, so the report controls prepared
        // above are not run.
        if (const auto layout = customLayoutNumber(config.invoiceReport)) {
            TextInvoicePrinter text(session, config, m_c.order, m_printers.textInvoice);
            text.reprintOnly = m_c.reprintOnly;
            text.today = m_c.today;
            useStandardTextInvoiceParts(text.parts);
            text.receivableBalance = [this] {
                return orders::getReceivableBalanceToPrint(m_c.session.mainDb(), m_c.order, m_c.today);
            };
            // Called after the standard parts and the balance callback are in place, so the hook
            // can replace them.
            if (m_hooks.prepareTextInvoice) m_hooks.prepareTextInvoice(text);
            // printCustomInvoice gets its own variable, so lastCustomLayout records the layout
            // named by invoiceReport whatever becomes of base. An Error from the print leaves the
            // earlier lastCustomLayout standing.
            int base = *layout;
            text.printCustomInvoice(base);
            m_printers.lastCustomLayout = *layout;
            return;
        }

        if (s.printBalanceOnInvoice) {
            // The receipt shows the balance the invoice showed; the user is not asked twice.
            if (!receipt || !m_balance) {
                db::Database& db = session.mainDb();
                m_balance =
                    s.promptBalanceOnInvoice && m_hooks.chooseBalance
                        ? getReceivableBalanceToPrompt(db, m_c.order, m_c.today, m_hooks.chooseBalance)
                        : orders::getReceivableBalanceToPrint(db, m_c.order, m_c.today);
            }
            // Set on the receipt pass too, where the balance comes from m_balance and no balance
            // function runs to fill the order's total.
            m_c.order.totals.myTotalBalance = m_balance->myTotalBalance;
            // Mode 3 prints only the past-due part; the order still keeps the whole balance.
            const Currency shown =
                s.invoiceBalanceMode == 3 ? m_balance->myTotalBalancePastDue : m_balance->myTotalBalance;
            formula(6, QStringLiteral("previousBalance=") + value::numberText(shown.toDouble()));
        }

        // choosePrinters gives labelRpt a window as its destination, so without this the label
        // copies would open on the screen. It must come before the preview test, whose window
        // setting it would otherwise undo.
        both([](report::ReportControl& r) { r.setDestination(report::Destination::Printer); });
        // The receipt goes to the invoice printer under its own caption, whatever the copies and captions
        // of the invoice itself.
        if (receipt) orderRpt.setFormula(5, QStringLiteral("copyText='HOUSE CHARGE RECEIPT'"));
        if (m_hooks.preview && m_hooks.preview()) orderRpt.setDestination(report::Destination::Window);
        // The receipt and the preview are a single run of the invoice control, without the
        // captioned copies and without the label printer.
        if (receipt || orderRpt.destination() == report::Destination::Window) {
            runControl(orderRpt);
            return;
        }
        if (config.copyText) {
            printCopiesWithCaptions(orderRpt, labelRpt, copies);
            return;
        }
        // Without captions the copies are identical, so one run with the copy count set above
        // prints them all on the invoice printer.
        runControl(orderRpt);
    } catch (const Error& e) {
        // An Error thrown anywhere in the try block ends here, including one from reading the
        // balance. printInvoice then returns normally, and printLoop goes on to the change-due
        // window and the receipt as after a good print.
        session.interaction().message(
            QStringLiteral("Invoice format not found or printer error.") + kCrLf + kCrLf + e.description() +
                kCrLf + kCrLf + QStringLiteral("Invoice was recorded but could not be printed."),
            QStringLiteral("Format: ") + config.invoiceReport + QLatin1Char(' ') + formatNumber +
                QStringLiteral(" Error: ") + QString::number(e.number()),
            Buttons::Ok);
    }
}

void InvoicePrinter::printCopiesWithCaptions(report::ReportControl& orderRpt, report::ReportControl& labelRpt,
                                             int copies)
{
    const OrderScreenConfig& config = m_c.config;
    const bool toLabel = m_c.session.settings.invoiceCopiesLabel;
    // Each copy needs its own caption, so the loop does the counting and each run prints one copy;
    // leaving the count on the controls would multiply them.
    orderRpt.setCopies(1);
    labelRpt.setCopies(1);
    for (int i = 1; i <= copies; ++i) {
        // The third caption serves all further copies: four copies get copyText1, copyText2,
        // copyText3 and copyText3.
        const QString& caption = i == 1 ? config.copyText1 : i == 2 ? config.copyText2 : config.copyText3;
        const QString text = QStringLiteral("copyText='") + caption + QLatin1Char('\'');
        // The first copy stays on the invoice printer even when copies go to the label printer.
        if (i > 1 && toLabel) {
            labelRpt.setFormula(5, text);
            if (i == 2 && config.copyText2.toUpper() == QLatin1String("REBATES")) {
                // On a reprint the flag is worked out from the order's lines; otherwise the value
                // already in the run's context is used.
                if (m_c.reprintOnly)
                    m_c.rebates_to_print = confirmRebates(m_c.session.mainDb(), m_c.order.order.currentOrder);
                // Skips only the rebate copy; a third copy is still printed.
                if (!m_c.rebates_to_print) continue;
                labelRpt.setReportFileName(m_c.session.settings.dataFolder + config.invoiceReport +
                                           QStringLiteral("rebates.rpt"));
            }
            runControl(labelRpt);
        } else {
            orderRpt.setFormula(5, text);
            runControl(orderRpt);
        }
    }
}

void addInvoicePrintStage(InvoiceStages& stages, OrderPrinters& printers, InvoicePrintHooks hooks)
{
    // A print stage that is already set is kept, and the given hooks are then dropped.
    if (stages.print) return;
    // The stage holds printers by reference, so they must live as long as the stages do; the hooks
    // are stored in it and copied for each run. The database argument is not needed, as printing
    // reads through the session's mainDb().
    stages.print = [&printers, hooks = std::move(hooks)](InvoiceContext& c, db::Database&) {
        InvoicePrinter(c, printers, hooks).printLoop();
    };
}

} // namespace kx::invoicing
