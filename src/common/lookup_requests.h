#pragma once

#include <QString>

namespace kx::common
{

// The item-tracking lookups other windows open through the window registry, answering the chosen
// item's sort number ("IT_Ilookup") or vendor's number ("IT_Vlookup"); nothing when cancelled.
struct ItemSortLookup {
    QString fSource; // the opener's tag: "zero", "xfer", ...
};
struct VendorNumberLookup {
    QString fSource;
};
// The customer lookup ("IT_Clookup"), answering the chosen customer's number.
struct CustomerNumberLookup {
    QString fromWhere;
};

} // namespace kx::common
