/*
 * Asks for one entry of a list that the opener fills, and keeps the dialog open until a real entry
 * is picked or the user leaves. The answer travels in the public choice member, not in the
 * dialog's return code alone.
 */
#include "app/ui/state_report_chooser.h"

#include "platform/interaction.h"
#include "platform/ui/named.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::app
{

frmSpecialReportsPrompt::frmSpecialReportsPrompt(Interaction& ui, QWidget* parent) : QDialog(parent), m_ui(ui)
{
    setObjectName(QStringLiteral("frmSpecialReportsPrompt"));
    setWindowTitle(QStringLiteral("SPECIAL REPORTING - SELECTION"));
    auto* outer = new QVBoxLayout(this);
    Frame1 = named(new QGroupBox(this), "Frame1");
    auto* f1 = new QVBoxLayout(Frame1);
    Label1 = named(new QLabel(QStringLiteral("Selection:"), Frame1), "Label1");
    Combo1 = named(new QComboBox(Frame1), "Combo1");
    f1->addWidget(Label1);
    f1->addWidget(Combo1);
    auto* buttons = new QHBoxLayout;
    Command1 = named(new QPushButton(QStringLiteral("OK"), Frame1), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("Exit"), Frame1), "Command2");
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    f1->addLayout(buttons);
    outer->addWidget(Frame1);

    connect(Command1, &QPushButton::clicked, this, [this] {
        // Row 0 counts as no selection, as does -1 for an empty box, so the opener's real entries
        // must start at row 1.
        if (Combo1->currentIndex() <= 0) {
            m_ui.message(QStringLiteral("Please select an option"),
                         QStringLiteral("Special Reporting Select"));
            return;
        }
        // Set before accept(), so the answer is in place when the opener regains control.
        choice = Combo1->currentText();
        accept();
    });
    connect(Command2, &QPushButton::clicked, this, [this] {
        // Drops a choice left from an earlier showing of the same dialog.
        choice.clear();
        reject();
    });
}

} // namespace kx::app
