#pragma once

#include "customers/salespeople.h"

class QTableWidget;
class QWidget;

namespace kx::customers
{

// The sales grid of the salesperson and customer sales windows: category number, Category, Sales,
// Cost, Profit, % Profit.
QTableWidget* newSalesGrid(QWidget* parent);
void showSales(QTableWidget* grid, const std::vector<CategorySales>& lines);

} // namespace kx::customers
