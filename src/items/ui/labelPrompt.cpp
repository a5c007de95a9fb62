/*
 * Asks for a customer and a date range and turns the entries into a LabelRestriction. The outcome
 * travels in m_result rather than in the dialog's exit code: it starts as an empty restriction, OK
 * replaces it with the checked entries, and Cancel empties it. run() shows the dialog modally and
 * returns whatever m_result then holds.
 */
#include "items/ui/labelPrompt.h"

#include "platform/format.h"
#include "platform/ui/named.h"

#include <QCheckBox>
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::items
{

std::optional<LabelRestriction> labelPrompt::run(Session& session, QWidget* parent)
{
    labelPrompt dialog(session, parent);
    session.interaction().exec(dialog);
    return dialog.result();
}

labelPrompt::labelPrompt(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("labelPrompt"));
    setWindowTitle(QStringLiteral("Shelf Labels"));
    auto* layout = new QVBoxLayout(this);
    Check1 = named(new QCheckBox(QStringLiteral("Only Print Labels With Sales History"), this), "Check1");
    layout->addWidget(Check1);
    auto* form = new QFormLayout;
    Text1 = named(new QLineEdit(this), "Text1");
    // Both dates start as today, so an untouched range covers a single day.
    const QString today = value::formatDate(QDate::currentDate(), QStringLiteral("mm/dd/yyyy"));
    Text2 = named(new QLineEdit(today, this), "Text2");
    Text3 = named(new QLineEdit(today, this), "Text3");
    form->addRow(QStringLiteral("Customer:"), Text1);
    form->addRow(QStringLiteral("Start Date:"), Text2);
    form->addRow(QStringLiteral("End Date:"), Text3);
    layout->addLayout(form);
    Command1 = named(new QPushButton(QStringLiteral("OK"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("Cancel"), this), "Command2");
    Command1->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    layout->addLayout(buttons);
    connect(Command1, &QPushButton::clicked, this, &labelPrompt::ok);
    connect(Command2, &QPushButton::clicked, this, [this] {
        // Must be emptied here, since reject() alone would leave the initial restriction for run()
        // to return, which is what closing the window or pressing Escape does.
        m_result.reset();
        reject();
    });
}

void labelPrompt::ok()
{
    const auto checked = checkLabelPrompt({Check1->isChecked(), Text1->text(), Text2->text(), Text3->text()});
    // A refusal keeps the dialog open with the entries intact and m_result unchanged.
    if (const auto* refusal = std::get_if<QString>(&checked)) {
        m_session.interaction().message(*refusal, QStringLiteral("Invalid Entry"));
        return;
    }
    m_result = std::get<LabelRestriction>(checked);
    accept();
}

} // namespace kx::items
