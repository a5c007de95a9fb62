/*
 * Keeps the one Cust_ShipTo row of a customer, with C_Number as its whole key: the writers build
 * that key through key(), and loadBillTo binds the same number in its query.
 */
#include "customers/bill_to.h"

#include "platform/convert.h"

namespace kx::customers
{

namespace
{
const QString kTable = QStringLiteral("Cust_ShipTo");

db::Row key(long customer)
{
    return db::Row{{QStringLiteral("C_Number"), static_cast<qlonglong>(customer)}};
}
} // namespace

std::optional<BillTo> loadBillTo(db::Database& db, long customer)
{
    const auto row = db.first(QStringLiteral("SELECT * FROM Cust_ShipTo WHERE C_Number = :n"),
                              {{QStringLiteral(":n"), static_cast<qlonglong>(customer)}});
    // A customer without a row gives nullopt, not a BillTo of empty texts, so the caller can tell
    // a missing address from a blank one.
    if (!row) return std::nullopt;
    auto text = [&](const char* field) { return value::toText(row->value(QString::fromLatin1(field))); };
    return BillTo{text("C_Name"), text("C_CoName"), text("C_Address"),
                  text("C_City"), text("C_State"),  text("C_Zip")};
}

void addBillTo(db::Database& db, long customer, const QString& name)
{
    db::Row row = key(customer);
    row.set(QStringLiteral("C_Name"), name);
    db.insert(kTable, row);
}

void saveBillTo(db::Database& db, long customer, const BillTo& a)
{
    // Writes all six columns, so the caller passes the whole address: a field left empty in it
    // replaces what the column held.
    db.update(kTable, key(customer),
              db::Row{{QStringLiteral("C_Name"), a.name},
                      {QStringLiteral("C_CoName"), a.coName},
                      {QStringLiteral("C_Address"), a.address},
                      {QStringLiteral("C_City"), a.city},
                      {QStringLiteral("C_State"), a.state},
                      {QStringLiteral("C_Zip"), a.zip}});
}

void deleteBillTo(db::Database& db, long customer)
{
    db.remove(kTable, key(customer));
}

} // namespace kx::customers
