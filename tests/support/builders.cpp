/*
 * Writes set-up rows and counter files straight into a test's database and data folder. Most row
 * builders lay the caller's extra fields over a few named ones with withFields and insert the
 * result, leaving other columns to the table. Builders that number their own rows read the table's
 * highest number first, so their result depends on the rows already there. The salesperson
 * builders also cope with a row that already exists, where the others simply insert.
 */
#include "support/builders.h"

#include "customers/salespeople.h"
#include "support/test_world.h"

#include <QFile>
#include <gtest/gtest.h>

namespace kx::test
{

// Takes `base` by value, so a caller's key row stays unchanged and can be used again. Names and
// values are parallel lists read at the same index. For example, a base PB_Qty of 4 with a PB_Qty
// of 9 in `more` gives 9.
db::Row withFields(db::Row base, const db::Row& more)
{
    for (int i = 0; i < more.size(); ++i)
        base.set(more.names()[i], more.values()[i]);
    return base;
}

void nameSalesperson(db::Database& main, int number, const QString& name, const db::Row& more)
{
    const db::Row key{{QStringLiteral("S_Number"), number}};
    const db::Row values = withFields({{QStringLiteral("S_Desc"), name}}, more);
    // A count of 0 means no Salesman row has this number, so the key is joined to the values and
    // inserted. When a row exists, its fields not named here keep what they held.
    if (main.update(QStringLiteral("Salesman"), key, values) == 0)
        main.insert(QStringLiteral("Salesman"), withFields(key, values));
}

void putSalesHistory(db::Database& main, int salesperson, int category, const db::Row& figures)
{
    const db::Row key{{QStringLiteral("S_Number"), salesperson},
                      {QStringLiteral("Sales_Category"), category}};
    // Removing the old row first means nothing of it survives: a field set by an earlier call and
    // not named in `figures` returns to its default, which an update would not do. Removing a row
    // that is not there is no obstacle to the insert.
    main.remove(QStringLiteral("Salesman_Sales_History"), key);
    main.insert(QStringLiteral("Salesman_Sales_History"), withFields(key, figures));
}

QStringList salespersonEntries(const QString& first, const QString& pattern,
                               const std::map<int, QString>& names)
{
    QStringList out;
    if (!first.isEmpty()) out << first;
    // Walks the fixed range of salespeople rather than `names`, so an entry in `names` outside
    // that range is ignored.
    for (int n = customers::firstSalesperson; n <= customers::lastSalesperson; ++n) {
        const auto named = names.find(n);
        // The number is filled in first and the name second, so a percent sign inside a name is
        // never taken for a placeholder. With the pattern "%1 - %2", salesperson 7 named ANN gives
        // "07 - ANN", and unnamed gives "07 - ".
        out << pattern.arg(n, 2, 10, QLatin1Char('0')).arg(named == names.end() ? QString() : named->second);
    }
    return out;
}

void addCustomer(db::Database& main, int number, const QString& name, const db::Row& more)
{
    main.insert(QStringLiteral("Customer"),
                withFields({{QStringLiteral("C_Number"), number}, {QStringLiteral("C_Name"), name}}, more));
}

void addItem(db::Database& main, int number, const QString& description, const db::Row& more)
{
    main.insert(QStringLiteral("Inventory"), withFields({{QStringLiteral("Item_Number"), number},
                                                         {QStringLiteral("Description"), description}},
                                                        more));
}

void addReceivable(db::Database& main, const db::Row& values)
{
    // Works on a copy because the caller's row is const and may need a number added.
    db::Row row = values;
    // COALESCE turns the missing maximum of an empty table into 0, so the first row gets 1. With
    // 1, 2 and 9 present the next gets 10; gaps are not filled.
    if (!row.contains(QStringLiteral("P_Number")))
        row.set(QStringLiteral("P_Number"),
                main.scalar(QStringLiteral("SELECT COALESCE(MAX(P_Number), 0) + 1 FROM Cust_Receivables")).toInt());
    main.insert(QStringLiteral("Cust_Receivables"), row);
}

void addVendor(db::Database& main, int number, const QString& name, const db::Row& more)
{
    main.insert(QStringLiteral("Vendor"), withFields({{QStringLiteral("Primary_Vendor"), number},
                                                      {QStringLiteral("V_Description"), name}},
                                                     more));
}

void addOrder(db::Database& main, int order, int customer, const db::Row& more)
{
    main.insert(
        QStringLiteral("Order_Header"),
        withFields({{QStringLiteral("Order_Number"), order}, {QStringLiteral("C_Number"), customer}}, more));
}

int addPrebook(db::Database& main, int customer, int item, double quantity, const db::Row& more)
{
    main.insert(QStringLiteral("Inventory_Prebooks"),
                withFields({{QStringLiteral("C_Number"), customer},
                            {QStringLiteral("Item_Number"), item},
                            {QStringLiteral("PB_Qty"), quantity},
                            {QStringLiteral("PB_Ship_Date"), QDate::currentDate()}},
                           more));
    // Reads the highest ID in the table, which is the new row's as long as new IDs rise. A `more`
    // that names its own Prebook_ID must therefore name one above all others.
    return main.scalar(QStringLiteral("SELECT MAX(Prebook_ID) FROM Inventory_Prebooks")).toInt();
}

// The caller chooses the line number, and no Order_Header is made; a test that needs one calls
// addOrder as well.
void addOrderLine(db::Database& main, int order, int line, int item, double shipped, const db::Row& more)
{
    main.insert(QStringLiteral("Order_Detail"), withFields({{QStringLiteral("Order_Number"), order},
                                                            {QStringLiteral("Line_Number"), line},
                                                            {QStringLiteral("Item_Number"), item},
                                                            {QStringLiteral("Quantity_Shipped"), shipped}},
                                                           more));
}

void addPurchaseLine(db::Database& main, int po, int type, int item, double ordered, const char* deliveryCode)
{
    const db::Row key{{QStringLiteral("PO_Number"), po}};
    // The header is written only with the order's first line. `type` has no effect on later calls
    // for the same order: type 0 followed by type 1 leaves PO_Type at 0.
    if (main.rows(QStringLiteral("SELECT PO_Number FROM PO_Header WHERE PO_Number = :p"),
                  {{QStringLiteral(":p"), po}})
            .empty())
        main.insert(QStringLiteral("PO_Header"), withFields(key, {{QStringLiteral("PO_Type"), type}}));
    const int line = main.scalar(QStringLiteral("SELECT COALESCE(MAX(Line_Number), 0) + 1 FROM PO_Detail "
                                                "WHERE PO_Number = :p"),
                                 {{QStringLiteral(":p"), po}})
                         .toInt();
    main.insert(QStringLiteral("PO_Detail"),
                withFields(key, {{QStringLiteral("Line_Number"), line},
                                 {QStringLiteral("Item_Number"), item},
                                 {QStringLiteral("Quantity_Ordered"), ordered},
                                 {QStringLiteral("Delivery_Code"), QString::fromLatin1(deliveryCode)}}));
}

void addInvoice(db::Database& main, int invoice, const QDate& date, const db::Row& more)
{
    main.insert(QStringLiteral("Invoices"), withFields({{QStringLiteral("Invoice_Number"), invoice},
                                                        {QStringLiteral("Invoice_Date"), date}},
                                                       more));
}

// The two status fields are ordinary base values, so a test of a changed or deleted invoice sets
// them through `more`.
void addPostedInvoice(db::Database& main, int invoice, const QDate& date, const db::Row& more)
{
    // As the invoice writes them: neither replaced by a changed invoice nor deleted.
    main.insert(QStringLiteral("Invoices_Updated"), withFields({{QStringLiteral("Invoice_Number"), invoice},
                                                                {QStringLiteral("Invoice_Date"), date},
                                                                {QStringLiteral("Invoice_ChangedTo"), 0},
                                                                {QStringLiteral("Invoice_Deleted"), false}},
                                                               more));
}

// Customer and invoice number are left to the table's defaults unless `more` gives them.
void addTrackedSale(db::Database& main, int item, double shipped, const QDate& date, const db::Row& more)
{
    main.insert(QStringLiteral("Item_Tracking"), withFields({{QStringLiteral("Item_Number"), item},
                                                             {QStringLiteral("Quantity_Shipped"), shipped},
                                                             {QStringLiteral("Invoice_Date"), date}},
                                                            more));
}

void addLoggedPayment(db::Database& main, int mediaType, double amount, const QString& reference,
                      const db::Row& more)
{
    main.insert(QStringLiteral("POS_PaymentLog"), withFields({{QStringLiteral("Media_Type"), mediaType},
                                                              {QStringLiteral("Amount"), amount},
                                                              {QStringLiteral("Reference"), reference}},
                                                             more));
}

void writeCounter(const TestWorld& w, common::Counter c, const QByteArray& bytes)
{
    QFile f(common::counterPath(w.dataFolder(), c));
    // A failed ASSERT returns from this function only; the calling test records the failure but
    // runs on. Truncating keeps the tail of a longer earlier file from remaining after the new
    // bytes.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << f.fileName().toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QByteArray counterBytes(const TestWorld& w, common::Counter c)
{
    QFile f(common::counterPath(w.dataFolder(), c));
    // A file that cannot be opened and an empty one both give an empty array, so a test that must
    // tell them apart has to check for the file itself.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

} // namespace kx::test
