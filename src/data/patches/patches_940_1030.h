#pragma once

#include "db/db.h"

#include <functional>
#include <vector>

namespace kx::data {

// The rows of the master permission list (Users_PermissionsList) that patch 980 writes. The layer
// that owns the list gives it before a patch run; without it the step ends with an unexpected error.
void setPermissionListSource(std::function<std::vector<db::Row>()> source);

} // namespace kx::data
