#pragma once

#include "data/catalogue.h"

namespace kx::accounting
{

// The default definitions of the payment journal and its history.
void registerAccountingData(data::Catalogue& c);

} // namespace kx::accounting
