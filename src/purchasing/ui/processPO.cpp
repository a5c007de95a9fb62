/*
 * Lets the user pick one import file by name from a folder listing. The constructor builds the
 * window, wires the buttons and then loads the list, disabling OK if there is nothing to choose.
 * OK stores the name in m_chosen and closes, and choose hands that value to the caller, so an
 * empty optional means no file was picked.
 */
#include "purchasing/ui/processPO.h"

#include "common/ui/dialog_support.h"
#include "platform/error.h"
#include "platform/interaction.h"
#include "purchasing/po_import.h"
#include "session/session.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::purchasing
{

processPO::processPO(Session& session, const QString& folder, std::int16_t poImportFormat, QWidget* parent)
    : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("processPO"));
    setWindowTitle(QStringLiteral("Create PO From Import File"));
    Label3 = named(new QLabel(QStringLiteral("Create PO from remote location: "), this), "Label3");
    Label1 = named(new QLabel(folder, this), "Label1");
    Frame1 = named(new QGroupBox(QStringLiteral("Select File to Process"), this), "Frame1");
    File1 = named(new QListWidget(Frame1), "File1");
    auto* frame = new QVBoxLayout(Frame1);
    frame->addWidget(File1);
    Command2 = named(new QPushButton(QStringLiteral("OK"), this), "Command2");
    Command1 = named(new QPushButton(QStringLiteral("Cancel"), this), "Command1");
    auto* layout = new QVBoxLayout(this);
    auto* where = new QHBoxLayout;
    where->addWidget(Label3);
    where->addWidget(Label1, 1);
    layout->addLayout(where);
    layout->addWidget(Frame1);
    layout->addLayout(common::buttonRow({Command2, Command1}));
    connect(Command2, &QPushButton::clicked, this, [this] {
        // With no current row the window stays open and m_chosen stays empty.
        if (!File1->currentItem()) {
            m_session.interaction().message(QStringLiteral("Please select a file"),
                                            QStringLiteral("PO Import"));
            return;
        }
        m_chosen = File1->currentItem()->text();
        accept();
    });
    // Both buttons are wired before the folder is read, because the failure path below returns
    // early and Cancel must still work then.
    connect(Command1, &QPushButton::clicked, this, &QDialog::reject);

    // This runs in the constructor, so its messages appear before the window does. After a failure
    // the window can still be shown, but only to be cancelled.
    try {
        File1->addItems(poImportFiles(folder, poImportFormat));
    } catch (const Error& e) {
        m_session.interaction().message(e.description(), QStringLiteral("Process PO File"));
        Command2->setEnabled(false);
        return;
    }
    if (File1->count() == 0) {
        m_session.interaction().message(QStringLiteral("No Files To Process"), QStringLiteral("PO Import"));
        Command2->setEnabled(false);
    } else {
        // Preselects the first file, so OK works without a click in the list.
        File1->setCurrentRow(0);
    }
}

std::optional<QString> processPO::choose(Session& session, QWidget* parent)
{
    processPO dialog(session, session.settings.poImportPath, session.settings.poImportFormat, parent);
    session.interaction().exec(dialog);
    // chosen gives a reference into the local dialog; returning by value copies it before the
    // dialog is destroyed.
    return dialog.chosen();
}

} // namespace kx::purchasing
