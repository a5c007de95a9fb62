#include "common/ui/telxonValidate.h"

#include "common/summaries.h"
#include "common/ui/dialog_support.h"
#include "session/session.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::common
{

namespace
{
QString shown(const QString& text)
{
    return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}
} // namespace

telxonValidate::telxonValidate(Session& session, const QString& report, const QString& summary,
                               bool canProcess, const QString& advice, QWidget* parent)
    : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("telxonValidate"));
    setWindowTitle(QStringLiteral("TELXON VALIDATION "));
    Frame1 = named(new QGroupBox(this), "Frame1");
    Text1 = named(new QPlainTextEdit(shown(report), Frame1), "Text1");
    Text1->setReadOnly(true);
    // A refusal's reason is one long line: it wraps rather than run past the window's edge.
    Text1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text1->setMinimumSize(520, 320);
    Label1 = named(new QLabel(advice, Frame1), "Label1");
    Label1->setWordWrap(true);
    Label1->setVisible(!advice.isEmpty());
    auto* frame = new QVBoxLayout(Frame1);
    frame->addWidget(Text1);
    frame->addWidget(Label1);
    // The summary is only printed: it stays behind the report.
    Text2 = named(new QPlainTextEdit(shown(summary), this), "Text2");
    Text2->setVisible(false);
    Command1 = named(new QPushButton(QStringLiteral("Print "), this), "Command1");
    Command4 = named(new QPushButton(QStringLiteral("Summary Only"), this), "Command4");
    Command2 = named(new QPushButton(QStringLiteral("Cancel Processing"), this), "Command2");
    Command3 = named(new QPushButton(QStringLiteral("Process Orders"), this), "Command3");
    Command3->setEnabled(canProcess);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addLayout(buttonRow({Command1, Command4, Command2, Command3}));
    connect(Command1, &QPushButton::clicked, this, [this] { print(Text1->toPlainText()); });
    connect(Command4, &QPushButton::clicked, this, [this] { print(Text2->toPlainText()); });
    connect(Command2, &QPushButton::clicked, this, [this] {
        m_validated = false;
        reject();
    });
    connect(Command3, &QPushButton::clicked, this, [this] {
        m_validated = true;
        accept();
    });
}

void telxonValidate::print(const QString& text)
{
    printOrTell(m_session, textDocument(windowTitle(), text, QStringLiteral("Arial"), 10));
}

bool telxonValidate::ask(Session& session, QWidget* parent, const QString& report, const QString& summary,
                         bool canProcess, const QString& advice)
{
    telxonValidate dialog(session, report, summary, canProcess, advice, parent);
    session.interaction().exec(dialog);
    return dialog.validated();
}

} // namespace kx::common
