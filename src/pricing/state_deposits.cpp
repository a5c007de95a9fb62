/*
 * Finds the deposit an item carries for a customer's state and state tax code, and stores such
 * deposits. stateDeposit loads the item's rows through depositRows and hands them to matchDeposit,
 * which takes the first match, so the order of the rows decides between several candidates. An
 * empty result is different from a deposit of 0: the first means that no row applies, the second
 * that a row sets the deposit to nothing.
 */
#include "pricing/state_deposits.h"

#include "db/row_values.h"

namespace kx::pricing
{

namespace rv = rowValue;

DepositStateRow DepositStateRow::fromRow(const db::Row& r)
{
    DepositStateRow d;
    d.Item_Number = rv::whole(r, QStringLiteral("Item_Number"));
    d.C_State = rv::text(r, QStringLiteral("C_State"));
    d.C_SalesTaxCode = rv::whole(r, QStringLiteral("C_SalesTaxCode"));
    d.DepositAmount = rv::number(r, QStringLiteral("DepositAmount"));
    return d;
}

std::vector<DepositStateRow> depositRows(db::Database& db, std::int32_t item)
{
    std::vector<DepositStateRow> rows;
    // The order by state affects the result of matchDeposit. A row with an empty state sorts
    // before named states, so with code 5 at 0.10 and MI without a code at 0.05, a customer in MI
    // with code 5 gets 0.10.
    for (const db::Row& r : db.rows(
             QStringLiteral("SELECT * FROM Inventory_DepositState WHERE Item_Number = :i ORDER BY C_State"),
             {{QStringLiteral(":i"), item}}))
        rows.push_back(DepositStateRow::fromRow(r));
    return rows;
}

std::optional<double> matchDeposit(const std::vector<DepositStateRow>& rows, const QString& state,
                                   std::int32_t taxCode)
{
    // Both sides are trimmed, so padding from the database does not prevent a match; upper and
    // lower case still count as different.
    const QString customerState = state.trimmed();
    for (const DepositStateRow& r : rows) {
        const bool sameState = r.C_State.trimmed() == customerState;
        // Code 0 is tested first, so a row with neither state nor code falls under the state rule
        // and matches a customer whose state is empty.
        const bool matches = r.C_SalesTaxCode == 0           ? sameState
                             : r.C_State.trimmed().isEmpty() ? r.C_SalesTaxCode == taxCode
                                                             : sameState && r.C_SalesTaxCode == taxCode;
        if (matches) return r.DepositAmount;
    }
    return std::nullopt;
}

std::optional<double> stateDeposit(db::Database& db, std::int32_t item, const db::Row& customer)
{
    return matchDeposit(depositRows(db, item), rv::text(customer, QStringLiteral("C_State")),
                        rv::whole(customer, QStringLiteral("C_SalesTaxCode")));
}

bool depositRowExists(db::Database& db, std::int32_t item, const QString& state, std::int32_t taxCode)
{
    // Here the database compares the state as passed, without the trimming that matchDeposit does.
    return db
        .first(QStringLiteral("SELECT Item_Number FROM Inventory_DepositState WHERE Item_Number = :i AND "
                              "C_State = :s AND C_SalesTaxCode = :c"),
               {{QStringLiteral(":i"), item}, {QStringLiteral(":s"), state}, {QStringLiteral(":c"), taxCode}})
        .has_value();
}

void addDepositRow(db::Database& db, const DepositStateRow& row)
{
    db.insert(QStringLiteral("Inventory_DepositState"),
              {{QStringLiteral("Item_Number"), row.Item_Number},
               {QStringLiteral("C_State"), row.C_State},
               {QStringLiteral("C_SalesTaxCode"), row.C_SalesTaxCode},
               {QStringLiteral("DepositAmount"), row.DepositAmount}});
}

} // namespace kx::pricing
