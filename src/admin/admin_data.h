#pragma once

#include "data/catalogue.h"

namespace kx::admin {

// Set-up's tables, seed rows and default reports.
void registerAdminData(data::Catalogue& c);

// The password of the super administrator ADMIN that a new data folder starts with, drawn once per
// program run; kestrix-init tells it once.
QString firstAdministratorPassword();

} // namespace kx::admin
