// The tax-code lists that windows offering a state followed by its counties and cities share.
#include "common/tax_code_lists.h"

#include "common/text.h"
#include "platform/convert.h"

namespace kx::common
{

// If a code appears twice, the lower position wins, so the leading entry with code 0 hides a table
// row with code 0.
int entryOfCode(const CodeList& list, long code)
{
    for (int i = 0; i < static_cast<int>(list.size()); ++i)
        if (list[i].code == code) return i;
    return -1;
}

namespace
{
CodeEntry codeEntry(const db::Row& r)
{
    // The text pads the code to three digits but never cuts it: 12 shows as 012, 1234 stays whole.
    const QVariant code = r.value(QStringLiteral("TaxCode"));
    return {zeroPadLeft(code, 3) + QStringLiteral(": ") +
                value::toText(r.value(QStringLiteral("TaxDescription"))),
            value::toLong(code, 0)};
}
} // namespace

CodeList stateTaxList(db::Database& db)
{
    CodeList out{{QStringLiteral("000: No Sales Tax"), 0}};
    for (const db::Row& r :
         db.rows(QStringLiteral("SELECT TaxCode, TaxDescription FROM TaxRates ORDER BY TaxCode")))
        out.push_back(codeEntry(r));
    return out;
}

CodeList localTaxList(db::Database& db, LocalTax which, std::optional<long> stateCode,
                      const QString& firstText)
{
    const bool county = which == LocalTax::County;
    // An empty firstText counts as none given, so the default wording is used.
    CodeList out{{firstText.isEmpty()
                      ? (county ? QStringLiteral("000: No County Tax") : QStringLiteral("000: No City Tax"))
                      : firstText,
                  0}};
    // A table name cannot be bound as a parameter, so it is put into the SQL text; it comes only
    // from these two literals, while the state code is bound.
    const QString table = county ? QStringLiteral("TaxRates_County") : QStringLiteral("TaxRates_City");
    std::vector<db::Row> rows;
    // Tests whether a state was given, not its value: state code 0 selects the rows with
    // StateTaxCode 0, and only an absent one lists all states.
    if (stateCode)
        rows = db.rows(
            QStringLiteral("SELECT TaxCode, TaxDescription FROM %1 WHERE StateTaxCode = :s ORDER BY TaxCode")
                .arg(table),
            {{QStringLiteral(":s"), static_cast<qlonglong>(*stateCode)}});
    else
        rows = db.rows(QStringLiteral("SELECT TaxCode, TaxDescription FROM %1 ORDER BY TaxCode").arg(table));
    for (const db::Row& r : rows)
        out.push_back(codeEntry(r));
    return out;
}

} // namespace kx::common
