// The item input area of the order screen (FrameInput).

#include "orderscreen/ui/frmOrderEntryInput.h"

#include "orderscreen/ui/frmOrderEntry.h"
#include "platform/ui/named.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kx::orderscreen
{

// The screen is both the Qt parent, which destroys this frame with it, and the object that build()
// hands its widgets to. The frame stays empty until build() runs.
frmOrderEntryInput::frmOrderEntryInput(frmOrderEntry& screen) : QFrame(&screen), m_screen(screen)
{
    setObjectName(QStringLiteral("FrameInput"));
}

// Lays out two rows: captions above, boxes below in columns 0 to 4, then the buttons in column 5.
// It fills the screen's widget pointers, so it has to run before connectInputArea, which connects
// Command5 and Command1 through them.
void frmOrderEntryInput::build()
{
    // Auto-default is off so that a dialog does not pick one of these buttons for the Enter key.
    auto button = [](QWidget* parent, QLayout* into, const char* name, const QString& caption) {
        auto* b = named(new QPushButton(caption, parent), name);
        b->setAutoDefault(false);
        into->addWidget(b);
        return b;
    };
    auto* input = new QGridLayout(this);
    auto box = [&](const char* name, const char* caption, int column, const char* labelName = "") {
        auto* b = named(new QLineEdit(this), name);
        input->addWidget(named(new QLabel(QString::fromLatin1(caption), this), labelName), 0, column);
        input->addWidget(b, 1, column);
        return b;
    };
    m_screen.OInput = box("OInput", "Enter Item", 0, "Label2");
    m_screen.OInputQ = box("OInputQ", "Quantity", 1);
    // Despite their names, lblSize and lblDescription are line edits like the other boxes.
    m_screen.lblSize = box("lblSize", "Pack / Size", 2);
    m_screen.lblDescription = box("lblDescription", "Description", 3);
    m_screen.OinputPrice = box("OinputPrice", "Price", 4, "Label7");
    auto* inputButtons = new QHBoxLayout;
    m_screen.Command5 = button(this, inputButtons, "Command5", QStringLiteral("OK"));
    m_screen.Command1 = button(this, inputButtons, "Command1", QStringLiteral("Cancel"));
    input->addLayout(inputButtons, 1, 5);
    m_screen.lblPricePrompt =
        frmOrderEntry::label(this, QStringLiteral("lblPricePrompt"), QStringLiteral("PRICE PROMPT"));
    m_screen.lblAutoScan =
        frmOrderEntry::label(this, QStringLiteral("lblAutoScan"), QStringLiteral("AUTO SCAN QTY = 1"));
    // The two marks share the caption row, the first of them directly above the buttons.
    input->addWidget(m_screen.lblPricePrompt, 0, 5);
    input->addWidget(m_screen.lblAutoScan, 0, 6);
}

} // namespace kx::orderscreen
