#pragma once

#include "pricing/contract_prices.h"
#include "pricing/price_adjustments.h"

#include <vector>

class QTableWidget;

// The adjustment and contract grids the customer pricing windows share.
namespace kx::pricing
{

// Columns of the adjustments grid: class, description, level, adjustment, percent, retail level,
// retail amount. The class and description are never typed into.
QTableWidget* adjustmentGrid(const QStringList& captions, QWidget* parent);
void fillAdjustmentGrid(QTableWidget* grid, const std::vector<AdjustmentGridRow>& rows, bool editable);
// The values typed into a row; 3421 when a cell holds no value of its type.
CustPricingRow adjustmentOfRow(const QTableWidget* grid, int row);

// Columns of the contracts grid: number, description, vendor item number, pack, price or percent,
// retail, percent, code.
QTableWidget* contractGrid(QWidget* parent);
void fillContractGrid(QTableWidget* grid, const std::vector<ContractListRow>& rows, bool editable);
CustAuthorizedRow contractOfRow(const QTableWidget* grid, int row);

// The stored key of the grid rows selected, in the order they were selected.
std::vector<std::int32_t> selectedKeys(const QTableWidget* grid);

} // namespace kx::pricing
