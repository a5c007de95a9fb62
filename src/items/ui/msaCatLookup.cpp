/*
 * Shows a list of codes and returns the code of the selected entry. The base class builds the
 * window and does the work in choose(), which refills the list, runs the dialog and returns what
 * ok() stored. The derived classes just supply the names, the list file and the vendor switch, and
 * their run() wraps one short-lived dialog.
 */
#include "items/ui/msaCatLookup.h"

#include "items/code_pickers.h"
#include "platform/ui/named.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::items
{

CodeFileLookup::CodeFileLookup(Session& session, const QString& name, const QString& caption,
                               const QString& fileName, bool vendorMode, QWidget* parent)
    : QDialog(parent), m_session(session), m_fileName(fileName), m_vendorMode(vendorMode)
{
    setObjectName(name);
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    List1 = named(new QListWidget(this), "List1");
    Command1 = named(new QPushButton(QStringLiteral("OK"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("Cancel"), this), "Command2");
    layout->addWidget(List1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    layout->addLayout(buttons);
    connect(Command1, &QPushButton::clicked, this, &CodeFileLookup::ok);
    connect(List1, &QListWidget::itemDoubleClicked, this, &CodeFileLookup::ok);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<QString> CodeFileLookup::choose()
{
    // Dropped first, so that cancelling a second showing cannot return the choice of the first.
    m_answer.reset();
    List1->clear();
    const QString& folder = m_session.settings.dataFolder;
    // In vendor mode m_fileName is not used; the entries come from vendorListEntries() instead.
    List1->addItems(m_vendorMode ? vendorListEntries(folder) : codeListEntries(folder, m_fileName));
    Command1->setEnabled(List1->count() > 0);
    m_session.interaction().exec(*this);
    return m_answer;
}

void CodeFileLookup::ok()
{
    // Qt keeps the current item and the selection apart, so a row can be current without being
    // selected. In that case OK still closes the dialog, with no answer.
    if (const QListWidgetItem* item = List1->currentItem(); item && item->isSelected())
        m_answer = codeOfEntry(item->text(), m_vendorMode);
    accept();
}

std::optional<QString> msaCatLookup::run(Session& session, QWidget* parent, const Input& input)
{
    msaCatLookup dialog(session, input, parent);
    return dialog.choose();
}

msaCatLookup::msaCatLookup(Session& session, const Input& input, QWidget* parent)
    : CodeFileLookup(session, QStringLiteral("msaCatLookup"),
                     input.caption.isEmpty() ? QStringLiteral("MSA Category Code Lookup") : input.caption,
                     msaListFile(input.fromWhere), input.fromWhere == QLatin1String("vendor"), parent)
{
}

std::optional<QString> nacsLookup::run(Session& session, QWidget* parent)
{
    nacsLookup dialog(session, parent);
    return dialog.choose();
}

nacsLookup::nacsLookup(Session& session, QWidget* parent)
    : CodeFileLookup(session, QStringLiteral("nacsLookup"), QStringLiteral("NACS ID Lookup"),
                     QStringLiteral("nacs.txt"), false, parent)
{
}

} // namespace kx::items
