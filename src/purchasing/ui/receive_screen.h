#pragma once

#include "common/handheld/metrologic_files.h"

#include <QString>

class QAction;
class QComboBox;
class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace kx
{
class Interaction;
}

namespace kx::purchasing
{

// What the Metrologic and Opticon receive screens have in common: the status frame, the settings
// frame (hidden), the process frame (hidden) with its number frame and UPC options, and the Edit and
// Options menus. Each screen adds its own Tools menu and buttons.
struct ReceiveScreen {
    QGroupBox *Frame2 = nullptr, *Frame3 = nullptr, *Frame1 = nullptr, *Frame4 = nullptr, *Frame6 = nullptr,
              *Frame5 = nullptr;
    QPlainTextEdit* txtOut = nullptr;
    QPushButton *cmdStart = nullptr, *cmdCancel = nullptr, *Command1 = nullptr, *cmdView = nullptr,
                *Command5 = nullptr, *Command3 = nullptr, *Command4 = nullptr;
    QLineEdit *txtComPort = nullptr, *Text1 = nullptr;
    QComboBox *cboBaudRate = nullptr, *Combo1 = nullptr;
    QLabel *Label3 = nullptr, *Label4 = nullptr;
    QRadioButton *Option1 = nullptr, *Option2 = nullptr, *Option3 = nullptr;
    QAction *mnuExit = nullptr, *mnuView = nullptr;
    QMenu* tools = nullptr;
};

// `viewCaption`: the Options entry that shows the settings frame while checked. The output folder
// is shown in the settings frame.
ReceiveScreen layOutReceiveScreen(QDialog& dialog, const QString& viewCaption, const QString& outputFolder);

void showLinkSettings(const ReceiveScreen& s, const common::LinkSettings& link);
common::LinkSettings linkSettingsOf(const ReceiveScreen& s);

// The status text, scrolled to its end. The text box keeps its own line ends, so the text as written
// (CR LF) is kept beside it for what is appended and printed.
void setStatusText(const ReceiveScreen& s, const QString& text);
QString statusText(const ReceiveScreen& s);
void appendStatusText(const ReceiveScreen& s, const QString& text);

// Opens the process frame for a file mode: no UPC options, "Process Data" the default button with
// the focus, and the frame's "Cancel / Exit" enabled.
void showProcessFrame(const ReceiveScreen& s, bool upcOptions);

// Tells why a number is needed, then shows the number frame with its label and text.
void askForNumber(Interaction& ui, const ReceiveScreen& s, const common::NumberNeeded& needed);

// The program folder as the screens show and use it: trimmed, ending in "/".
QString receiveOutputFolder(const QString& programFolder);

} // namespace kx::purchasing
