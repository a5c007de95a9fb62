#pragma once

#include "platform/ui/named.h"

#include <QString>
#include <initializer_list>

class QHBoxLayout;
class QWidget;

namespace kx
{
class PageSource;
class Session;
} // namespace kx

// Small pieces the shared dialogs have in common.
namespace kx::common
{

using kx::named;

// The row of buttons at the foot of a dialog, kept to the right.
QHBoxLayout* buttonRow(std::initializer_list<QWidget*> buttons);

// Prints on a device by name ("" is the workstation's current default); a failure is told in the
// print error box and the window stays as it was. Returns false when printing failed.
bool printOrTell(Session& session, const PageSource& pages, const QString& deviceName = {});

} // namespace kx::common
