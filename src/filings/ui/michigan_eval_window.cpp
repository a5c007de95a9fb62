/*
 * Shows the totals of a chosen Michigan return file in a read-only box. The opener sets fromWhere
 * and calls setFiles before showing the window; the first show then queues activate, which selects
 * the first file and, for "CREATE", evaluates it without a question. The button reaches the same
 * evalFile after a yes/no question. The list holds names without their folder, so m_folder is
 * joined to the name again whenever a path is needed.
 */
#include "filings/ui/michigan_eval_window.h"

#include "common/ui/dialog_support.h"
#include "filings/michigan/michigan_evaluation.h"
#include "platform/files.h"
#include "platform/ui/trap_errors.h"
#include "session/session.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace kx::filings
{

MI_Eval::MI_Eval(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("MI_Eval"));
    setWindowTitle(QStringLiteral("MI Tax Reporting - Evaluate File"));
    Frame2 = named(new QGroupBox(this), "Frame2");
    File1 = named(new QListWidget(Frame2), "File1");
    (new QVBoxLayout(Frame2))->addWidget(File1);
    Frame1 = named(new QGroupBox(this), "Frame1");
    Text1 = named(new QPlainTextEdit(Frame1), "Text1");
    Text1->setReadOnly(true);
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text1->setMinimumSize(280, 260);
    Command1 = named(new QPushButton(QStringLiteral("Evaluate File"), Frame1), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("Exit"), Frame1), "Command2");
    auto* results = new QVBoxLayout(Frame1);
    results->addWidget(Text1);
    results->addLayout(common::buttonRow({Command1, Command2}));
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(Frame2);
    layout->addWidget(Frame1);

    connect(Command1, &QPushButton::clicked, this, [this] {
        trapErrors(m_session.interaction(), [this] {
            // With no file selected a click does nothing; evalFile itself relies on there being a
            // current item.
            if (!File1->currentItem()) return;
            const QString path = files::withSlash(m_folder) + File1->currentItem()->text();
            if (m_session.interaction().message(QStringLiteral("Evaluate file: ") + path,
                                                QStringLiteral("Michigan Tax File"),
                                                Buttons::YesNo) == Answer::Yes)
                evalFile();
        });
    });
    connect(Command2, &QPushButton::clicked, this, &QDialog::accept);
}

void MI_Eval::setFiles(const QString& folder, const QString& pattern)
{
    m_folder = folder;
    File1->clear();
    File1->addItems(michiganReturnFiles(folder, pattern));
}

void MI_Eval::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A show event comes again whenever the window is hidden and shown, so the flag keeps activate
    // to the first one.
    if (m_activated) return;
    m_activated = true;
    // Once the window is on the screen, as its boxes are told over it.
    QTimer::singleShot(0, this, [this] { trapErrors(m_session.interaction(), [this] { activate(); }); });
}

void MI_Eval::activate()
{
    if (File1->count() == 0) {
        m_session.interaction().message(QStringLiteral("No files were found."),
                                        QStringLiteral("Michigan Tax File"));
        // An empty list leaves nothing for evalFile to read, so the only button that leads to it
        // is turned off.
        Command1->setEnabled(false);
        return;
    }
    File1->setCurrentRow(0);
    if (fromWhere == QLatin1String("CREATE")) evalFile();
}

void MI_Eval::evalFile()
{
    // Cleared first, so if the evaluation throws, the totals of the previous file do not stand
    // under the new selection.
    Text1->clear();
    const MichiganEvaluation e =
        evaluateMichiganFile(files::withSlash(m_folder) + File1->currentItem()->text(), m_folder);
    for (const QString& code : e.undefined)
        m_session.interaction().message(QStringLiteral("Schedule not defined: ") + code,
                                        QStringLiteral("Evaluate File"));
    // replace works in place and e is const, so it is done on a copy.
    Text1->setPlainText(QString(e.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

} // namespace kx::filings
