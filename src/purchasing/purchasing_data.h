#pragma once

#include "data/catalogue.h"

#include <QString>

namespace kx::purchasing
{

// The open purchase orders: their headers and lines.
void registerPurchasingData(data::Catalogue& c);

// The 250 characters the header's five fill columns hold in every row.
QString poFillPattern();

} // namespace kx::purchasing
