/*
 * Lets tax codes be assigned to customers found by their address. addressFilterList offers the
 * states or cities in use, with special entries for null and blank values, and customersByAddress
 * turns a chosen entry back into a condition; both rely on nullEntry and blankEntry, so they must
 * change together. stateCodeChoices lists the codes to choose from, and setCustomerTaxCodes writes
 * the three codes to the given customers in one transaction.
 */
#include "customers/customer_tax_codes.h"

#include "common/text.h"
#include "platform/convert.h"

namespace kx::customers
{

QStringList addressFilterList(db::Database& db, AddressPart part)
{
    // Selects the heading entry and the query alike; both queries name their column v, so one loop
    // reads either.
    const bool state = part == AddressPart::State;
    QStringList out{state ? QStringLiteral("All States") : QStringLiteral("All Cities")};
    const QString sql =
        state ? QStringLiteral("SELECT C_State AS v FROM Customer GROUP BY C_State ORDER BY C_State")
              : QStringLiteral("SELECT C_City AS v FROM Customer GROUP BY C_City ORDER BY C_City");
    for (const db::Row& r : db.rows(sql)) {
        const QVariant v = r.value(QStringLiteral("v"));
        if (v.isNull())
            out << nullEntry();
        else if (common::trimBlanks(v.toString()).isEmpty())
            out << blankEntry();
        else
            out << v.toString();
    }
    out.removeDuplicates(); // several blank spellings make one entry
    return out;
}

CodeList stateCodeChoices(db::Database& db)
{
    // The prompt carries code 0, the same value a null code falls back to below.
    CodeList out{{QStringLiteral("Select State"), 0}};
    for (const db::Row& r :
         db.rows(QStringLiteral("SELECT TaxCode, TaxDescription FROM TaxRates ORDER BY TaxCode"))) {
        const QVariant code = r.value(QStringLiteral("TaxCode"));
        // Code 7 described as Texas shows as "07 : Texas", while the entry keeps the number 7.
        out.push_back({common::zeroPadLeft(code, 2) + QStringLiteral(" : ") +
                           common::trimBlanks(value::toText(r.value(QStringLiteral("TaxDescription")))),
                       value::toLong(code, 0)});
    }
    return out;
}

namespace
{
// Null and blank need conditions of their own, since "=" never matches null. Other text is bound
// as a parameter and not put into the SQL.
QString condition(const QString& field, const QString& entry, const QString& mark, db::Params& params)
{
    if (entry == nullEntry()) return field + QStringLiteral(" IS NULL");
    if (entry == blankEntry()) return QStringLiteral("TRIM(%1) = ''").arg(field);
    params.emplace_back(mark, common::trimBlanks(entry));
    return field + QStringLiteral(" = ") + mark;
}
} // namespace

std::vector<TaxCodeRow> customersByAddress(db::Database& db, const std::optional<QString>& state,
                                           const std::optional<QString>& city)
{
    db::Params params;
    QStringList parts;
    if (state) parts << condition(QStringLiteral("C_State"), *state, QStringLiteral(":s"), params);
    if (city) parts << condition(QStringLiteral("C_City"), *city, QStringLiteral(":c"), params);
    // Without a filter the result is empty, not the whole customer file. For all states the caller
    // passes nullopt; the text All States would be searched for literally.
    if (parts.isEmpty()) return {};
    std::vector<TaxCodeRow> out;
    for (const db::Row& r :
         db.rows(QStringLiteral("SELECT C_Number, C_Name, C_Address, C_City, C_State, C_SalesTaxCode, "
                                "C_Field01, C_Field02 FROM Customer WHERE %1 ORDER BY C_Name, C_Number")
                     .arg(parts.join(QStringLiteral(" AND "))),
                 params)) {
        auto text = [&](const char* f) { return value::toText(r.value(QString::fromLatin1(f))); };
        auto number = [&](const char* f) {
            return static_cast<long>(value::toLong(r.value(QString::fromLatin1(f)), 0));
        };
        out.push_back({number("C_Number"), text("C_Name"), text("C_Address"), text("C_City"), text("C_State"),
                       number("C_SalesTaxCode"), number("C_Field01"), number("C_Field02")});
    }
    return out;
}

void setCustomerTaxCodes(db::Database& db, const std::vector<long>& customers, long stateCode,
                         long countyCode, long cityCode)
{
    // A few hundred customers to a statement on a server.
    std::vector<QVariantList> rows;
    rows.reserve(customers.size());
    for (const long n : customers)
        rows.push_back({qlonglong(n), qlonglong(stateCode), qlonglong(countyCode), qlonglong(cityCode)});
    db::Transaction tx(db);
    db.updateMany(QStringLiteral("Customer"), QStringLiteral("C_Number"),
                  {QStringLiteral("C_SalesTaxCode"), QStringLiteral("C_Field01"), QStringLiteral("C_Field02")},
                  rows);
    tx.commit();
}

} // namespace kx::customers
