/*
 * Shows a finished summary in a read-only box and prints it on request. showModal builds the
 * dialog, puts the text in and runs it; printSummary later reads the text back from the box, so
 * the paper carries what the screen shows. The session supplies the interaction, the printers and
 * the settings, and must outlive the dialog, which keeps a reference to it.
 */
#include "common/ui/UpdateSum.h"

#include "session/session.h"
#include "common/summaries.h"
#include "common/ui/dialog_support.h"

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::common
{

UpdateSum::UpdateSum(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("UpdateSum"));
    setWindowTitle(QStringLiteral("Daily Update Summary"));
    Frame1 = named(new QGroupBox(this), QStringLiteral("Frame1"));
    Text1 = named(new QPlainTextEdit(QStringLiteral("Text1"), Frame1), QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setMinimumSize(520, 340);
    QFont fixed(QStringLiteral("Monospace"));
    // Where no font family has the name above, the hint steers Qt to a typewriter-style font,
    // which helps columns made with blanks line up.
    fixed.setStyleHint(QFont::TypeWriter);
    Text1->setFont(fixed);
    (new QVBoxLayout(Frame1))->addWidget(Text1);
    Command2 = named(new QPushButton(QStringLiteral("&Print Summary"), this), QStringLiteral("Command2"));
    Command1 = named(new QPushButton(QStringLiteral("&OK"), this), QStringLiteral("Command1"));
    Command1->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addLayout(buttonRow({Command2, Command1}));

    connect(Command2, &QPushButton::clicked, this, &UpdateSum::printSummary);
    connect(Command1, &QPushButton::clicked, this, &UpdateSum::accept);
}

void UpdateSum::showModal(Session& session, const QString& summaryText)
{
    UpdateSum dialog(session);
    // Works on a copy, so the caller's text is untouched. "A\r\nB" becomes "A\nB"; a "\r" without
    // "\n" after it stays.
    dialog.Text1->setPlainText(QString(summaryText).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    session.interaction().exec(dialog);
}

void UpdateSum::printSummary()
{
    // Always the workstation's own default printer, whichever printer an earlier job chose.
    const QString device = summaryPrinter(m_session.printers(), m_session.settings.defaultPrinterName);
    // Nothing here closes the dialog, so the summary can be printed again.
    printOrTell(m_session,
                textDocument(QStringLiteral("Daily Update Summary"), Text1->toPlainText(),
                             QStringLiteral("Arial"), 12),
                device);
}

} // namespace kx::common
