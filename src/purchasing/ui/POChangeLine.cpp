/*
 * Edits one purchase order line in ten text boxes and saves it once checkLineChange accepts the
 * entries. One numbering, 0 to 9, ties the captions, the starting values, Text1, boxes() and the
 * box a refusal names, so a change to it must be made in all of them. change() shows the dialog
 * and reports what okClicked() left in m_saved.
 */
#include "purchasing/ui/POChangeLine.h"

#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace kx::purchasing
{

POChangeLine::POChangeLine(Session& session, const Input& input, QWidget* parent)
    : QDialog(parent), m_session(session), m_input(input)
{
    setObjectName(QStringLiteral("POChangeLine"));
    setWindowTitle(QStringLiteral("Purchase Order Entry:  Change Line"));
    static const char* const captions[] = {
        "Item Number",       "Size",   "Description",    "Price:",       "Cost:",
        "Quantity Ordered:", "Rec'd:", "Rec'd Damaged:", "Rec'd Short:", "Message:"};
    const QString values[] = {input.item,         input.size,          input.description,
                              input.price,        input.boxes.cost,    input.boxes.ordered,
                              input.boxes.recd,   input.boxes.damaged, input.boxes.shortQty,
                              input.boxes.message};
    Label1_3 =
        named(new QLabel(QStringLiteral("Line Number:  ") + QString::number(input.line), this), "Label1_3");
    auto* grid = new QGridLayout;
    for (int i = 0; i < 10; ++i) {
        auto* box = new QLineEdit(values[i], this);
        box->setObjectName(QStringLiteral("Text1_%1").arg(i));
        Text1[std::size_t(i)] = box;
        grid->addWidget(new QLabel(QString::fromLatin1(captions[i]), this), i, 0);
        grid->addWidget(box, i, 1);
        // The filter selects the text on entry and rounds it on leaving; the message in box 9 is
        // free text and must stay out of it.
        if (i >= 3 && i <= 7) box->installEventFilter(this);
    }
    // With receiveStat 0 the ordered quantity (box 5) is open and boxes 6 to 8 are closed; any
    // other value reverses this. Cost (4) and message (9) are open in both cases.
    const bool receiving = input.receiveStat != 0;
    for (int i = 0; i <= 3; ++i)
        Text1[std::size_t(i)]->setEnabled(false);
    Text1[5]->setEnabled(!receiving);
    for (int i = 6; i <= 8; ++i)
        Text1[std::size_t(i)]->setEnabled(receiving);
    Command1 = named(new QPushButton(QStringLiteral("O&K"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("&Cancel"), this), "Command2");
    Command1->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1_3);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    connect(Command1, &QPushButton::clicked, this,
            [this] { trapErrors(m_session.interaction(), [this] { okClicked(); }); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

bool POChangeLine::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    // The selection waits for the event loop, because the mouse press that gave the focus would
    // otherwise clear it again.
    if (box && event->type() == QEvent::FocusIn) QTimer::singleShot(0, box, &QLineEdit::selectAll);
    if (box && event->type() == QEvent::FocusOut) box->setText(roundedBoxText(box->text()));
    return QDialog::eventFilter(watched, event);
}

LineChangeBoxes POChangeLine::boxes() const
{
    // The result is filled by position, so boxes 4 to 9 must follow the field order of
    // LineChangeBoxes.
    return {Text1[4]->text(), Text1[5]->text(), Text1[6]->text(),
            Text1[7]->text(), Text1[8]->text(), Text1[9]->text()};
}

void POChangeLine::okClicked()
{
    const LineChangeBoxes b = boxes();
    // A refusal keeps the dialog open, with the focus on the box it names.
    if (const auto refused = checkLineChange(b)) {
        m_session.interaction().message(refused->text, QStringLiteral("Invalid Entry"));
        Text1[std::size_t(refused->box)]->setFocus();
        return;
    }
    // The dialog closes whatever saveLineChange returns; the caller learns the result through
    // m_saved.
    m_saved = saveLineChange(m_session.interaction(), m_session.mainDb(), m_input.po, m_input.line,
                             m_input.receiveStat, b);
    accept();
}

bool POChangeLine::change()
{
    // Cleared first, so a cancelled run does not report an earlier save.
    m_saved = false;
    m_session.interaction().exec(*this);
    return m_saved;
}

} // namespace kx::purchasing
