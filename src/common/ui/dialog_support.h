#pragma once

#include "platform/ui/named.h"

#include <QString>
#include <initializer_list>

class QComboBox;
class QDialog;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace kx
{
class Interaction;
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

// A telephone box over a field of `size` characters: what is typed or pasted keeps its digits
// (fittedPhone), so nothing is cut off unseen; a number with more digits than the field holds is
// refused with a message naming the box, and the box keeps what it had.
void takePhoneNumbers(QLineEdit* box, int size, bool digitsOnly, Interaction& ui, const QString& name);

// The controls of an "Add New ..." window that offers the first free numbers above a start number.
struct FreeNumberControls {
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr;
    QComboBox* Combo1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr;
};

// Lays out such a window for a record kind ("customer", "vendor"): the number box, the hint, the start
// box with "&Refresh", and "&OK" (the default button: Enter) and "&Cancel" at the foot. Cancel rejects the
// dialog; the caller connects OK and Refresh.
FreeNumberControls layOutFreeNumberDialog(QDialog& dialog, const QString& kind);

} // namespace kx::common
