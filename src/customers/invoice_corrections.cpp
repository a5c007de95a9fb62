#include "customers/invoice_corrections.h"

#include "db/batch_rows.h"
#include "platform/interaction.h"

#include <map>
#include <optional>

namespace kx::customers
{

namespace
{
struct TaxCodeRun {
    const char* invoiceField;
    // The codes the order side takes for the customer: C_Field01 and C_Field02 for county and city
    // (taxCodeCounty is the customer's promotions mark).
    const char* customerField;
    const char* word;
    const char* name;
};

TaxCodeRun taxRun(InvoiceCorrection kind)
{
    switch (kind) {
    case InvoiceCorrection::County:
        return {"CountyTax_Code", "C_Field01", "COUNTY", "County"};
    case InvoiceCorrection::City:
        return {"CityTax_Code", "C_Field02", "CITY", "City"};
    default:
        return {"SalesTax_Code", "C_SalesTaxCode", "STATE", "State"};
    }
}

db::Params range(const QDate& from, const QDate& to)
{
    // Both days count; a date kept with a time still falls before the next day.
    return {{QStringLiteral(":from"), from.toString(Qt::ISODate)},
            {QStringLiteral(":after"), to.addDays(1).toString(Qt::ISODate)}};
}
const QString kInRange = QStringLiteral("Invoice_Date >= :from AND Invoice_Date < :after");

std::optional<long long> wholeNumber(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok) return std::nullopt;
    return qRound64(v);
}

// The two ends of the range as the condition of a batch write takes them, in kInRange's order.
QVariantList rangeValues(const db::Params& dates)
{
    QVariantList values;
    for (const char* name : {":from", ":after"})
        for (const auto& [param, value] : dates)
            if (param == QLatin1String(name)) values << value;
    return values;
}
const QString kInRangeMarks = QStringLiteral("Invoice_Date >= ? AND Invoice_Date < ?");

CorrectionResult byCustomer(db::Database& main, InvoiceCorrection kind, const db::Params& dates,
                            bool unassignedOnly, const std::function<void(const QString&)>& progress)
{
    const bool route = kind == InvoiceCorrection::Route;
    const QString field = route ? QStringLiteral("Route_Number") : QStringLiteral("S_Number");
    CorrectionResult r;
    const auto customers =
        main.rows(route ? QStringLiteral("SELECT C_Number, C_Truck AS Value FROM Customer "
                                         "WHERE C_Truck IS NOT NULL ORDER BY C_Number")
                        : QStringLiteral("SELECT C_Number, C_Salesman AS Value FROM Customer "
                                         "ORDER BY C_Number"));
    // Every customer's value goes to its invoices a few hundred customers to a statement.
    std::vector<QVariantList> values;
    values.reserve(customers.size());
    for (const db::Row& c : customers) {
        const QVariant value = c.value(QStringLiteral("Value"));
        if (route && value.toString().trimmed().isEmpty()) continue;
        if (progress) progress(c.value(QStringLiteral("C_Number")).toString());
        std::optional<long long> v;
        if (route)
            v = wholeNumber(value.toString());
        else if (!value.isNull())
            v = value.toLongLong();
        // A truck entry that is no number, or no salesperson at all, leaves the customer's invoices.
        if (!v) continue;
        values.push_back({c.value(QStringLiteral("C_Number")), qlonglong(*v)});
        ++r.count;
    }
    db::updateRowsOfKeys(
        main, QStringLiteral("Invoices_Updated"), {QStringLiteral("C_Number")}, {field}, values,
        kInRangeMarks + (route && unassignedOnly ? QStringLiteral(" AND Route_Number = 0") : QString()),
        rangeValues(dates));
    return r;
}

CorrectionResult byInvoice(db::Database& main, InvoiceCorrection kind, const db::Params& dates,
                           HeldMessages& held, const std::function<void(const QString&)>& progress)
{
    const TaxCodeRun run = taxRun(kind);
    // An invoice posted without the field counts as one without a code.
    const QString code = QString::fromLatin1(run.invoiceField);
    const auto invoices = main.rows(
        QStringLiteral(
            "SELECT C_Number, Invoice_Number FROM Invoices_Updated WHERE COALESCE(%1, 0) = 0 AND %2 "
            "ORDER BY C_Number, Invoice_Number")
            .arg(code, kInRange),
        dates);
    // The customers' codes, read a few hundred customers to a statement; a customer not read is gone.
    std::map<long long, long long> codes;
    {
        std::vector<QVariant> customers;
        customers.reserve(invoices.size());
        for (const db::Row& inv : invoices)
            customers.push_back(inv.value(QStringLiteral("C_Number")).toLongLong());
        db::forEachRowIn(main,
                         QStringLiteral("SELECT C_Number, %1 AS Code FROM Customer WHERE C_Number IN (%2)")
                             .arg(QString::fromLatin1(run.customerField), QStringLiteral("%1")),
                         customers, [&](const db::Row& row) {
                             codes.try_emplace(row.value(QStringLiteral("C_Number")).toLongLong(),
                                               row.value(QStringLiteral("Code")).toLongLong());
                         });
    }
    std::vector<QVariantList> values;
    values.reserve(invoices.size());
    CorrectionResult r;
    for (const db::Row& inv : invoices) {
        const long long customer = inv.value(QStringLiteral("C_Number")).toLongLong();
        const QVariant number = inv.value(QStringLiteral("Invoice_Number"));
        if (progress) progress(QStringLiteral("%1 : %2").arg(customer).arg(number.toString()));
        const auto known = codes.find(customer);
        if (known == codes.end()) {
            held.add(QStringLiteral("Invoice Customer %1 not found").arg(customer),
                     QStringLiteral("Missing Customer #"));
            continue;
        }
        values.push_back({number, qlonglong(customer), qlonglong(known->second)});
        ++r.count;
        if (known->second == 0) ++r.withoutCode;
    }
    db::updateRowsOfKeys(main, QStringLiteral("Invoices_Updated"),
                         {QStringLiteral("Invoice_Number"), QStringLiteral("C_Number")}, {code}, values,
                         QStringLiteral("COALESCE(%1, 0) = 0 AND %2").arg(code, kInRangeMarks),
                         rangeValues(dates));
    return r;
}
} // namespace

CorrectionQuestion correctionQuestion(InvoiceCorrection kind)
{
    switch (kind) {
    case InvoiceCorrection::Route:
        return {QStringLiteral("OK to set invoice history route from customer (Truck 01)?"),
                QStringLiteral("Route Set")};
    case InvoiceCorrection::Salesperson:
        return {QStringLiteral("OK to set invoice history salesperson from customer ?"),
                QStringLiteral("Salesperson Set")};
    case InvoiceCorrection::County:
        return {QStringLiteral("OK to set invoice history county tax code from customer ?"),
                QStringLiteral("County Set")};
    case InvoiceCorrection::City:
        return {QStringLiteral("OK to set invoice history city tax code from customer ?"),
                QStringLiteral("City Set")};
    case InvoiceCorrection::State:
        break;
    }
    return {QStringLiteral("OK to set invoice history state tax code from customer ?"),
            QStringLiteral("State Set")};
}

QString correctionResultText(InvoiceCorrection kind, const CorrectionResult& r)
{
    if (kind == InvoiceCorrection::Route || kind == InvoiceCorrection::Salesperson)
        return QStringLiteral("Done. Customers= %1").arg(r.count);
    const TaxCodeRun run = taxRun(kind);
    return QStringLiteral("%1 Done. Invoices= %2\r\n\r\nCustomers With No %3 Code=%4")
        .arg(QString::fromLatin1(run.word))
        .arg(r.count)
        .arg(QString::fromLatin1(run.name))
        .arg(r.withoutCode);
}

CorrectionResult correctPostedInvoices(db::Database& main, InvoiceCorrection kind, const QDate& from,
                                       const QDate& to, bool unassignedOnly, HeldMessages& held,
                                       const std::function<void(const QString&)>& progress)
{
    const db::Params dates = range(from, to);
    db::Transaction tx(main);
    const CorrectionResult r = kind == InvoiceCorrection::Route || kind == InvoiceCorrection::Salesperson
                                   ? byCustomer(main, kind, dates, unassignedOnly, progress)
                                   : byInvoice(main, kind, dates, held, progress);
    tx.commit();
    return r;
}

} // namespace kx::customers
