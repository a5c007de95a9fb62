/*
 * Modal choice of one account from the list kept in the data folder. The constructor fills the
 * list and wires OK and a double click to choose, which stores the text of the selected entry and
 * accepts the dialog; Cancel rejects it and leaves m_chosen as it was.
 */
#include "accounting/ui/GL_Select.h"

#include "accounting/qb_lists.h"
#include "common/ui/dialog_support.h"

#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::accounting
{

using common::named;

GL_Select::GL_Select(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("GL_Select"));
    setWindowTitle(QStringLiteral("Select Account"));
    Frame1 = named(new QGroupBox, "Frame1");
    List1 = named(new QListWidget, "List1");
    // A list that vanished since the opener looked for it reads as an empty one.
    List1->addItems(accountListEntries(session.settings.dataFolder));
    // The widgets are created without a parent; adding them to these layouts makes Frame1 or the
    // dialog their owner, which deletes them.
    auto* frame = new QVBoxLayout(Frame1);
    frame->addWidget(List1);
    Command1 = named(new QPushButton(QStringLiteral("OK")), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("Cancel")), "Command2");
    auto* top = new QVBoxLayout(this);
    top->addWidget(Frame1);
    top->addLayout(common::buttonRow({Command1, Command2}));
    resize(420, 360);

    connect(Command1, &QPushButton::clicked, this, &GL_Select::choose);
    connect(List1, &QListWidget::itemDoubleClicked, this, &GL_Select::choose);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

void GL_Select::choose()
{
    const QListWidgetItem* item = List1->currentItem();
    // A list can have a current item that is not selected, so both are checked. The dialog stays
    // open after the message.
    if (!item || !item->isSelected()) {
        m_session.interaction().message(QStringLiteral("Please select an account"),
                                        QStringLiteral("Account Selection"));
        return;
    }
    m_chosen = item->text();
    accept();
}

} // namespace kx::accounting
