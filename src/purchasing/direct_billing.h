#pragma once

#include "db/db.h"
#include "purchasing/po_lines.h"

#include <QString>
#include <vector>

namespace kx::purchasing
{

// The sales orders a direct-ship PO can be made for: every order, invoiced or not, each shown as its
// number, " : ", the customer's name, a blank and "*" when it has been invoiced.
struct DirectBillingRow {
    long order = 0;
    long customer = 0;
    QString Expr1;
};
std::vector<DirectBillingRow> directBillingOrders(db::Database& main, bool byCustomer);

// The details of one order as the pick shows them beside the list; the invoice fields are empty for an
// order not invoiced and "N/A" when its invoice is gone.
struct DirectBillingDetails {
    QString order, customer, salesman, orderDate, invoiceNumber, invoiceDate, invoiceAmount;
};
DirectBillingDetails directBillingDetails(db::Database& main, long order);

// The order picked: the direct-ship PO is billed to its customer.
struct DirectBillingChoice {
    long order = 0;
    long customer = 0;
};

// "Create Direct Ship PO" after the pick: the header on screen becomes a direct-ship header billed to
// the order's customer (saved before any line), then every line of the sales order, in line order, goes
// through addNewItem with its line number, its quantity and its sale price. A line whose item is gone
// is told ("Item Not Found: ", titled "Direct PO") and skipped; the copy goes on. The sales order is not
// changed. Returns the number of lines added.
int createDirectShip(Session& session, POScreenState& state, const DirectBillingChoice& choice,
                     const LineHooks& hooks = {});

} // namespace kx::purchasing
