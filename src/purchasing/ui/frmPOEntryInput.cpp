// The entry area of the PO screen (FrameInput).

#include "purchasing/ui/frmPOEntryInput.h"

#include "platform/ui/named.h"
#include "purchasing/ui/frmPOEntry.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace kx::purchasing
{

// Creates the entry boxes, option buttons and OK and Cancel buttons, and stores their pointers in
// the screen. The constructor sets only the object name, so build() must run before frmPOEntry
// clears, opens or reads the entry area. No signal is connected here.
frmPOEntryInput::frmPOEntryInput(frmPOEntry& screen) : QGroupBox(&screen), m_screen(screen)
{
    setObjectName(QStringLiteral("FrameInput"));
}

void frmPOEntryInput::build()
{
    auto* in = new QGridLayout(this);
    // The object names matter: Command5_Click finds the box of a refused quantity by name with
    // findChild, so a renamed box would no longer get the focus.
    auto box = [this](const char* name) { return named(new QLineEdit(this), name); };
    m_screen.OInput = box("OInput");
    m_screen.OInputQ = box("OInputQ");
    m_screen.lblSize = box("lblSize");
    m_screen.lblDescription = box("lblDescription");
    m_screen.OinputPrice = box("OinputPrice");
    m_screen.OinputCost = box("OinputCost");
    m_screen.Label11 = named(new QLabel(QStringLiteral("Cost"), this), "Label11");
    auto* extCaption = new QLabel(QStringLiteral("Ext:"), this);
    m_screen.Label10 = named(new QLabel(QStringLiteral("AUTO SCAN QTY = 1"), this), "Label10");
    m_screen.Label10->hide();
    m_screen.Option1 = named(new QRadioButton(QStringLiteral("Recd"), this), "Option1");
    m_screen.Option2 = named(new QRadioButton(QStringLiteral("Order"), this), "Option2");
    // Radio buttons with the same parent exclude each other, so checking Option2 leaves Option1
    // off.
    m_screen.Option2->setChecked(true);
    m_screen.Command5 = named(new QPushButton(QStringLiteral("OK"), this), "Command5");
    m_screen.Command1 = named(new QPushButton(QStringLiteral("Cancel"), this), "Command1");
    m_screen.Command5->setDefault(true);
    // OinputPrice holds the case count, as its caption says; the cost has its own box, OinputCost.
    const std::pair<const char*, QWidget*> row[] = {{"Enter Item", m_screen.OInput},
                                                    {"Quantity", m_screen.OInputQ},
                                                    {"Pack / Size", m_screen.lblSize},
                                                    {"Description", m_screen.lblDescription},
                                                    {"Case Count", m_screen.OinputPrice}};
    int col = 0;
    for (const auto& [caption, w] : row) {
        in->addWidget(new QLabel(QString::fromLatin1(caption), this), 0, col);
        in->addWidget(w, 1, col++);
    }
    // The loop ends with col at 5, so the cost takes column 5, OK 6 and Cancel 7. Label11 stands
    // outside the loop because the screen shows and hides it together with OinputCost.
    in->addWidget(m_screen.Label11, 0, col);
    in->addWidget(m_screen.OinputCost, 1, col++);
    in->addWidget(m_screen.Command5, 1, col++);
    in->addWidget(m_screen.Command1, 1, col++);
    in->addWidget(extCaption, 2, 0);
    in->addWidget(m_screen.Option2, 2, 1);
    in->addWidget(m_screen.Option1, 2, 2);
    in->addWidget(m_screen.Label10, 2, 3);
}

} // namespace kx::purchasing
