/*
 * Shows a receipt's exception text read-only and reports whether the user chose to go on. confirm
 * runs the dialog and returns m_confirm, which starts false and is set only by the Process button,
 * so closing in another way counts as a refusal.
 */
#include "purchasing/ui/frmPOConfirm.h"

#include "common/summaries.h"
#include "common/ui/dialog_support.h"
#include "platform/interaction.h"
#include "session/session.h"

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::purchasing
{

frmPOConfirm::frmPOConfirm(Session& session, const QString& exceptions, QWidget* parent)
    : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("frmPOConfirm"));
    setWindowTitle(QStringLiteral("PO Receive / Confirm From Wand"));
    Frame1 = named(new QGroupBox(QStringLiteral("Exceptions"), this), "Frame1");
    Text1 = named(new QPlainTextEdit(Frame1), "Text1");
    Text1->setReadOnly(true);
    Text1->setPlainText(exceptions);
    auto* frame = new QVBoxLayout(Frame1);
    frame->addWidget(Text1);
    Command3 = named(new QPushButton(QStringLiteral("Print"), this), "Command3");
    Command2 = named(new QPushButton(QStringLiteral("Process"), this), "Command2");
    Command1 = named(new QPushButton(QStringLiteral("Exit"), this), "Command1");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addLayout(common::buttonRow({Command3, Command2, Command1}));
    // Printing neither closes the dialog nor sets m_confirm, so the list can be printed before
    // deciding. The text is read back from the box, and the window title heads the document.
    connect(Command3, &QPushButton::clicked, this, [this] {
        common::printOrTell(m_session, common::textDocument(windowTitle(), Text1->toPlainText()));
    });
    connect(Command2, &QPushButton::clicked, this, [this] {
        m_confirm = true;
        accept();
    });
    connect(Command1, &QPushButton::clicked, this, &QDialog::reject);
}

bool frmPOConfirm::confirm(Session& session, QWidget* parent, const QString& exceptions)
{
    frmPOConfirm dialog(session, exceptions, parent);
    // The exec result is ignored, as the flag carries the answer.
    session.interaction().exec(dialog);
    return dialog.confirmReceive();
}

} // namespace kx::purchasing
