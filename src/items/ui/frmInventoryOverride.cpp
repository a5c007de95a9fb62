#include "items/ui/frmInventoryOverride.h"

#include "items/avg_cost_override.h"
#include "platform/ui/named.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::items
{

std::optional<AvgCostOverrideResult> frmInventoryOverride::run(QWidget* parent, Session& session,
                                                               const AvgCostOverrideInput& input)
{
    frmInventoryOverride dialog(session, input, parent);
    session.interaction().exec(dialog);
    return dialog.result();
}

frmInventoryOverride::frmInventoryOverride(Session& session, const AvgCostOverrideInput& input,
                                           QWidget* parent)
    : QDialog(parent), m_session(session), m_input(input)
{
    setObjectName(QStringLiteral("frmInventoryOverride"));
    setWindowTitle(QStringLiteral("Inventory Override"));
    auto* outer = new QVBoxLayout(this);
    auto* frame = named(new QGroupBox(this), "Frame1");
    auto* layout = new QVBoxLayout(frame);
    Label1 = named(new QLabel(input.heading, frame), "Label1");
    layout->addWidget(Label1);
    auto* form = new QFormLayout;
    Text1 = named(new QLineEdit(input.oldValue, frame), "Text1");
    Text1->setReadOnly(true);
    Text1->setFocusPolicy(Qt::NoFocus);
    Text2 = named(new QLineEdit(input.newValue, frame), "Text2");
    form->addRow(QStringLiteral("Current Value:"), Text1);
    form->addRow(QStringLiteral("New Value:"), Text2);
    layout->addLayout(form);
    Command1 = named(new QPushButton(QStringLiteral("Update"), frame), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("Cancel"), frame), "Command2");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    layout->addLayout(buttons);
    outer->addWidget(frame);
    connect(Command1, &QPushButton::clicked, this, &frmInventoryOverride::update);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

void frmInventoryOverride::update()
{
    Interaction& ui = m_session.interaction();
    const auto value = overrideAmount(Text2->text());
    if (!value) {
        ui.message(QStringLiteral("Invalid amount"), QStringLiteral("Inventory Override"));
        return;
    }
    if (ui.message(overrideQuestion(Text1->text(), *value), QStringLiteral("Confirm Changes"), Buttons::YesNo,
                   Icon::None, Answer::No) != Answer::Yes)
        return;
    if (m_input.fromWhere != QLatin1String("INV")) return;
    m_result = confirmedOverride(Text1->text(), *value);
    accept();
}

} // namespace kx::items
