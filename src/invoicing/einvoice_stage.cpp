#include "invoicing/einvoice_stage.h"

#include "common/money.h"
#include "einvoice/einvoice_file.h"
#include "einvoice/einvoice_records.h"
#include "einvoice/x12_invoice.h"
#include "invoicing/order_subtotals.h"
#include "platform/convert.h"
#include "platform/files.h"
#include "db/row_values.h"
#include "session/session.h"

#include <QDir>
#include <memory>

namespace kx::invoicing
{

using namespace kx::customers;
using namespace kx::einvoice;
using namespace kx::orders;
using namespace kx::pricing;
using namespace kx::receivables;
using namespace kx::taxes;

namespace
{

double amount(const db::Row& row, const char* field)
{
    const QString name = QString::fromLatin1(field);
    return row.contains(name) ? value::toDouble(row.value(name)) : 0;
}

// The invoice's totals from its row; the charges as the totals stage left them: the delivery charge
// also when a credit did not take it, the service charge apart from the lines' other charges.
EInvoiceCharges chargesOf(const InvoiceContext& ctx)
{
    const db::Row& invoice = ctx.invoice;
    EInvoiceCharges c;
    c.total = amount(invoice, "Invoice_Total");
    c.salesTax = amount(invoice, "Invoice_SalesTax");
    c.deliveryCharge = ctx.deliveryCharge;
    c.stampTax = amount(invoice, "Cig10tax") + amount(invoice, "Cig20tax") + amount(invoice, "Cig25tax");
    c.deposit = amount(invoice, "Invoice_Deposit");
    if (ctx.session.settings.otherChargeLines)
        c.otherCharges = amount(invoice, "Other_Charge");
    else
        c.serviceCharge = ctx.order.order.service_charge_amount.toDouble();
    c.cartons = amount(invoice, "Total_Cartons");
    return c;
}

QVariant customerField(const InvoiceContext& c, const char* field)
{
    const auto& customer = c.order.customer();
    const QString name = QString::fromLatin1(field);
    return customer && customer->contains(name) ? customer->value(name) : QVariant();
}

// The grand total whose sign makes the interchange a credit memo or a debit invoice: the order's
// silent subtotal, with the flag that keeps the subtotal screen shut set around it.
double x12GrandTotal(InvoiceContext& c, db::Database& db)
{
    OrderState& o = c.order.order;
    o.SUBTOTAL_ONLY_810 = true;
    const Currency total = silentSubtotal(db, c.order, c.config, c.session.settings);
    o.SUBTOTAL_ONLY_810 = false;
    return total.toDouble();
}

// One invoice's interchange: its header and lines are built in the invoice's transaction, where its
// control numbers are taken; the trailer needs the saved total, and the file is written whole once
// the invoice has committed.
class X12Writer
{
public:
    // nullptr when the invoice gets no interchange: a refused credit (eInvoice is then 0 for the
    // rest of the invoice) or a format without a partner row (told, nothing written).
    static std::unique_ptr<X12Writer> begin(InvoiceContext& c, db::Database& db)
    {
        const bool credit = x12GrandTotal(c, db) < 0;
        const auto stored = readEdi810Partner(db, c.eInvoice);
        if (!stored) {
            c.held.add(QStringLiteral("WARNING: EDI Format ") + value::numberText(c.eInvoice) +
                           QStringLiteral(" Not Found."),
                       QStringLiteral("810 EDI"), Icon::Exclamation);
            return nullptr;
        }
        if (credit && !stored->allowCredits) {
            c.eInvoice = 0;
            return nullptr;
        }
        if (!stored->separatorFault.isEmpty()) {
            c.held.add(stored->separatorFault +
                           QStringLiteral(" No 810 file was written for invoice %1.").arg(c.newInvoiceNumber),
                       QStringLiteral("810 EDI"), Icon::Exclamation);
            return nullptr;
        }
        const auto partner = takeEdi810Partner(db, c.eInvoice);
        if (!partner) return nullptr; // gone since it was read: the read above was in this transaction
        const Settings& s = c.session.settings;
        const OrderState& o = c.order.order;
        auto w = std::unique_ptr<X12Writer>(new X12Writer(*partner, QDateTime::currentDateTime()));
        // The group folder is made and opened now, so a folder that cannot be made undoes the invoice.
        w->m_group = partner->EDI_GROUP.trimmed();
        openEInvoiceFolder(kX12Format, EInvoiceFolders{s.eInvoicePath, s.dataFolder}, w->m_group);
        w->m_file =
            x12FileName(s.eInvoicePath, *partner, w->m_prepared, o.currentCustomer, c.newInvoiceNumber);
        w->m_invoice = c.newInvoiceNumber;
        w->m_customer = o.currentCustomer;
        w->m_eInvoice = c.eInvoice;
        const X12Store store = c.order.customer() ? x12Store(*c.order.customer()) : x12Store(db::Row());
        w->m_x12.header(c.newInvoiceNumber, o.invoiceDate, credit, store,
                        s.x12UsageIndicator.toUpper() == QLatin1String("T"));
        for (const OrderLine& l : eInvoiceLines(db, o.currentOrder, c.order.display.sortByLine)) {
            X12Line line;
            line.quantity = l.Quantity_Shipped;
            line.pack = l.Pack;
            line.description = l.Description.trimmed();
            line.netPrice = common::roundCents(l.Price.toDouble() - l.OffInvoice_Amount.toDouble());
            line.productId = x12ProductId(db, partner->INV_PIDQ, l.Item_Number);
            line.lineNumber = l.Line_Number;
            try {
                w->m_x12.line(line);
            } catch (const EInvoiceOverflow& e) {
                // The invoice is kept; its interchange is not written and the report says why.
                w->m_fault = e.report(c.newInvoiceNumber, l.Line_Number);
                break;
            }
        }
        return w;
    }

    // In the invoice's transaction, once its total is saved: the trailer, and the whole interchange as
    // the transaction records it; nullopt when a segment did not fit (the fault is told after).
    std::optional<PendingEInvoice> complete(double invoiceTotal)
    {
        if (m_fault) return std::nullopt;
        m_x12.trailer(invoiceTotal);
        return PendingEInvoice{
            m_invoice,   m_customer, m_eInvoice, m_group, m_file.mid(m_file.lastIndexOf(u'/') + 1),
            m_x12.text()};
    }
    const std::optional<QString>& fault() const { return m_fault; }

private:
    X12Writer(const Edi810Partner& p, QDateTime at) : m_prepared(at), m_x12(p, at) {}
    QDateTime m_prepared;
    X12Interchange m_x12;
    QString m_group;
    QString m_file;
    std::int32_t m_invoice = 0;
    std::int32_t m_customer = 0;
    double m_eInvoice = 0;
    std::optional<QString> m_fault;
};

} // namespace

std::vector<OrderLine> eInvoiceLines(db::Database& db, std::int32_t orderNumber, bool sortByLine)
{
    // Category by category; within one, in the order the screen lists the lines.
    std::vector<OrderLine> lines;
    for (const db::Row& r :
         db.rows(QStringLiteral("SELECT * FROM Order_Detail WHERE Order_Number = :o AND "
                                "Sales_Category BETWEEN 1 AND 12 ORDER BY Sales_Category, %1")
                     .arg(sortByLine ? QStringLiteral("Line_Number")
                                     : QStringLiteral("Description, Line_Number")),
                 {{QStringLiteral(":o"), orderNumber}}))
        lines.push_back(orderLineFromRow(r));
    return lines;
}

void addEInvoiceStages(InvoiceStages& stages, EdiSetup setup)
{
    // The file of the invoice being made; one run makes one invoice at a time, batch runs one after
    // another. Dropping an unfinished file removes its working file.
    struct Making {
        std::unique_ptr<EInvoiceWriter> writer;
        std::unique_ptr<X12Writer> x12;
        std::optional<PendingEInvoice> file; // recorded in the invoice's transaction
        std::optional<QString> fault;        // told once the transaction has ended
        std::optional<db::RecordLock> hold;  // the recorded file kept from the others' making
        void reset()
        {
            writer.reset();
            x12.reset();
            file.reset();
            fault.reset();
            hold.reset();
        }
    };
    auto making = std::make_shared<Making>();
    // A partner's group folder waits for the interchange itself: a credit the partner refuses makes none.
    stages.eInvoiceFolder = [](InvoiceContext& c, db::Database&) {
        const int format = eInvoiceFormat(c.eInvoice);
        if (format == 0) return;
        const Settings& s = c.session.settings;
        try {
            openEInvoiceFolder(format, EInvoiceFolders{s.eInvoicePath, s.dataFolder});
        } catch (const Error& e) {
            const QString folder = format == 1 ? files::withSlash(s.dataFolder) + QStringLiteral("einvoices/")
                                               : files::withSlash(s.eInvoicePath);
            throw Error(
                e.number(),
                QStringLiteral("Cannot open the e-invoice folder %1: %2").arg(folder, e.description()));
        }
    };
    stages.eInvoiceBegin = [making, setup](InvoiceContext& c, db::Database& db) {
        making->reset();
        const int format = eInvoiceFormat(c.eInvoice);
        if (format == kX12Format) {
            making->x12 = X12Writer::begin(c, db);
            return;
        }
        if (format < 1 || format > 6) return;
        const Settings& s = c.session.settings;
        const OrderState& o = c.order.order;
        EInvoiceHeader h;
        h.customer = o.currentCustomer;
        h.customerName = value::toText(customerField(c, "C_Name"));
        h.storeId = customerField(c, "C_StoreID");
        h.cigLicense = customerField(c, "c_cigtLicenseNumber");
        h.order = o.currentOrder;
        h.invoice = c.newInvoiceNumber;
        h.invoiceDate = o.invoiceDate;
        h.distributorId = eInvoiceDistributorId(db, format);
        h.message = o.header.Message;
        making->writer =
            std::make_unique<EInvoiceWriter>(format, EInvoiceFolders{s.eInvoicePath, s.dataFolder}, h, setup);
        for (const OrderLine& line : eInvoiceLines(db, o.currentOrder, c.order.display.sortByLine))
            making->writer->addLine(line);
    };
    stages.eInvoiceRecord = [making](InvoiceContext& c, db::Database& db) {
        if (making->x12) {
            making->file = making->x12->complete(amount(c.invoice, "Invoice_Total"));
            making->fault = making->x12->fault();
        } else if (making->writer) {
            making->fault = making->writer->complete(chargesOf(c));
            making->file = making->writer->pending();
        }
        if (!making->file) return;
        making->hold = holdPendingEInvoice(db, making->file->invoice);
        recordPendingEInvoice(db, *making->file);
    };
    stages.eInvoiceAbandon = [making](InvoiceContext&, db::Database&) { making->reset(); };
    stages.eInvoiceFinish = [making](InvoiceContext& c, db::Database& db) {
        Interaction& ui = c.session.interaction();
        const Settings& s = c.session.settings;
        std::optional<QString> fault = making->fault;
        // The invoice is saved: nothing here may stop the run before it prints.
        try {
            if (making->file) {
                if (making->writer)
                    fault = making->writer->publish();
                else
                    fault = makeEInvoiceFile(EInvoiceFolders{s.eInvoicePath, s.dataFolder}, *making->file);
                if (fault)
                    markEInvoiceNotMade(db, making->file->invoice);
                else
                    forgetPendingEInvoice(db, making->file->invoice);
            }
            making->reset();
            if (fault) ui.message(*fault, QStringLiteral("E-Invoice"), Buttons::Ok, Icon::Exclamation);
            // The files that runs killed after their commit left to be made.
            makePendingEInvoiceFiles(c.session, TellPending::Once);
        } catch (const Error& e) {
            making->reset();
            ui.message(e.description(), QStringLiteral("Error: %1").arg(e.number()), Buttons::Ok);
        }
    };
}

} // namespace kx::invoicing
