/*
 * Turns the ticked rows of a customer mass update into one UPDATE on Customer. A constant table
 * gives each row its column and kind, the kind decides how the entered value is converted, and the
 * selection becomes a WHERE clause with bound values. The same clause picks the customers copied
 * for roll-back, so both cover the same conditions. customerRefusal has to be asked before
 * runCustomerSet, which does not repeat its check of the amount. The remaining functions fill the
 * lists whose entries carry the codes used in the selection and the values.
 */
#include "items/field_dup_customer.h"

#include "common/money.h"
#include "common/text.h"
#include "items/field_dup.h"
#include "platform/convert.h"

namespace kx::items
{

using value::toLong;

namespace
{

// A blank text and a lone "*" both mean no condition; " * " counts as "*" because the blanks go
// first.
bool textInForce(const QString& text)
{
    const QString t = text.trimmed();
    return !t.isEmpty() && t != QLatin1String("*");
}

enum class CustomerKind { Flag, Text, Letter, Code, Money };
struct CustomerField {
    CustomerRow row;
    const char* field;
    CustomerKind kind;
};
// The assignments follow this order, not the order of ticking. A row missing here could be ticked
// and would be passed over silently. Each name serves as column and as placeholder.
constexpr CustomerField kCustomerFields[] = {
    {CustomerRow::DeliveryCharge, "Delivery_Charge", CustomerKind::Flag},
    {CustomerRow::FinanceCharge, "C_Field05", CustomerKind::Flag},
    {CustomerRow::CaseDiscounts, "C_CaseDiscount", CustomerKind::Flag},
    {CustomerRow::Password, "C_Password", CustomerKind::Text},
    {CustomerRow::SalesTaxStatus, "C_SalesTaxSelect", CustomerKind::Letter},
    {CustomerRow::StateTaxCode, "C_SalesTaxCode", CustomerKind::Code},
    {CustomerRow::Status, "C_Status", CustomerKind::Text},
    {CustomerRow::DeliveryAmount, "Delivery_Amount", CustomerKind::Money},
    {CustomerRow::ServiceCharge, "Service_Charge", CustomerKind::Flag},
};

// Text is trimmed while Letter is kept as it came. A Money text that is no number becomes 0 here,
// so only customerRefusal keeps a mistyped amount from being written as 0.00.
QVariant customerValue(CustomerKind kind, const QVariant& v)
{
    switch (kind) {
    case CustomerKind::Flag:
        return v.toBool();
    case CustomerKind::Text:
        return v.toString().trimmed();
    case CustomerKind::Letter:
        return v.toString();
    case CustomerKind::Code:
        return static_cast<qlonglong>(v.toLongLong());
    case CustomerKind::Money:
        return common::roundCents(entryNumber(v.toString()).value_or(0));
    }
    return v;
}

// Code 7 with "OHIO" gives the label "07 : OHIO" and carries 7. The description keeps its own
// blanks unless `trimmed` is set.
common::CodeEntry twoDigitEntry(const db::Row& r, const char* number, const char* desc, bool trimmed)
{
    const QVariant code = r.value(QString::fromLatin1(number));
    const QString text = value::toText(r.value(QString::fromLatin1(desc)));
    return {common::zeroPadLeft(code, 2) + QStringLiteral(" : ") + (trimmed ? text.trimmed() : text),
            toLong(code, 0)};
}

} // namespace

// Has to test the same six conditions as customerWhere, or customerQuestion would give its warning
// wrongly. A code counts by being present, so a salesman of 0 is a condition too.
bool CustomerSelection::everything() const
{
    return !salesman && !stateCode && !county && !city && !textInForce(state) && !textInForce(zip);
}

// Salesman 3 and state " OH " give " WHERE C_Salesman = :salesman AND C_State = :state", bound to
// 3 and "OH". With no condition the clause is empty and the statement reaches every customer.
SelectionSql customerWhere(const CustomerSelection& s)
{
    QStringList terms;
    SelectionSql out;
    const auto add = [&](const QString& term, const char* param, const QVariant& value) {
        terms << term;
        out.params.emplace_back(QString::fromLatin1(param), value);
    };
    if (s.salesman) add(QStringLiteral("C_Salesman = :salesman"), ":salesman", qlonglong(*s.salesman));
    if (s.stateCode)
        add(QStringLiteral("C_SalesTaxCode = :stateCode"), ":stateCode", qlonglong(*s.stateCode));
    if (s.county) add(QStringLiteral("C_Field01 = :county"), ":county", qlonglong(*s.county));
    if (s.city) add(QStringLiteral("C_Field02 = :city"), ":city", qlonglong(*s.city));
    if (textInForce(s.state)) add(QStringLiteral("C_State = :state"), ":state", s.state.trimmed());
    // The zip column is trimmed before the comparison, so a zip stored with blanks still matches;
    // C_State above is compared as stored.
    if (textInForce(s.zip)) add(QStringLiteral("TRIM(C_Zip) = :zip"), ":zip", s.zip.trimmed());
    if (!terms.isEmpty()) out.where = QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" AND "));
    return out;
}

QString customerRefusal(const CustomerSetRun& run)
{
    if (run.ticked.empty()) return QStringLiteral("No field selections have been checked.");
    // The delivery amount is the one value that is typed as a number, so it alone can be refused.
    const auto amount = run.ticked.find(CustomerRow::DeliveryAmount);
    if (amount != run.ticked.end() && !entryNumber(amount->second.toString()))
        return QStringLiteral("Invalid Delivery Charge Entry.");
    return {};
}

QString customerQuestion(const CustomerSelection& selection)
{
    const QString question =
        QStringLiteral("You are about to modify customer data. Do you wish to proceed ?");
    if (!selection.everything()) return question;
    return QStringLiteral("NOTE: No selection conditions - ALL customers will be changed.\r\n\r\n") +
           question;
}

DupBatchOutcome runCustomerSet(db::Database& main, const CustomerSetRun& run, const DupRunContext& context)
{
    QStringList assignments;
    db::Params params;
    for (const CustomerField& f : kCustomerFields) {
        const auto it = run.ticked.find(f.row);
        if (it == run.ticked.end()) continue;
        const QString field = QString::fromLatin1(f.field);
        // Both markers take the same name, as in "C_Status = :C_Status". The selection's
        // placeholders are named differently, so a run can select on state code 7 and set state
        // code 9 without the two values colliding.
        assignments << QStringLiteral("%1 = :%1").arg(field);
        params.emplace_back(QLatin1Char(':') + field, customerValue(f.kind, it->second));
    }
    // With nothing ticked no batch is started and a default outcome goes back.
    if (assignments.isEmpty()) return {};
    SelectionSql where = customerWhere(run.selection);
    RollbackCopy copy;
    copy.kind = RollbackKind::Customer;
    // The copied columns come from the roll-back table and not from the ticked rows, so the set
    // has the same shape whichever fields are changed.
    copy.fields = rollbackTable(RollbackKind::Customer).copied;
    copy.sourceSql = QStringLiteral("SELECT * FROM Customer") + where.where;
    // Has to be copied before the loop below moves the values out of `where`.
    copy.params = where.params;
    for (auto& p : where.params)
        params.push_back(std::move(p));
    const QString sql =
        QStringLiteral("UPDATE Customer SET ") + assignments.join(QLatin1Char(',')) + where.where;
    return runDupBatch(main, context, &copy, [&] { return main.execute(sql, params); });
}

common::CodeList salesmanEntries(db::Database& db)
{
    common::CodeList out{{QStringLiteral("All Salesman"), 0}};
    for (const db::Row& r :
         db.rows(QStringLiteral("SELECT S_Number, S_Desc FROM Salesman ORDER BY S_Number")))
        out.push_back(twoDigitEntry(r, "S_Number", "S_Desc", false));
    return out;
}

common::CodeList stateCodeEntries(db::Database& db, const QString& first)
{
    common::CodeList out{{first, 0}};
    for (const db::Row& r :
         db.rows(QStringLiteral("SELECT TaxCode, TaxDescription FROM TaxRates ORDER BY TaxCode")))
        out.push_back(twoDigitEntry(r, "TaxCode", "TaxDescription", true));
    return out;
}

// `state` matters only with `byState`, where a missing state is passed on as 0. Otherwise the
// whole county or city table is listed.
common::CodeList localCodeEntries(db::Database& db, common::LocalTax which, bool byState,
                                  std::optional<long> state)
{
    const bool county = which == common::LocalTax::County;
    if (byState)
        return common::localTaxList(db, which, state.value_or(0),
                                    county ? QStringLiteral("All Counties") : QStringLiteral("All Cities"));
    common::CodeList out{{county ? QStringLiteral("All County Codes") : QStringLiteral("All City Codes"), 0}};
    // A table name cannot be a bound value, so it is put into the text, chosen from two literals.
    const QString table = county ? QStringLiteral("TaxRates_County") : QStringLiteral("TaxRates_City");
    for (const db::Row& r :
         db.rows(QStringLiteral("SELECT TaxCode, TaxDescription FROM %1 ORDER BY TaxCode").arg(table)))
        out.push_back(twoDigitEntry(r, "TaxCode", "TaxDescription", true));
    return out;
}

} // namespace kx::items
