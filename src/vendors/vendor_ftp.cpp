#include "vendors/vendor_ftp.h"

#include "platform/convert.h"

#include <cmath>
#include <limits>

namespace kx::vendors
{

std::optional<int> poFormatEntry(const QString& entry)
{
    const auto number = value::toNumber(entry);
    if (!number) return std::nullopt;
    const double rounded = std::nearbyint(*number);
    // V_PO_Format is a small integer column.
    if (!std::isfinite(rounded) || rounded < std::numeric_limits<short>::min() ||
        rounded > std::numeric_limits<short>::max())
        return std::nullopt;
    return static_cast<int>(rounded);
}

} // namespace kx::vendors
