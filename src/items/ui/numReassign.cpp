/*
 * Looks up an item by its number, then gives it a new number through ItemRenumbering, which the
 * window holds in m_run for its whole life. Work goes in two steps: refresh() finds the item,
 * keeps it in m_item and enables Reassign; reassign() checks the new number, asks for
 * confirmation, renumbers and writes the change log. resetAll() returns the window to the state
 * before the first step. Errors from the database work are caught and shown as messages, and
 * without m_run neither step does anything.
 */
#include "items/ui/numReassign.h"

#include "items/item_record.h"
#include "platform/interaction.h"
#include "platform/ui/label_progress.h"
#include "platform/ui/named.h"

#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::items
{

namespace
{
const QString kReassignTitle = QStringLiteral("Reassign Item Number");
} // namespace

numReassign::numReassign(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("numReassign"));
    setWindowTitle(QStringLiteral("Item Number Reassignment"));
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* boxes = new QGridLayout;
    Label1 = named(new QLabel(QStringLiteral("Item Number:"), this), "Label1");
    Label2 = named(new QLabel(QStringLiteral("New Item Number:"), this), "Label2");
    Text1 = named(new QLineEdit(this), "Text1");
    Text2 = named(new QLineEdit(this), "Text2");
    Text1->setMaxLength(6);
    Text2->setMaxLength(6);
    boxes->addWidget(Label1, 0, 0);
    boxes->addWidget(Text1, 0, 1);
    boxes->addWidget(Label2, 1, 0);
    boxes->addWidget(Text2, 1, 1);
    left->addLayout(boxes);
    Command2 = named(new QPushButton(QStringLiteral("Refresh"), this), "Command2");
    // Enter therefore looks the item up. The other buttons lose autoDefault below, because in a
    // QDialog a focused button with it would take over Enter.
    Command2->setDefault(true);
    left->addWidget(Command2);
    Frame3 = named(new QGroupBox(this), "Frame3");
    auto* f3 = new QVBoxLayout(Frame3);
    Label3 = named(new QLabel(QStringLiteral("Description"), Frame3), "Label3");
    Label4 = named(new QLabel(QStringLiteral("Size"), Frame3), "Label4");
    Label5 = named(new QLabel(QStringLiteral("Pack"), Frame3), "Label5");
    for (QLabel* l : {Label3, Label4, Label5})
        f3->addWidget(l);
    left->addWidget(Frame3);
    Command3 = named(new QPushButton(QStringLiteral("Reassign"), this), "Command3");
    left->addWidget(Command3);
    Frame4 = named(new QGroupBox(QStringLiteral("Status"), this), "Frame4");
    auto* f4 = new QVBoxLayout(Frame4);
    Label6 = named(new QLabel(Frame4), "Label6");
    f4->addWidget(Label6);
    left->addWidget(Frame4);
    Command4 = named(new QPushButton(QStringLiteral("Reset"), this), "Command4");
    Command1 = named(new QPushButton(QStringLiteral("Exit"), this), "Command1");
    left->addWidget(Command4);
    left->addWidget(Command1);
    for (QPushButton* b : {Command1, Command3, Command4})
        b->setAutoDefault(false);
    layout->addLayout(left);
    Frame1 = named(new QGroupBox(QStringLiteral("Item Tables"), this), "Frame1");
    auto* f1 = new QVBoxLayout(Frame1);
    List1 = named(new QListWidget(Frame1), "List1");
    f1->addWidget(List1);
    layout->addWidget(Frame1);

    connect(Command2, &QPushButton::clicked, this, &numReassign::refresh);
    connect(Command3, &QPushButton::clicked, this, &numReassign::reassign);
    connect(Command4, &QPushButton::clicked, this, &numReassign::resetAll);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);

    // Needs just the widgets, so it can run before the database is claimed and leaves the window
    // in order even if that fails.
    resetAll();
    try {
        m_run = std::make_unique<ItemRenumbering>(session);
        List1->addItems(m_run->itemTables());
    } catch (const Error& e) {
        // Also covers a failure in itemTables(), after the object was already created. The window
        // still opens, and the null m_run makes refresh() and reassign() return at once.
        m_run.reset();
        // Enough to block both steps, as Reassign is enabled by a successful refresh() and by
        // nothing else here.
        Command2->setEnabled(false);
        session.interaction().message(QStringLiteral("Exclusive Use of the database is required.\r\n\r\n") +
                                          QString::number(e.number()) + u' ' + e.description(),
                                      QString());
    }
}

// Exit merely closes the dialog; m_run lasts until the window object itself is destroyed.
numReassign::~numReassign() = default;

// Leaves m_item as it was; the disabled Reassign button keeps the old item out of use until the
// next successful lookup.
void numReassign::resetAll()
{
    Frame3->hide();
    Frame4->hide();
    Text1->clear();
    Text2->clear();
    Command3->setEnabled(false);
    Text1->setFocus();
}

void numReassign::invalidEntry(QLineEdit* box)
{
    m_session.interaction().message(QStringLiteral("Non Numeric Data"), QStringLiteral("Invalid Entry"));
    box->setFocus();
}

void numReassign::refresh()
{
    if (!m_run) return;
    const QString entry = Text1->text();
    const auto number = itemNumberFromText(entry);
    if (!number) {
        // A blank box is passed over in silence, so pressing Enter in an empty window brings up no
        // message.
        if (!entry.trimmed().isEmpty()) invalidEntry(Text1);
        return;
    }
    Interaction& ui = m_session.interaction();
    std::optional<RenumberedItem> found;
    try {
        found = m_run->findItem(*number);
    } catch (const Error& e) {
        ui.message(QString::number(e.number()) + QStringLiteral("  ") + e.description(),
                   QStringLiteral("Get Item"));
        return;
    }
    if (!found) {
        ui.message(QStringLiteral("Item Number Not Found"), QStringLiteral("Get Item"));
        Text1->setFocus();
        return;
    }
    // Stored for reassign(), which uses it in the question, the change log line and the closing
    // message.
    m_item = *found;
    Label3->setText(m_item.description);
    Label4->setText(m_item.size);
    Label5->setText(m_item.pack);
    Frame3->show();
    Command3->setEnabled(true);
    Text2->setFocus();
}

void numReassign::reassign()
{
    if (!m_run) return;
    const auto newNumber = itemNumberFromText(Text2->text());
    // Unlike in refresh(), a blank entry is refused with the message too. The new number is tested
    // first, so when both are unreadable the focus goes to the new one.
    if (!newNumber) return invalidEntry(Text2);
    const auto oldNumber = itemNumberFromText(Text1->text());
    if (!oldNumber) return invalidEntry(Text1);
    Interaction& ui = m_session.interaction();
    auto updateError = [&ui](const Error& e) {
        ui.message(QString::number(e.number()) + QStringLiteral("  ") + e.description(),
                   QStringLiteral("Update Error"));
    };
    try {
        // Tested before the question, so the user is never asked to confirm a number that is
        // already in use.
        if (m_run->numberTaken(*newNumber)) {
            ui.message(QStringLiteral("Item Number Already Assigned"), kReassignTitle);
            Text2->setFocus();
            return;
        }
    } catch (const Error& e) {
        return updateError(e);
    }
    // Kept as typed, so the question, the log line and the closing message show the same text.
    const QString oldEntry = Text1->text(), newEntry = Text2->text();
    if (ui.message(renumberQuestion(m_item, oldEntry, newEntry), kReassignTitle, Buttons::OkCancel,
                   Icon::None, Answer::Cancel) != Answer::Ok)
        return;
    Frame3->hide();
    // Label6 sits inside this frame, so it has to be visible before the progress is written there.
    Frame4->show();
    try {
        LabelProgress status(ui, *Label6);
        m_run->renumberItem(*oldNumber, *newNumber, status);
        // Reached only when renumberItem() returned without an Error, so a failed renumbering adds
        // no line to the log.
        appendChangeLog(m_session.settings.dataFolder,
                        changeLogLine(m_item, oldEntry, newEntry, QDate::currentDate(),
                                      m_session.settings.signedOnUserNumber));
    } catch (const Error& e) {
        // The entries and the status frame stay on screen, as resetAll() runs only after success.
        return updateError(e);
    }
    ui.message(renumberDoneText(m_item, oldEntry, newEntry), kReassignTitle);
    resetAll();
}

} // namespace kx::items
