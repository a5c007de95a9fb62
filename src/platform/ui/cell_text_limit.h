#pragma once

#include <map>

class QAbstractItemView;

namespace kx
{

// The cells of a grid's columns take no more characters than their fields hold, as a form's boxes do
// (maxLength): typing beyond is cut where it is typed. Columns by number, sizes in characters; for a
// view that edits with the standard delegate.
void limitCellText(QAbstractItemView& view, const std::map<int, int>& sizesByColumn);

} // namespace kx
