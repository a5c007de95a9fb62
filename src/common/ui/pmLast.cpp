#include "common/ui/pmLast.h"

#include "session/session.h"
#include "common/ui/dialog_support.h"
#include "platform/error.h"

#include <QAction>
#include <QDateTime>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::common
{

pmLast::pmLast(Session& session, ManufacturerFiles files, QString mediaRoot, QWidget* parent)
    : QDialog(parent), m_session(session), m_files(std::move(files)), m_mediaRoot(std::move(mediaRoot))
{
    setObjectName(QStringLiteral("pmLast"));
    setWindowTitle(QStringLiteral("Manufacturer Report: Summary"));

    auto* bar = new QMenuBar(this);
    mnuFile = named(bar->addMenu(QStringLiteral("File")), QStringLiteral("mnuFile"));
    mnuCopy = named(mnuFile->addAction(QStringLiteral("Copy File")), QStringLiteral("mnuCopy"));

    Label3 = named(new QLabel(this), QStringLiteral("Label3"));
    QFont bold = Label3->font();
    bold.setBold(true);
    Label3->setFont(bold);
    Frame1 = named(new QGroupBox(this), QStringLiteral("Frame1"));
    auto* lines = new QVBoxLayout(Frame1);
    for (size_t i = 0; i < Label2.size(); ++i) {
        Label2[i] = named(new QLabel(i == 5 ? QStringLiteral("...") : QStringLiteral("Label2"), Frame1),
                          QStringLiteral("Label2_%1").arg(i));
        lines->addWidget(Label2[i]);
    }
    Label1 = named(new QLabel(this), QStringLiteral("Label1"));

    Command3 = named(new QPushButton(QStringLiteral("Print Summary"), this), QStringLiteral("Command3"));
    Command2 = named(new QPushButton(QStringLiteral("E&xit"), this), QStringLiteral("Command2"));
    Command1 = named(new QPushButton(QStringLiteral("&Save File As"), this), QStringLiteral("Command1"));
    Command3->setDefault(true);
    Command2->setAutoDefault(false);
    Command1->setAutoDefault(false);
    Command1->hide();
    auto* buttons = buttonRow({Command3, Command2});
    buttons->insertWidget(0, Command1);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(bar);
    layout->addWidget(Label3);
    layout->addWidget(Frame1);
    layout->addWidget(Label1);
    layout->addLayout(buttons);
    setMinimumWidth(460);

    // The drive letter is read once, as the window opens; a failure leaves it empty and the copy then
    // fails with the missing-diskette message.
    try {
        m_drive = readDisketteDrive(m_session.mainDb());
    } catch (const Error&) {
        m_drive.clear();
    }
    Command1->setText(QStringLiteral("Copy File To ") + m_drive + QStringLiteral(":\\"));

    connect(Command3, &QPushButton::clicked, this, &pmLast::printSummary);
    connect(Command2, &QPushButton::clicked, this, &pmLast::accept);
    connect(mnuCopy, &QAction::triggered, this, &pmLast::copyFile);
}

void pmLast::showModal(Session& session, const ManufacturerSummary& summary, const ManufacturerFiles& files,
                       const QString& mediaRoot)
{
    pmLast dialog(session, files, mediaRoot);
    dialog.setSummary(summary);
    session.interaction().exec(dialog);
}

void pmLast::setSummary(const ManufacturerSummary& summary)
{
    Label3->setText(summary.title);
    for (size_t i = 0; i < Label2.size(); ++i) {
        Label2[i]->setText(summary.lines[i]);
        Label2[i]->setHidden(summary.lines[i].isEmpty());
    }
    Label1->setText(summary.freeLine);
}

ManufacturerSummary pmLast::summary() const
{
    ManufacturerSummary s;
    s.title = Label3->text();
    for (size_t i = 0; i < Label2.size(); ++i)
        s.lines[i] = Label2[i]->isHidden() ? QString() : Label2[i]->text();
    s.freeLine = Label1->text();
    return s;
}

void pmLast::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        Command3->click();
        return;
    }
    QDialog::keyPressEvent(e);
}

void pmLast::printSummary()
{
    printOrTell(m_session, textDocument(QStringLiteral("Manufacturer Report Summary"),
                                        manufacturerSummaryLines(summary(), QDateTime::currentDateTime())));
}

void pmLast::copyFile()
{
    Interaction& ui = m_session.interaction();
    const QString root = m_drive + QStringLiteral(":\\");
    if (ui.message(QStringLiteral("Copy file to ") + root + QStringLiteral(" ?"), QStringLiteral("File Copy"),
                   Buttons::YesNo) != Answer::Yes)
        return;
    try {
        copyManufacturerFiles(m_files, driveFolder(m_drive, m_mediaRoot));
    } catch (const Error& e) {
        if (e.number() == errDiskNotReady) {
            ui.message(QStringLiteral("Please put a diskette in drive ") + m_drive +
                           QStringLiteral(" and try again."),
                       QStringLiteral("No Diskette Found"), Buttons::Ok);
            return;
        }
        ui.message(QStringLiteral("An error occurred copying to the diskette."),
                   QStringLiteral("Error Copying File"), Buttons::Ok);
        accept();
        return;
    }
    ui.message(QStringLiteral("File copy complete."), QStringLiteral("File Transfer Complete."), Buttons::Ok);
    accept();
}

} // namespace kx::common
