#pragma once

#include "db/db.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace kx::pricing
{

// One Inventory_DepositState row: an item's deposit for a state, a state tax code, or both.
struct DepositStateRow {
    std::int32_t Item_Number = 0;
    QString C_State;                 // upper-case; may be empty
    std::int32_t C_SalesTaxCode = 0; // 0: the row matches on the state alone
    double DepositAmount = 0;

    static DepositStateRow fromRow(const db::Row& row);
};

// The item's rows, in state order.
std::vector<DepositStateRow> depositRows(db::Database& db, std::int32_t item);

// The deposit of the first row that matches a customer with this state and state tax code: a row
// without a code by its state, a row without a state by its code, any other by both. Nothing when no
// row matches: the item's own deposit applies.
std::optional<double> matchDeposit(const std::vector<DepositStateRow>& rows, const QString& state,
                                   std::int32_t taxCode);

// The deposit of the item for the customer of the row given (its C_State and C_SalesTaxCode).
std::optional<double> stateDeposit(db::Database& db, std::int32_t item, const db::Row& customer);

// Whether the item has a row of this state and code.
bool depositRowExists(db::Database& db, std::int32_t item, const QString& state, std::int32_t taxCode);
void addDepositRow(db::Database& db, const DepositStateRow& row);

} // namespace kx::pricing
