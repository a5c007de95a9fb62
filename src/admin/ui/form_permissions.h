#pragma once

#include "admin/permissions.h"

class QWidget;

namespace kx::admin
{

// Applies the signed-on user's withheld elements to a window that has just loaded (its objectName is
// its name; callers test permissionsApply first). Menu entries and command buttons are matched by
// caption; special rights disable the window's frames, tick and lock its key-field entry, or clear
// its permission flags (bool properties such as allowDelete). A failure, a named control or flag
// the window lacks among them, is told in the box "Set Form Permissions" and ends the applying;
// what was taken away until then stays so.
void setFormPermissions(Session& session, QWidget& window);

} // namespace kx::admin
