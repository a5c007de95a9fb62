/*
 * Shows the window that creates the Massachusetts tax files and passes its entries on. The
 * constructor fills in defaults that can be edited, and run() collects the texts into a request
 * for runMassachusettsFiles(), which reports progress back into Label4.
 */
#include "filings/ui/massachusetts_window.h"

#include "common/ui/dialog_support.h"
#include "filings/massachusetts_files.h"
#include "filings/state_file_format.h"
#include "filings/ui/state_window_parts.h"
#include "platform/files.h"
#include "platform/ui/trap_errors.h"
#include "session/session.h"

#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::filings
{

using common::named;

frmSpecialReportsMA::frmSpecialReportsMA(Session& session, QWidget* parent)
    : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("frmSpecialReportsMA"));
    setWindowTitle(QStringLiteral("Create MA Tax Files"));
    // The default period is the whole previous calendar year: opened during 2024, the window
    // offers 01/01/2023 to 12/31/2023.
    const int lastYear = QDate::currentDate().year() - 1;
    Text1 = named(new QLineEdit(QStringLiteral("01/01/%1").arg(lastYear), this), "Text1");
    Text2 = named(new QLineEdit(QStringLiteral("12/31/%1").arg(lastYear), this), "Text2");
    // The folder the files go to, with its "/" added when it is typed without one.
    Text3 = named(new QLineEdit(stateReportFolder(session.settings), this), "Text3");
    Text3->setMinimumWidth(320);
    Text4 = named(new QLineEdit(QStringLiteral("MA"), this), "Text4");
    Label6 = named(new QLabel(QStringLiteral("File: ") + session.settings.mainDbPath, this), "Label6");
    Frame2 = named(new QGroupBox(this), "Frame2");
    Label4 = named(new QLabel(Frame2), "Label4");
    Label4->setMinimumWidth(320);
    (new QVBoxLayout(Frame2))->addWidget(Label4);
    Command1 = named(new QPushButton(QStringLiteral("&Create Files"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("E&xit"), this), "Command2");
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Start Date:"), Text1);
    form->addRow(QStringLiteral("End Date:"), Text2);
    form->addRow(QStringLiteral("Output Folder:"), Text3);
    form->addRow(QStringLiteral("File Prefix:"), Text4);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(Label6);
    layout->addWidget(Frame2);
    layout->addLayout(common::buttonRow({Command1, Command2}));
    connect(Command1, &QPushButton::clicked, this,
            [this] { trapErrors(m_session.interaction(), [this] { run(); }); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::accept);
}

// The dates and the prefix go on exactly as typed; nothing is checked at this point.
void frmSpecialReportsMA::run()
{
    MassachusettsRequest request;
    request.startText = Text1->text();
    request.endText = Text2->text();
    // Trimmed before the slash is added, so a trailing blank does not end up inside the path: "out
    // " becomes "out/".
    request.folder = files::withSlash(Text3->text().trimmed());
    request.prefix = Text4->text();
    runMassachusettsFiles(m_session, request, [this](const QString& text) {
        Label4->setText(text);
        // setText() only schedules a paint, which would wait until control returns to the event
        // loop. repaint() draws the text at once while the files are still being made.
        Label4->repaint();
    });
}

} // namespace kx::filings
