#pragma once

#include "platform/db.h"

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

} // namespace kx::purchasing
