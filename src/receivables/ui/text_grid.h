#pragma once

#include <QStringList>
#include <vector>

class QTableWidget;

namespace kx::receivables
{

// A read-only grid of text cells, one row selected at a time.
QTableWidget* textGrid(const char* name, const QStringList& captions);
// Fills the grid with the rows; the first cell of each keeps `keys` (when given) as its item data.
void fillTextGrid(QTableWidget* grid, const std::vector<QStringList>& rows, const QList<int>& keys = {});

} // namespace kx::receivables
