/*
 * Lists sales orders for the direct-ship pick, describes the one selected, and copies its lines
 * onto the purchase order on screen. The list and the details only read. The copy first turns the
 * saved header into a direct-ship one, then hands the lines to addNewItem one at a time, while the
 * screen state carries the source order and its customer. It needs a PO already saved under
 * state.currentOrder.
 */
#include "purchasing/direct_billing.h"

#include "items/item_record.h"
#include "platform/error.h"
#include "platform/format.h"
#include "platform/interaction.h"
#include "db/row_values.h"
#include "session/session.h"

namespace kx::purchasing
{

// The inner join lists an order only when its C_Number has a Customer row. Sorting by customer
// falls back on the order number, so orders under the same name keep a fixed sequence.
std::vector<DirectBillingRow> directBillingOrders(db::Database& main, bool byCustomer)
{
    const QString order = byCustomer ? QStringLiteral(" ORDER BY Customer.C_Name, Order_Header.Order_Number")
                                     : QStringLiteral(" ORDER BY Order_Header.Order_Number");
    std::vector<DirectBillingRow> rows;
    for (const db::Row& r :
         main.rows(QStringLiteral("SELECT Order_Header.Order_Number, Order_Header.C_Number, "
                                  "Order_Header.Invoice_Number, Customer.C_Name "
                                  "FROM Order_Header INNER JOIN Customer "
                                  "ON Order_Header.C_Number = Customer.C_Number") +
                   order)) {
        DirectBillingRow row;
        row.order = rowValue::whole(r, QStringLiteral("Order_Number"));
        row.customer = rowValue::whole(r, QStringLiteral("C_Number"));
        // Invoiced order 1205 of Corner Market reads "1205 : Corner Market *". Without an invoice
        // the star is replaced by nothing and the text ends in the blank before it.
        row.Expr1 = QStringLiteral("%1 : %2 %3")
                        .arg(row.order)
                        .arg(rowValue::text(r, QStringLiteral("C_Name")))
                        .arg(rowValue::whole(r, QStringLiteral("Invoice_Number")) == 0 ? QString()
                                                                                       : QStringLiteral("*"));
        rows.push_back(row);
    }
    return rows;
}

DirectBillingDetails directBillingDetails(db::Database& main, long order)
{
    DirectBillingDetails d;
    const auto r = main.first(QStringLiteral("SELECT Order_Number, C_Number, S_Number, S_Name, Order_Date, "
                                             "Invoice_Number FROM Order_Header WHERE Order_Number = :o"),
                              {{QStringLiteral(":o"), qlonglong(order)}});
    // An order that is not found gives details with every field empty, not an error.
    if (!r) return d;
    d.order = rowValue::asText(*r, QStringLiteral("Order_Number"));
    d.customer = rowValue::asText(*r, QStringLiteral("C_Number"));
    d.salesman = rowValue::asText(*r, QStringLiteral("S_Number")) + QStringLiteral(" - ") +
                 rowValue::text(*r, QStringLiteral("S_Name"));
    d.orderDate =
        value::formatDate(rowValue::date(*r, QStringLiteral("Order_Date")), QStringLiteral("mm/dd/yyyy"));
    const long invoice = rowValue::whole(*r, QStringLiteral("Invoice_Number"));
    // Invoice number 0 means not invoiced, so the three invoice fields stay empty and Invoices is
    // not queried.
    if (invoice == 0) return d;
    d.invoiceNumber = QString::number(invoice);
    const auto inv = main.first(
        QStringLiteral("SELECT Invoice_Date, Invoice_Total FROM Invoices WHERE Invoice_Number = :i"),
        {{QStringLiteral(":i"), qlonglong(invoice)}});
    if (!inv) {
        // The invoice number set above is kept, so the user still sees which invoice the order
        // refers to.
        d.invoiceDate = d.invoiceAmount = QStringLiteral("N/A");
        return d;
    }
    d.invoiceDate =
        value::formatDate(rowValue::date(*inv, QStringLiteral("Invoice_Date")), QStringLiteral("mm/dd/yyyy"));
    d.invoiceAmount =
        value::formatNumber(rowValue::money(*inv, QStringLiteral("Invoice_Total")), QStringLiteral("$.00"));
    return d;
}

int createDirectShip(Session& session, POScreenState& state, const DirectBillingChoice& choice,
                     const LineHooks& hooks)
{
    db::Database& main = session.mainDb();
    auto header = loadPOHeader(main, state.currentOrder);
    // Thrown before the header, the state or any line has been touched.
    if (!header) throw Error(3021, QStringLiteral("No current record: PO %1").arg(state.currentOrder));
    // On a direct-ship PO this field holds a customer number, not a vendor number, so code that
    // reads it has to look at PO_Type first.
    header->BillTo_Vendor = choice.customer;
    header->Promo_Code = QStringLiteral("DIRECT");
    header->PO_Type = directShipPO;
    savePOInfo(main, *header);
    state.currentPOType = directShipPO;

    // The screen's direct-ship marks last only as long as the copy, also when a line fails.
    state.DirectOrder = choice.order;
    state.DirectCustomer = choice.customer;
    // The destructor clears both marks on a normal return and when an exception leaves the
    // function. It holds a reference to the state, not a copy, so the caller's own object is
    // reset.
    struct Reset {
        POScreenState& s;
        ~Reset() { s.DirectOrder = s.DirectCustomer = 0; }
    } reset{state};

    // Skipped and refused lines are not counted: five order lines with one missing item and one
    // refusal return 3. An order without lines returns 0, though the header has by then been saved
    // as direct ship.
    int added = 0;
    const auto lines = main.rows(QStringLiteral("SELECT Line_Number, Item_Number, Quantity_Ordered, Price "
                                                "FROM Order_Detail WHERE Order_Number = :o "
                                                "ORDER BY Line_Number"),
                                 {{QStringLiteral(":o"), qlonglong(choice.order)}});
    for (const db::Row& line : lines) {
        const long item = rowValue::whole(line, QStringLiteral("Item_Number"));
        // Checked before addNewItem so that a missing item costs only its own line, with a
        // message, and the loop goes on to the next.
        if (!items::loadItem(main, std::int32_t(item))) {
            session.interaction().message(QStringLiteral("Item Not Found: %1").arg(item),
                                          QStringLiteral("Direct PO"));
            continue;
        }
        // Ties the new PO line to its source: order, line number and sale price travel here, while
        // the quantity goes as an argument of its own.
        PoLineInputs in;
        in.DirectOrder = choice.order;
        in.DirectLine = rowValue::whole(line, QStringLiteral("Line_Number"));
        in.DirectPrice = rowValue::number(line, QStringLiteral("Price"));
        if (addNewItem(session, state, item, rowValue::number(line, QStringLiteral("Quantity_Ordered")), in,
                       hooks) != LineOutcome::Refused)
            ++added;
    }
    return added;
}

} // namespace kx::purchasing
