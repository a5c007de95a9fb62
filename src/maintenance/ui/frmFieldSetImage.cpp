/*
 * Shows the pictures found in the picture folder and, on request, sets the items' image flags from
 * them. The constructor disables the OK button if the folder is missing and otherwise fills the
 * list through refreshFiles(). update() asks first, reads the list again and passes the work to
 * setImageFlags, whose callback shows the name being handled.
 */
#include "maintenance/ui/frmFieldSetImage.h"

#include "common/ui/dialog_support.h"
#include "maintenance/office_jobs.h"
#include "platform/error.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"
#include "session/session.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::maintenance
{

namespace
{
// One wording serves a missing folder and a table in use; only the number in the title tells them
// apart.
void tellNotReady(Interaction& ui, int number)
{
    ui.message(QStringLiteral("This requires exclusive use of the Item file.\rOperation cannot be performed at "
                              "present."),
               QStringLiteral("ERROR: %1").arg(number));
}
} // namespace

frmFieldSetImage::frmFieldSetImage(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("frmFieldSetImage"));
    setWindowTitle(QStringLiteral("Set Inventory 'Image Flag'"));
    auto* outer = new QVBoxLayout(this);
    const QString folder = pictureFolder(session);
    Label1 = named(new QLabel(imageFlagExplanation(folder), this), "Label1");
    Label1->setWordWrap(true);
    outer->addWidget(Label1);
    File1 = named(new QListWidget(this), "File1");
    outer->addWidget(File1);
    Label4 = named(new QLabel(this), "Label4");
    Label4->setMinimumWidth(300);
    outer->addWidget(Label4);
    Command1 = named(new QPushButton(QStringLiteral("O&K"), this), "Command1");
    Command3 = named(new QPushButton(QStringLiteral("Exit"), this), "Command3");
    outer->addLayout(common::buttonRow({Command1, Command3}));
    connect(Command1, &QPushButton::clicked, this, [this] { update(); });
    connect(Command3, &QPushButton::clicked, this, &QDialog::reject);
    resize(460, 380);
    // Without the folder the window still opens, but only Exit works. The message comes from the
    // constructor, so it appears before the window does.
    if (!QDir(folder).exists()) {
        Command1->setEnabled(false);
        tellNotReady(session.interaction(), err::PathNotFound);
        return;
    }
    refreshFiles();
}

void frmFieldSetImage::refreshFiles()
{
    File1->clear();
    File1->addItems(pictureFiles(pictureFolder(m_session), m_session.settings.dataFolder));
}

// Hides QWidget::update(): within this class an unqualified update() starts the flag job and does
// not schedule a repaint.
void frmFieldSetImage::update()
{
    Interaction& ui = m_session.interaction();
    if (ui.message(QStringLiteral("Set item 'Image Flag' based on existing .JPG files in 'IMG' folder\r\n\r\nOK to "
                                 "proceed ?"),
                   QStringLiteral("Image Flag Utility"), Buttons::YesNo) != Answer::Yes) {
        ui.message(QStringLiteral("Processing complete. Items updated =0"), QStringLiteral("Set Image Flag"));
        return;
    }
    // Files may have come or gone since the window opened, so the list is read anew before the
    // work starts.
    refreshFiles();
    trapErrors(
        ui,
        [this] {
            setImageFlags(m_session, [this](const QString& name) {
                Label4->setText(name);
                // The work runs inside the click handler, so an ordinary repaint would wait until
                // it is over.
                Label4->repaint();
            });
        },
        [&ui](const Error& e) {
            if (e.number() == err::ExclusiveImpossible || e.number() == err::FileInUse)
                tellNotReady(ui, e.number());
            else
                showErrorBox(ui, e);
        });
}

} // namespace kx::maintenance
