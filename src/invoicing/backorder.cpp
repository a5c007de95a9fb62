/*
 * Carries the undelivered part of an order over to a new order and plugs that step into the
 * invoice run. createBackorder first goes through the reasons to make none, then asks the user,
 * and only then draws a number and writes header and lines. addBackorderStage wraps it so that a
 * kx Error is shown to the user and does not reach the invoice run.
 */
#include "invoicing/backorder.h"

#include "common/text.h"
#include "invoicing/invoice_run.h"
#include "orders/order_number.h"
#include "orders/order_repository.h"
#include "db/row_values.h"
#include "session/session.h"

namespace kx::invoicing
{

using namespace kx::orders;
using namespace kx::pricing;
using namespace kx::receivables;
using namespace kx::taxes;

namespace
{

// The line fields a backorder line takes over unchanged: prices, costs and per-unit taxes are those of
// the source line, not worked out again.
const char* const kCopiedLineFields[] = {"Section",
                                         "Location",
                                         "Item_Number",
                                         "Promo_Number",
                                         "Description",
                                         "Size",
                                         "Price",
                                         "Price_Reference",
                                         "Cost",
                                         "Retail",
                                         "Taxable",
                                         "Sales_Tax",
                                         "Sales_Category",
                                         "Price_Class",
                                         "Price_SubClass",
                                         "Cig_Total",
                                         "Promotion",
                                         "Item_Message",
                                         "DepositAmount",
                                         "Pack",
                                         "Cig_Pack",
                                         "Cig_Sticks",
                                         "Primary_Vendor",
                                         "UPC_Number",
                                         "Cig_SticksLive",
                                         "OffInvoice_Amount",
                                         "stax_state",
                                         "stax_county",
                                         "stax_city",
                                         "Cigarette_Tax_state",
                                         "Cigarette_Tax_county",
                                         "Cigarette_Tax_city",
                                         "Other_Tax01_state",
                                         "Other_Tax02_state",
                                         "Other_Tax03_state",
                                         "Other_Tax04_state",
                                         "Other_Tax05_state",
                                         "Other_Tax01_county",
                                         "Other_Tax02_county",
                                         "Other_Tax03_county",
                                         "Other_Tax04_county",
                                         "Other_Tax05_county",
                                         "Other_Tax01_city",
                                         "Other_Tax02_city",
                                         "Other_Tax03_city",
                                         "Other_Tax04_city",
                                         "Other_Tax05_city",
                                         "Date_LastChange",
                                         "NetCost",
                                         "TaxAddedToPrice",
                                         "TaxAddedToCost",
                                         "Inventory_Stamped"};

} // namespace

// The padding sets a minimum width only: order 4417 gives "BO:004417", while 1234567 gives
// "BO:1234567".
QString backorderReference(std::int32_t sourceOrder)
{
    return QStringLiteral("BO:") + common::zeroPadLeft(sourceOrder, 6);
}

std::optional<std::int32_t> createBackorder(Session& session, const OrderContext& context, const QDate& today)
{
    db::Database& db = session.mainDb();
    Interaction& ui = session.interaction();
    const OrderHeader& source = context.order.header;
    // The comparison is done in SQL, so a line where either quantity is NULL is not selected.
    // Lines shipped in full or over are left out too, which keeps every shortage worked out below
    // above zero.
    const auto shortLines =
        db.rows(QStringLiteral("SELECT * FROM Order_Detail WHERE Order_Number = :o "
                               "AND Quantity_Ordered > Quantity_Shipped ORDER BY Line_Number"),
                {{QStringLiteral(":o"), source.Order_Number}});
    if (shortLines.empty()) return std::nullopt;
    // The status counts only when a customer is loaded and its row has the c_status column;
    // without either, the order goes on to the question. Upper-casing makes "nbo" match as well.
    const auto& customer = context.customer();
    if (customer && customer->contains(QStringLiteral("c_status")) &&
        rowValue::text(*customer, QStringLiteral("c_status")).toUpper() == QLatin1String("NBO"))
        return std::nullopt;
    // Any answer but Yes ends here, before the order counter is touched, so a refusal uses up no
    // order number.
    if (ui.message(QStringLiteral("Backorder Items Where Shipped < Ordered ?"),
                   QStringLiteral("Print Invoice - Backorder"), Buttons::YesNo) != Answer::Yes)
        return std::nullopt;

    std::int32_t myOrderCounter = 0;
    const auto number = getOrderNumber(session, myOrderCounter);
    if (!number) return std::nullopt;

    // Fields not assigned below keep the defaults of OrderHeader. The customer, truck and tax data
    // come from the source header, but the order date is the caller's today, not the source
    // order's date.
    OrderHeader bo;
    bo.Order_Number = *number;
    bo.C_Number = source.C_Number;
    bo.S_Number = source.S_Number;
    bo.Order_Date = today;
    bo.Reference = backorderReference(source.Order_Number);
    bo.C_Truck = source.C_Truck;
    bo.TaxCode = source.TaxCode;
    bo.TaxRate = source.TaxRate;
    bo.S_Name = source.S_Name;
    bo.countyCode = source.countyCode;
    bo.cityCode = source.cityCode;
    bo.OrderTakenBy_ID = source.OrderTakenBy_ID;

    // Header and lines share this transaction, so a failing line insert cannot leave a committed
    // header with only some of its lines.
    db::Transaction write(db);
    OrderRepository(db).create(bo);
    std::int32_t lineNumber = 0;
    for (const db::Row& line : shortLines) {
        const double shortBy = rowValue::number(line, QStringLiteral("Quantity_Ordered")) -
                               rowValue::number(line, QStringLiteral("Quantity_Shipped"));
        // Both quantities start as the shortage. A source line with 10 ordered and 7 shipped
        // becomes a line with 3 ordered and 3 shipped, so the new line is not itself short.
        db::Row row{{QStringLiteral("Order_Number"), bo.Order_Number},
                    {QStringLiteral("Line_Number"), ++lineNumber},
                    {QStringLiteral("Quantity_Ordered"), shortBy},
                    {QStringLiteral("Quantity_Shipped"), shortBy}};
        // The list holds none of the four columns set above, so copying cannot overwrite the new
        // key or the quantities.
        for (const char* field : kCopiedLineFields) {
            const QString name = QString::fromLatin1(field);
            // A column the source row lacks is left out of the insert altogether and not written
            // as an empty value.
            if (line.contains(name)) row.set(name, line.value(name));
        }
        db.insert(QStringLiteral("Order_Detail"), row);
    }
    write.commit();
    // Told only after the commit, so the number shown belongs to a stored order and no transaction
    // stays open while the box waits for the user.
    ui.message(QStringLiteral("Backorder: ") + QString::number(bo.Order_Number) +
                   QStringLiteral(" was created."),
               QStringLiteral("Backorder Created"), Buttons::Ok);
    return bo.Order_Number;
}

// Fills the stage only when it is empty, so a handler set earlier is kept and a second call
// changes nothing.
void addBackorderStage(InvoiceStages& stages)
{
    if (stages.backorder) return;
    // The lambda captures nothing and takes session, order and date from the context of each
    // invoice, so one set of stages can serve many orders. The returned number is not used here.
    stages.backorder = [](InvoiceContext& c, db::Database&) {
        try {
            createBackorder(c.session, c.order, c.today);
        } catch (const Error& e) {
            // Only Error is handled; an exception of another type still passes on to the caller of
            // the stage.
            c.session.interaction().message(
                e.description(), QStringLiteral("Error: ") + QString::number(e.number()), Buttons::Ok);
        }
    };
}

} // namespace kx::invoicing
