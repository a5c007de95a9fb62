#pragma once

#include "common/ui/window_registry.h"

namespace kx::pricelists
{

// The customer screen's "Print Cigt Price List (All Customers)": after its question, the whole list
// is built from the data folder's ccig.txt and then printed on the default printer. A failure shows
// "Error: " and its number, and nothing is printed.
common::AfterWindow printCigaretteList(QWidget* parent, Session& session);

} // namespace kx::pricelists
