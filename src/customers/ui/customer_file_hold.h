#pragma once

#include "session/session.h"

class QDialog;

namespace kx::customers
{

// Holds the customer file (holdCustomerFile) for a window that keeps customers open for editing, from
// now until the window closes. False, once the user has been told why, when it cannot be held: the
// window must then store nothing.
bool holdCustomerFileWhileOpen(QDialog& window, Session& session);

} // namespace kx::customers
