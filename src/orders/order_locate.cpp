#include "orders/order_locate.h"

#include "platform/convert.h"
#include "platform/format.h"

namespace kx::orders
{

namespace
{

LocateAnswer locateOrderNumber(db::Database& db, std::int32_t n)
{
    const QString number = QString::number(n);
    const QString found = QStringLiteral("Order Number Found");
    const db::Params key{{QStringLiteral(":n"), n}};
    // An order still in the order file is reported as such even when it has been invoiced.
    if (db.first(QStringLiteral("SELECT Order_Number FROM Order_Header WHERE Order_Number = :n"), key))
        return {QStringLiteral("CURRENT ORDER: ") + number, found};
    if (const auto posted =
            db.first(QStringLiteral("SELECT Invoice_Number, Invoice_Date FROM Invoices_Updated "
                                    "WHERE Invoice_Order_Number = :n"),
                     key)) {
        const QDate date = value::toDate(posted->value(QStringLiteral("Invoice_Date"))).value_or(QDate());
        return {QStringLiteral("UPDATED INVOICE: ") +
                    value::toText(posted->value(QStringLiteral("Invoice_Number"))) + QLatin1Char(' ') +
                    value::formatDate(date, QStringLiteral("mm/dd/yyyy")),
                found};
    }
    if (db.first(QStringLiteral("SELECT Order_Number FROM Order_Deletes WHERE Order_Number = :n"), key))
        return {QStringLiteral("DELETED ORDER: ") + number, found};
    return {QStringLiteral("ORDER NOT FOUND: ") + number, QStringLiteral("Order Not Found")};
}

} // namespace

std::optional<LocateAnswer> findOrderLocation(db::Database& db, const QString& typed, LocateChoice choice)
{
    const auto number = value::toNumber(typed);
    if (!number) return LocateAnswer{QStringLiteral("Invalid Number"), QStringLiteral("Invalid Entry")};
    // What an invoice-number search should look up has not been settled; the choice is offered and
    // does nothing, as it always has.
    if (choice == LocateChoice::InvoiceNumber) return std::nullopt;
    return locateOrderNumber(db, value::toLong(*number));
}

void addLocateTables(data::Catalogue& c)
{
    using data::indexOn;
    using data::typedField;
    c.addOrComplete(db::TableDef{QStringLiteral("Order_Deletes"),
                                 {typedField("Order_Number", db::FieldType::Long)},
                                 {indexOn("Order_Number", "Order_Number")}});
}

} // namespace kx::orders
