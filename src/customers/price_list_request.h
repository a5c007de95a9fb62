#pragma once

#include "common/stock.h"

#include <QString>
#include <cstdint>

namespace kx::customers
{

// The customer screen's price lists of the customer it shows: the standard list or the "NO SHOW"
// order form. The pricing windows register the window that asks the list's options and prints it.
inline const QString customerPriceListWindow = QStringLiteral("customerPriceList");

struct CustomerPriceListInput {
    std::int32_t customer = 0;
    bool noShow = false;
    // The categories and classes of the last multiple selection, which "Multiple Selections" stands for.
    common::SelectionFlags flags;
};

// What the screen is told back when the options were accepted; nothing when they were cancelled.
struct CustomerPriceListResult {
    bool printed = false; // false: no item in the range, or the run failed (and said so)
    // The multiple selections as the options left them, for the next list of this screen.
    common::SelectionFlags flags;
};

} // namespace kx::customers
