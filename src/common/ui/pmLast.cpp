#include "common/ui/pmLast.h"

#include "session/session.h"
#include "common/ui/dialog_support.h"
#include "platform/error.h"

#include <QAction>
#include <QComboBox>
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

pmLast::pmLast(Session& session, ManufacturerFiles files, std::vector<CopyTarget> targets, QWidget* parent)
    : QDialog(parent), m_session(session), m_files(std::move(files)), m_targets(std::move(targets))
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
    Drive1 = named(new QComboBox(this), QStringLiteral("Drive1"));
    for (const CopyTarget& t : m_targets)
        Drive1->addItem(t.name, t.path);
    auto* copyRow = new QHBoxLayout;
    copyRow->addWidget(new QLabel(QStringLiteral("Copy To:"), this));
    copyRow->addWidget(Drive1, 1);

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
    layout->addLayout(copyRow);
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
    // A run that wrote no file has nothing to copy.
    const bool hasFile = !m_files.fileName.isEmpty();
    mnuCopy->setEnabled(hasFile && !m_targets.empty());
    Drive1->setEnabled(hasFile);
}

void pmLast::showModal(Session& session, const ManufacturerSummary& summary, const ManufacturerFiles& files,
                       std::optional<std::vector<CopyTarget>> targets)
{
    pmLast dialog(session, files,
                  targets ? std::move(*targets) : copyTargets(session.settings.dataFolder));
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
    const int index = Drive1->currentIndex();
    if (m_files.fileName.isEmpty() || index < 0 || index >= static_cast<int>(m_targets.size())) return;
    const CopyTarget& target = m_targets[static_cast<std::size_t>(index)];
    Interaction& ui = m_session.interaction();
    if (ui.message(QStringLiteral("Copy file to ") + target.name + QStringLiteral(" ?"), QStringLiteral("File Copy"),
                   Buttons::YesNo) != Answer::Yes)
        return;
    if (!targetReady(target, m_session.settings.dataFolder)) {
        ui.message(QStringLiteral("Please put a diskette in drive ") + target.name + QStringLiteral(" and try again."),
                   QStringLiteral("No Diskette Found"), Buttons::Ok);
        return;
    }
    try {
        copyManufacturerFiles(m_files, target.path, m_session.settings.dataFolder);
    } catch (const Error&) {
        ui.message(QStringLiteral("An error occurred copying to the diskette."),
                   QStringLiteral("Error Copying File"), Buttons::Ok);
        accept();
        return;
    }
    ui.message(QStringLiteral("File copy complete."), QStringLiteral("File Transfer Complete."), Buttons::Ok);
    accept();
}

} // namespace kx::common
