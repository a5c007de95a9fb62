#pragma once

#include "common/counters.h"
#include "db/db.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <map>

namespace kx::test
{

class TestWorld;

// Small rows for a test's set-up. Each writes the few fields its arguments name; `more` holds any
// further field values, and a field named in both takes the one in `more`. Everything else takes the
// table's defaults.

// A Customer row: C_Number and C_Name.
void addCustomer(db::Database& main, int number, const QString& name, const db::Row& more = {});
// A Cust_Receivables row of the values given, numbered (P_Number) after the highest unless they name it.
void addReceivable(db::Database& main, const db::Row& values);
// An Inventory row: Item_Number and Description.
void addItem(db::Database& main, int number, const QString& description, const db::Row& more = {});
// A Vendor row: Primary_Vendor and V_Description.
void addVendor(db::Database& main, int number, const QString& name, const db::Row& more = {});
// An Order_Header row: Order_Number and C_Number.
void addOrder(db::Database& main, int order, int customer, const db::Row& more = {});
// An Inventory_Prebooks row, pending unless `more` names its Order_Number: C_Number, Item_Number,
// PB_Qty and PB_Ship_Date (today unless given); answers its Prebook_ID.
int addPrebook(db::Database& main, int customer, int item, double quantity, const db::Row& more = {});
// An Order_Detail row: Order_Number, Line_Number, Item_Number and Quantity_Shipped.
void addOrderLine(db::Database& main, int order, int line, int item, double shipped,
                  const db::Row& more = {});
// A purchase-order line: its PO_Header (PO_Type 0 regular, 1 direct ship) when the order has none yet,
// and a PO_Detail row of the item, quantity ordered and delivery code (the next line of the order).
void addPurchaseLine(db::Database& main, int po, int type, int item, double ordered,
                     const char* deliveryCode);
// An Invoices row: Invoice_Number and Invoice_Date.
void addInvoice(db::Database& main, int invoice, const QDate& date, const db::Row& more = {});
// An Invoices_Updated (posted invoice) row: Invoice_Number and Invoice_Date, neither changed nor deleted.
void addPostedInvoice(db::Database& main, int invoice, const QDate& date, const db::Row& more = {});
// An Item_Tracking row: Item_Number, Quantity_Shipped and Invoice_Date.
void addTrackedSale(db::Database& main, int item, double shipped, const QDate& date,
                    const db::Row& more = {});
// A POS_PaymentLog row: Media_Type, Amount and Reference.
void addLoggedPayment(db::Database& main, int mediaType, double amount, const QString& reference,
                      const db::Row& more = {});

// Gives salesperson `number` its name. A new database has salespeople 1 to 30, unnamed, so this
// names the one there; a database built without them gets the Salesman row.
void nameSalesperson(db::Database& main, int number, const QString& name, const db::Row& more = {});
// Puts the Salesman_Sales_History row of a salesperson and sales category in place of the one there
// (a new database has one of figures 0 for each of salespeople 1 to 30 and categories 1 to 12): the
// key and `figures`, the other fields their defaults.
void putSalesHistory(db::Database& main, int salesperson, int category, const db::Row& figures);

// The entries of a list of salespeople as a new database shows them: `first` (left out when empty),
// then salespeople 1 to 30 in order, each as `pattern` makes it of the two-digit number (%1) and the
// name (%2), which `names` gives for the named ones and is empty for the others.
QStringList salespersonEntries(const QString& first, const QString& pattern,
                               const std::map<int, QString>& names);

// The row `base` with the fields of `more` set over it.
db::Row withFields(db::Row base, const db::Row& more);

// Writes a counter file of the world's data folder with exactly these bytes (no record format
// applied, so a test can write a malformed or over-long one).
void writeCounter(const TestWorld& w, common::Counter c, const QByteArray& bytes);
// The bytes a counter file of the world's data folder holds (empty when it cannot be read).
QByteArray counterBytes(const TestWorld& w, common::Counter c);

} // namespace kx::test
