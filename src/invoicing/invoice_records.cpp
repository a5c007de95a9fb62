/*
 * Defines the Invoices and Invoices_Costs tables and builds, saves and zeroes their rows. The
 * table definitions also drive the data: the functions for new rows walk the same field lists, so
 * a number field added to a definition starts at zero in new rows too. A caller works out the
 * account, reference and route, builds the rows, fills in what is left to it and passes them to
 * saveInvoiceRows. When an order is invoiced again, retireInvoice empties the earlier row and
 * invoiceChangedUpdate notes the new number. Only invoiceChangedUpdate opens a transaction of its
 * own; the other writes rely on the caller's.
 */
#include "invoicing/invoice_records.h"

#include "platform/convert.h"
#include "platform/interaction.h"
#include "db/row_values.h"

namespace kx::invoicing
{

using namespace kx::orders;

using data::indexOn;
using data::textField;
using data::typedField;
using db::FieldType;
using db::TableDef;

namespace
{

const QString kInvoices = QStringLiteral("Invoices");
const QString kInvoicesCosts = QStringLiteral("Invoices_Costs");

db::FieldDef named(const QString& name, FieldType type)
{
    // Every number of an invoice starts at 0, so a field no stage writes reads 0, not empty.
    return db::FieldDef{name, type, 0, type == FieldType::Date ? QVariant() : QVariant(0), false};
}
// Lets the lists below use plain literals while the rule for defaults stays in the QString
// overload alone.
db::FieldDef named(const char* name, FieldType type)
{
    return named(QString::fromLatin1(name), type);
}

// The amounts an invoice carries that a retired invoice gives up.
const char* const kRetiredAmounts[] = {
    "Invoice_SalesTax", "Invoice_Deposit",     "Delivery_Charge", "Cig10tax",         "Cig20tax",  "Cig25tax",
    "Invoice_Total",    "Invoice_CigDiscount", "Sales_Taxable",   "Sales_NonTaxable", "CountyTax", "CityTax",
    "Other_Charge",     "stax_state",          "stax_city",       "stax_county"};

} // namespace

// Pads the number to two digits: "Sales" with 3 gives "Sales03", "Cost" with 12 gives "Cost12".
// The carton groups use it as well, from "Cartons00". A number above 99 would lengthen the name,
// not be cut.
QString categoryField(const char* prefix, int category)
{
    return QString::fromLatin1(prefix) + QStringLiteral("%1").arg(category, 2, 10, QLatin1Char('0'));
}

db::TableDef invoicesTable()
{
    const FieldType money = FieldType::Currency;
    const FieldType count = FieldType::Double;
    // The fields of the first version of the table lead it, without the 0 the others start at.
    std::vector<db::FieldDef> f{typedField("Invoice_Number", FieldType::Long),
                                typedField("Invoice_Order_Number", FieldType::Long),
                                typedField("C_Number", FieldType::Long),
                                typedField("Invoice_Date", FieldType::Date),
                                typedField("Invoice_Total", money),
                                typedField("Invoice_Type", FieldType::Long, 0),
                                typedField("AR_C_Number", FieldType::Long),
                                typedField("Invoice_Deposit", money),
                                named("S_Number", FieldType::Long),
                                named("Invoice_SalesTax", money),
                                named("SalesTax_Code", FieldType::Long),
                                named("Invoice_CigDiscount", money),
                                named("Cig10", count),
                                named("Cig20", count),
                                named("Cig25", count),
                                named("Cig10tax", money),
                                named("Cig20tax", money),
                                named("Cig25tax", money)};
    // The category is the outer loop, so the 48 fields run Sales01, Cost01, Retail01, Taxes01,
    // Sales02 and so on. Swapping the loops would keep the names but change the field order, which
    // the daily update's copy goes by.
    for (int nn = 1; nn <= 12; ++nn)
        for (const char* prefix : {"Sales", "Cost", "Retail", "Taxes"})
            f.push_back(named(categoryField(prefix, nn), money));
    f.push_back(named("Invoice_ChangedTo", FieldType::Long));
    f.push_back(named("Invoice_Deleted", FieldType::YesNo));
    // The carton groups count from 0 to 9, unlike the sales categories, which count from 1 to 12.
    for (int group = 0; group <= 9; ++group)
        f.push_back(named(categoryField("Cartons", group), count));
    for (const char* name : {"Cartons_PreviousDelivery", "Cig_Sticks"})
        f.push_back(named(name, count));
    // The one text field of the table: it gets no 0 here, and newInvoiceRow skips it.
    f.push_back(textField("reference", 30));
    f.push_back(named("Sales_Taxable", money));
    f.push_back(named("Sales_NonTaxable", money));
    f.push_back(named("CountyTax", money));
    f.push_back(named("CountyTax_Code", FieldType::Long));
    f.push_back(named("CityTax", money));
    f.push_back(named("CityTax_Code", FieldType::Long));
    f.push_back(named("Cig_SticksLive", count));
    for (const char* name : {"stax_state", "stax_county", "stax_city"})
        f.push_back(named(name, money));
    f.push_back(named("commission_paid", FieldType::Integer)); // 0 open, 1 paid, -1 suspended
    f.push_back(named("Delivery_Charge", money));
    f.push_back(named("Other_Charge", money));
    f.push_back(named("total_weight", count));
    f.push_back(named("Route_Number", FieldType::Long));
    f.push_back(named("Total_Cartons", count));
    f.push_back(named("Total_Shippers", count));
    f.push_back(named("HouseChargeApplied", money));
    // The creator writes the day; the default of the day is the one the schema patches give it.
    f.push_back(db::FieldDef{QStringLiteral("Control_Date"), FieldType::Date, 0, {}, false, db::Stamp::Date});
    f.push_back(named("Points", FieldType::Long));
    // This field and Delivery_ID stand behind the fields the daily update copies, so a new field
    // that it has to copy belongs above them.
    f.push_back(named("OK_Updated", FieldType::Integer));
    f.push_back(named("Delivery_ID", FieldType::Long));
    // An invoice is found by its number alone. One order can have several rows, which the
    // reopening code reads as a list, so the order number cannot serve as a key.
    return TableDef{kInvoices,
                    std::move(f),
                    {indexOn("PrimaryKey", "Invoice_Number", true),
                     indexOn("Invoice_Order_Number", "Invoice_Order_Number")}};
}

db::TableDef invoicesCostsTable()
{
    std::vector<db::FieldDef> f{named("Invoice_Number", FieldType::Long),
                                db::FieldDef{QStringLiteral("Invoice_Date"), FieldType::Date, 0, {}, false, db::Stamp::Date},
                                named("Invoice_Source", FieldType::Long)};
    // Here the prefix is the outer loop, the reverse of invoicesTable: NetCost01 to NetCost12 come
    // first, then the twelve BaseCost fields, then the twelve AvgCost fields.
    for (const char* prefix : {"NetCost", "BaseCost", "AvgCost"})
        for (int nn = 1; nn <= 12; ++nn)
            f.push_back(named(categoryField(prefix, nn), FieldType::Currency));
    return TableDef{kInvoicesCosts, std::move(f), {indexOn("Invoice_Number", "Invoice_Number")}};
}

void addInvoiceTables(data::Catalogue& c)
{
    c.addOrComplete(invoicesTable());
    c.addOrComplete(invoicesCostsTable());
    // Names only the field that invoiceChangedUpdate writes. addReopenTables gives the same table
    // its other fields and names this one too, so a change to it concerns both places.
    c.addOrComplete(TableDef{
        QStringLiteral("Invoices_Changed"), {typedField("final_invoice_number", FieldType::Long, 0)}, {}});
}

std::optional<QString> webReference(const QString& headerReference)
{
    // The test ignores case but not leading spaces, and the result keeps its own case:
    // "web-00123456" gives "web-001234", while " WEB1" gives nothing.
    if (!headerReference.toUpper().startsWith(QLatin1String("WEB"))) return std::nullopt;
    return headerReference.left(10);
}

ReceivableAccount receivableAccount(db::Database& db, std::int32_t currentCustomer,
                                    std::int32_t statementAccount, const QString& headerReference)
{
    // Starts with the customer carrying the invoice and no reference, which is also the result
    // when the statement account names no existing customer.
    ReceivableAccount out{currentCustomer, {}};
    // For customer 120 with statement account 900 the result is account 900 and "Ref 120"; with
    // statement account 120 it is account 120 and no reference. The web reference is looked at
    // only when the statement account is 0.
    if (statementAccount != 0) {
        const auto chain = db.first(QStringLiteral("SELECT C_Number FROM Customer WHERE C_Number = :c"),
                                    {{QStringLiteral(":c"), statementAccount}});
        if (chain) {
            out.arCustomerNumber = rowValue::whole(*chain, QStringLiteral("C_Number"));
            if (out.arCustomerNumber != currentCustomer)
                out.arReference = QStringLiteral("Ref ") + QString::number(currentCustomer);
        }
    } else if (const auto web = webReference(headerReference)) {
        out.arReference = *web;
    }
    return out;
}

std::int32_t invoiceRouteNumber(db::Database& db, const QString& C_Truck)
{
    // A numeric code is used as it stands, without looking it up in routes: "12" gives 12 whether
    // or not such a route exists.
    if (value::isNumeric(C_Truck)) return value::toLong(QVariant(C_Truck), 0);
    const QString code = C_Truck.trimmed();
    // A blank code ends here, so no query is run for an order without a truck.
    if (code.isEmpty()) return 0;
    const auto route =
        db.first(QStringLiteral("SELECT Route_Tracking_ID FROM routes WHERE Route_Number = :r"),
                 {{QStringLiteral(":r"), code}});
    return route ? rowValue::whole(*route, QStringLiteral("Route_Tracking_ID")) : 0;
}

db::Row newInvoiceRow(std::int32_t invoiceNumber, const OrderHeader& header, const QDate& invoiceDate,
                      std::int32_t routeNumber)
{
    // Date and text fields are skipped by the loop, so reference and Control_Date are absent from
    // the row, not zero; saveInvoiceRows adds Control_Date. AR_C_Number and Invoice_Total are not
    // taken from the header and leave here as 0.
    db::Row row;
    // Every total and count of the table at zero, then the header values over them.
    for (const db::FieldDef& f : invoicesTable().fields)
        if (f.type != FieldType::Date && f.type != FieldType::Text) row.set(f.name, 0);
    row.set(QStringLiteral("Invoice_Number"), invoiceNumber);
    row.set(QStringLiteral("Invoice_Date"), invoiceDate);
    row.set(QStringLiteral("Invoice_Order_Number"), header.Order_Number);
    row.set(QStringLiteral("C_Number"), header.C_Number);
    row.set(QStringLiteral("S_Number"), header.S_Number);
    row.set(QStringLiteral("SalesTax_Code"), header.TaxCode);
    row.set(QStringLiteral("CountyTax_Code"), header.countyCode);
    row.set(QStringLiteral("CityTax_Code"), header.cityCode);
    row.set(QStringLiteral("Route_Number"), routeNumber);
    // Replaces the number 0 from the loop with a real boolean for the yes/no field.
    row.set(QStringLiteral("Invoice_Deleted"), false);
    return row;
}

db::Row newInvoiceCostsRow(std::int32_t invoiceNumber, const QDate& invoiceDate)
{
    db::Row row;
    // Unlike newInvoiceRow, this loop does not skip dates, so Invoice_Date holds 0 for a moment.
    // The lines that set the number and the date must stay below it, or the zeros would overwrite
    // them.
    for (const db::FieldDef& f : invoicesCostsTable().fields)
        row.set(f.name, 0);
    row.set(QStringLiteral("Invoice_Number"), invoiceNumber);
    row.set(QStringLiteral("Invoice_Date"), invoiceDate);
    row.set(QStringLiteral("Invoice_Source"), 0);
    return row;
}

void saveInvoiceRows(db::Database& db, db::Row invoice, const std::optional<db::Row>& costs,
                     const QDate& today)
{
    // The row was passed by value, so the caller's copy does not get this date. It is the day of
    // saving and may differ from Invoice_Date.
    invoice.set(QStringLiteral("Control_Date"), today);
    db.insert(kInvoices, invoice);
    // The two inserts are separate statements: if this one fails, the invoice row goes away again
    // only when the caller's transaction is rolled back.
    if (costs) db.insert(kInvoicesCosts, *costs);
}

std::optional<RetiredInvoice> retireInvoice(db::Database& db, std::int32_t earlierNumber,
                                            std::int32_t newNumber)
{
    // Read before the update, both to learn whether the row exists and to return its type and date
    // to the caller.
    const auto row =
        db.first(QStringLiteral("SELECT Invoice_Type, Invoice_Date FROM Invoices WHERE Invoice_Number = :n"),
                 {{QStringLiteral(":n"), earlierNumber}});
    if (!row) return std::nullopt;
    db::Row zeroed;
    for (const char* name : kRetiredAmounts)
        zeroed.set(QString::fromLatin1(name), 0);
    // Taxes is missing from the prefixes on purpose of the rule that taxes stay: 36 fields become
    // 0, while Taxes01 to Taxes12 keep their values.
    for (int nn = 1; nn <= 12; ++nn)
        for (const char* prefix : {"Sales", "Cost", "Retail"})
            zeroed.set(categoryField(prefix, nn), 0);
    zeroed.set(QStringLiteral("Invoice_ChangedTo"), newNumber);
    // Only the fields put into zeroed are written; every other column of the row keeps what it
    // holds.
    db.update(kInvoices, {{QStringLiteral("Invoice_Number"), earlierNumber}}, zeroed);
    return RetiredInvoice{rowValue::whole(*row, QStringLiteral("Invoice_Type")),
                          rowValue::date(*row, QStringLiteral("Invoice_Date"))};
}

void invoiceChangedUpdate(db::Database& db, HeldMessages& told, std::int32_t currentOrder,
                          std::int32_t number)
{
    // Only a database Error is caught here; any other exception still reaches the caller.
    try {
        // Its own savepoint: on a server a failed statement would spoil the invoice's transaction.
        db::Transaction step(db);
        // An order without changed-invoice rows matches nothing, which is no error: nothing is
        // written and no message is held.
        db.execute(
            QStringLiteral("UPDATE Invoices_Changed SET final_invoice_number = :n WHERE order_number = :o"),
            {{QStringLiteral(":n"), number}, {QStringLiteral(":o"), currentOrder}});
        step.commit();
    } catch (const Error& e) {
        // The message is only queued, because a dialog shown here would keep the caller's
        // transaction open until the user answered it.
        told.add(e.description(),
                 QStringLiteral("Invoice Changed Update Error:") + QString::number(e.number()));
    }
}

} // namespace kx::invoicing
