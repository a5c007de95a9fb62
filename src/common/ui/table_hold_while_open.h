#pragma once

#include "session/session.h"

class QDialog;

namespace kx::common
{

// Holds a table shared (holdTableShared) for a window that keeps its records open, from now until the
// window closes. False, once the user has been told why, when it cannot be held: a window that edits
// the table's records must then store nothing.
bool holdTableWhileOpen(QDialog& window, Session& session, const QString& table);

} // namespace kx::common
