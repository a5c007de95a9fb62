/*
 * Lets the user add, edit and delete the extended message kept for one item. Adding, saving and
 * deleting each change the database and then call refresh(), which reads the row again and sets
 * m_hasRow. That flag decides which buttons work and whether text is written. Closing passes
 * through done(), which stores the text once more.
 */
#include "items/ui/InvMessageX.h"

#include "items/item_side_records.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::items
{

InvMessageX::InvMessageX(Session& session, Input input, QWidget* parent)
    : QDialog(parent), m_session(session), m_input(std::move(input))
{
    setObjectName(QStringLiteral("InvMessageX"));
    setWindowTitle(QStringLiteral("Extended Item Message for: ") + QStringLiteral("  ") +
                   QString::number(m_input.itemNum) + QStringLiteral("  ") + m_input.ItemDesc);
    auto* layout = new QVBoxLayout(this);
    Frame1 = named(new QGroupBox(QStringLiteral("Message"), this), "Frame1");
    auto* f = new QVBoxLayout(Frame1);
    Text1 = named(new QLineEdit(Frame1), "Text1");
    // The limit also applies to setText(), so refresh() shows at most 100 characters.
    Text1->setMaxLength(100);
    f->addWidget(Text1);
    layout->addWidget(Frame1);
    cmdAdd = named(new QPushButton(QStringLiteral("&Add Message"), this), "cmdAdd");
    cmdDelete = named(new QPushButton(QStringLiteral("&Delete Message"), this), "cmdDelete");
    cmdSave = named(new QPushButton(QStringLiteral("Save / Refresh"), this), "cmdSave");
    cmdExit = named(new QPushButton(QStringLiteral("Exit"), this), "cmdExit");
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdAdd, cmdDelete, cmdSave, cmdExit}) {
        // Without this, Enter in the text box could press one of these buttons.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    connect(cmdAdd, &QPushButton::clicked, this, &InvMessageX::add);
    connect(cmdDelete, &QPushButton::clicked, this, &InvMessageX::remove);
    connect(cmdSave, &QPushButton::clicked, this, &InvMessageX::save);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::accept);
    // If this first read fails, m_hasRow stays false and closing the window writes nothing.
    trapErrors(session.interaction(), [this] { refresh(); });
}

void InvMessageX::refresh()
{
    const auto message = itemMessage(m_session.mainDb(), m_input.itemNum);
    // A row with an empty text still counts as a row, so it can be edited and deleted.
    m_hasRow = message.has_value();
    Text1->setText(message.value_or(QString()));
    cmdAdd->setEnabled(!m_hasRow);
    cmdDelete->setEnabled(m_hasRow);
    cmdSave->setEnabled(m_hasRow);
    Frame1->setEnabled(m_hasRow);
    if (m_hasRow) Text1->setFocus();
}

void InvMessageX::add()
{
    trapErrors(m_session.interaction(), [this] {
        // The row is added without a text. The refresh then enables the box and puts the cursor in
        // it for typing.
        addItemMessage(m_session.mainDb(), m_input.itemNum);
        refresh();
    });
}

void InvMessageX::save()
{
    trapErrors(m_session.interaction(), [this] {
        if (m_hasRow) saveItemMessage(m_session.mainDb(), m_input.itemNum, Text1->text());
        refresh();
    });
}

void InvMessageX::remove()
{
    Interaction& ui = m_session.interaction();
    if (ui.message(QStringLiteral("Are you sure that you want to delete this item message?"),
                   QStringLiteral("Confirm Delete"), Buttons::YesNo, Icon::Question) != Answer::Yes)
        return;
    trapErrors(ui, [this] {
        deleteItemMessage(m_session.mainDb(), m_input.itemNum);
        // This also clears m_hasRow, which keeps done() from saving the deleted message again.
        refresh();
    });
}

// Exit, Escape and the close box all end here, so leaving by Escape saves too.
void InvMessageX::done(int result)
{
    // A pending edit is kept with the row as the window closes.
    if (m_hasRow)
        trapErrors(m_session.interaction(),
                   [this] { saveItemMessage(m_session.mainDb(), m_input.itemNum, Text1->text()); });
    QDialog::done(result);
}

} // namespace kx::items
