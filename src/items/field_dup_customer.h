#pragma once

#include "common/tax_code_lists.h"
#include "items/field_dup_run.h"

#include <QVariant>
#include <map>
#include <optional>

// The customer field mass update. It sits with the item mass updates, whose batch frame and roll-back
// database it shares; the customer area's own windows are reached through the window registry.
namespace kx::items
{

// The customers a run changes: codes as the lists' entries carry them (nullopt: any), and the two texts.
struct CustomerSelection {
    std::optional<long> salesman, stateCode, county, city;
    QString state = QStringLiteral("*");
    QString zip = QStringLiteral("*");
    // No condition in force: every customer is changed.
    bool everything() const;
};
SelectionSql customerWhere(const CustomerSelection& selection);

// The value rows, in the order their assignments are written.
enum class CustomerRow {
    DeliveryCharge,
    FinanceCharge,
    CaseDiscounts,
    Password,
    SalesTaxStatus,
    StateTaxCode,
    Status,
    DeliveryAmount,
    ServiceCharge,
};
inline constexpr int customerRowCount = 9;

// Each ticked row's value: the flag of a No/Yes list, the text of a box, the letter of the tax status,
// the state code its entry carries.
struct CustomerSetRun {
    CustomerSelection selection;
    std::map<CustomerRow, QVariant> ticked;
};
// OK's two checks; empty when the run may go on.
QString customerRefusal(const CustomerSetRun& run);
// The question before a run; with no condition in force it starts with the note that all change.
QString customerQuestion(const CustomerSelection& selection);
// One UPDATE, every value bound, kept as one batch with the roll-back set of the same customers.
DupBatchOutcome runCustomerSet(db::Database& main, const CustomerSetRun& run, const DupRunContext& context);

// The condition and value lists, each entry carrying its code.
common::CodeList salesmanEntries(db::Database& db);                        // "All Salesman", "01 : SAM"
common::CodeList stateCodeEntries(db::Database& db, const QString& first); // first, "07 : OHIO"
// The county (city) list: under the expanded tax tables those of one state, three-digit codes, headed
// "All Counties" ("All Cities"); under the other models all of them, two digits, "All County Codes".
common::CodeList localCodeEntries(db::Database& db, common::LocalTax which, bool byState,
                                  std::optional<long> state);

inline QString customerDuplicationTitle()
{
    return QStringLiteral("Customer Duplication");
}

} // namespace kx::items
