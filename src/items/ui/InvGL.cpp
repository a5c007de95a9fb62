/*
 * Edits one item's GL account row and its special code in a dialog. refresh() reads the row and
 * m_hasRow records whether there is one, which decides the enabled buttons and whether saving
 * writes anything. Adding, saving and deleting each end in refresh(), so the boxes then show what
 * is stored. The special code is not written here: done() hands it back in the result.
 */
#include "items/ui/InvGL.h"

#include "common/ui/window_registry.h"
#include "platform/files.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::items
{

InvGL::InvGL(Session& session, Input input, const common::WindowRegistry* registry, QWidget* parent)
    : QDialog(parent), m_session(session), m_input(std::move(input)), m_registry(registry)
{
    setObjectName(QStringLiteral("InvGL"));
    setWindowTitle(QStringLiteral("Special GL Account(s) for: ") + QString::number(m_input.itemNum) +
                   QLatin1Char(' ') + m_input.ItemDesc + QLatin1Char(' ') + m_input.ItemSize);
    auto* layout = new QVBoxLayout(this);
    Frame1 = named(new QGroupBox(this), "Frame1");
    auto* grid = new QGridLayout(Frame1);
    grid->addWidget(new QLabel(QStringLiteral("Non Merchandise Code::"), Frame1), 0, 0);
    cboSpecial = named(new QComboBox(Frame1), "cboSpecial");
    // specialCodePosition and specialCodeOfPosition translate between a code and its index in this
    // list, so the entries must keep the order they come in.
    cboSpecial->addItems(specialCodeEntries());
    grid->addWidget(cboSpecial, 0, 1, 1, 2);
    const char* captions[] = {"SALES:", "INVENTORY:", "COGS:", "PURCHASES:"};
    for (int i = 0; i < 4; ++i) {
        grid->addWidget(new QLabel(QString::fromLatin1(captions[i]), Frame1), i + 1, 0);
        txtAccount[i] = named(new QLineEdit(Frame1), QStringLiteral("txtAccount%1").arg(i));
        // QLineEdit applies the limit to text set by code too, so a longer name is cut at 100
        // characters.
        txtAccount[i]->setMaxLength(100);
        grid->addWidget(txtAccount[i], i + 1, 1);
        cmdSet[i] = named(new QPushButton(QStringLiteral("SET"), Frame1), QStringLiteral("cmdSet%1").arg(i));
        // Push buttons in a QDialog are auto-default, so without this Enter in an account box
        // could press one of them.
        cmdSet[i]->setAutoDefault(false);
        grid->addWidget(cmdSet[i], i + 1, 2);
        // The index is captured by value, so each SET button keeps its own box number after the
        // loop ends.
        connect(cmdSet[i], &QPushButton::clicked, this, [this, i] { GL_Selection(i); });
    }
    layout->addWidget(Frame1);
    cmdAdd = named(new QPushButton(QStringLiteral("&Add New GL Info"), this), "cmdAdd");
    cmdSave = named(new QPushButton(QStringLiteral("Save / Refresh"), this), "cmdSave");
    cmdDelete = named(new QPushButton(QStringLiteral("&Delete GL Info"), this), "cmdDelete");
    cmdExit = named(new QPushButton(QStringLiteral("Exit"), this), "cmdExit");
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdAdd, cmdSave, cmdDelete, cmdExit}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    connect(cmdAdd, &QPushButton::clicked, this, &InvGL::add);
    connect(cmdSave, &QPushButton::clicked, this, &InvGL::save);
    connect(cmdDelete, &QPushButton::clicked, this, &InvGL::remove);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::accept);
    cboSpecial->setCurrentIndex(specialCodePosition(m_input.specialCode));
    trapErrors(session.interaction(), [this] { refresh(); });
}

ItemGlAccounts InvGL::boxes() const
{
    // The order must match the names array in refresh(), or accounts would change places on the
    // next save.
    return {txtAccount[0]->text(), txtAccount[1]->text(), txtAccount[2]->text(), txtAccount[3]->text()};
}

void InvGL::refresh()
{
    const auto accounts = itemGlAccounts(m_session.mainDb(), m_input.itemNum);
    m_hasRow = accounts.has_value();
    // Without a row the empty accounts clear all four boxes, so a deleted definition does not stay
    // on the screen.
    const ItemGlAccounts shown = accounts.value_or(ItemGlAccounts{});
    const QString names[] = {shown.sales, shown.inventory, shown.cogs, shown.purchases};
    for (int i = 0; i < 4; ++i)
        txtAccount[i]->setText(names[i]);
    Frame1->setEnabled(m_hasRow);
    cmdAdd->setEnabled(!m_hasRow);
    cmdDelete->setEnabled(m_hasRow);
}

void InvGL::add()
{
    trapErrors(m_session.interaction(), [this] {
        // After a refresh without a row the boxes are blank and disabled, so the new row starts
        // with blank accounts and refresh() then opens the frame for typing.
        addItemGlAccounts(m_session.mainDb(), m_input.itemNum, boxes());
        refresh();
    });
}

void InvGL::save()
{
    trapErrors(m_session.interaction(), [this] {
        if (m_hasRow) saveItemGlAccounts(m_session.mainDb(), m_input.itemNum, boxes());
        refresh();
    });
}

void InvGL::remove()
{
    Interaction& ui = m_session.interaction();
    if (ui.message(QStringLiteral("Are you sure that you want to delete this GL Account Definition ?"),
                   QStringLiteral("Confirm Delete"), Buttons::YesNo, Icon::Question,
                   Answer::No) != Answer::Yes)
        return;
    trapErrors(ui, [this] {
        deleteItemGlAccounts(m_session.mainDb(), m_input.itemNum);
        refresh();
    });
}

void InvGL::GL_Selection(int box)
{
    if (!files::fileExists(m_session.settings.dataFolder, QStringLiteral("gl_list.txt"))) {
        m_session.interaction().message(
            QStringLiteral("Please load (or reload) GL Account List From Quick Books"),
            QStringLiteral("Account Assign"));
        return;
    }
    // A dialog opened without a registry gets an empty picker, and the SET button then does
    // nothing.
    const auto picker =
        m_registry ? m_registry->dialog<GlSelectInput, QString>(QStringLiteral("GL_Select")) : nullptr;
    if (!picker) return;
    std::optional<QString> chosen;
    trapErrors(m_session.interaction(),
               [&] { chosen = picker(this, m_session, GlSelectInput{QStringLiteral("INV")}); });
    // A cancelled or empty choice keeps the box as it was. A chosen name only goes into the box;
    // save() or done() stores it.
    if (chosen && !chosen->isEmpty()) txtAccount[box]->setText(*chosen);
}

// Exit, Escape and the window's close button all come through here, so the accounts are written in
// each case. The special code is returned only on Accepted, which Exit gives; after Escape the
// opener's box stays as it is.
void InvGL::done(int result)
{
    // A pending edit is kept with the row as the window closes.
    if (m_hasRow)
        trapErrors(m_session.interaction(),
                   [this] { saveItemGlAccounts(m_session.mainDb(), m_input.itemNum, boxes()); });
    if (result == Accepted) m_result.specialCode = specialCodeOfPosition(cboSpecial->currentIndex());
    QDialog::done(result);
}

} // namespace kx::items
