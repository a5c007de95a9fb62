/*
 * Lets the user edit a posting date and a batch code and returns them as one checked answer. The
 * constructor fills the boxes from the input and the list from the batch definitions in the main
 * database; choosing from the list only writes into the batch box, which is what ok() reads. ask()
 * runs the dialog modally and returns the answer, which stays empty until ok() accepts the
 * entries.
 */
#include "receivables/ui/PostingDateSet.h"

#include "common/ui/dialog_support.h"
#include "platform/format.h"
#include "platform/interaction.h"
#include "platform/ui/trap_errors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::receivables
{

using common::named;

PostingDateSet::PostingDateSet(Session& session, const PostingDateInput& input, QWidget* parent)
    : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("PostingDateSet"));
    setWindowTitle(QStringLiteral("Set AR Posting Date "));
    auto* note =
        new QLabel(QStringLiteral("The date/batch entered here will be assigned to all new payments, "
                                  "adjustments, and returned checks entered during the current session."),
                   this);
    note->setWordWrap(true);
    Text1 = named(new QLineEdit(value::formatDate(input.postingDate, QStringLiteral("mm/dd/yyyy")), this),
                  "Text1");
    Text2 = named(new QLineEdit(input.batch, this), "Text2");
    Combo1 = named(new QComboBox(this), "Combo1");
    Check1 = named(new QCheckBox(QStringLiteral("Reset Batch Total"), this), "Check1");
    Command1 = named(new QPushButton(QStringLiteral("O&K"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("&Cancel"), this), "Command2");
    auto* form = new QFormLayout;
    form->addRow(note);
    form->addRow(QStringLiteral("Posting Date Setting:"), Text1);
    form->addRow(QStringLiteral("Batch Setting:"), Text2);
    form->addRow(Combo1);
    form->addRow(Check1);
    auto* top = new QVBoxLayout(this);
    top->addLayout(form);
    top->addLayout(common::buttonRow({Command1, Command2}));

    Combo1->addItem(QStringLiteral("Batch Select"));
    // If reading the definitions throws, the list keeps just its heading, while the date and batch
    // boxes are already filled and wired up below.
    trapErrors(session.interaction(), [&] {
        const QStringList definitions = batchDefinitions(session.mainDb());
        Combo1->addItems(definitions);
        Combo1->setCurrentIndex(batchEntryFor(definitions, input.batch));
    });
    // activated fires for a choice by the user, not for the setCurrentIndex() above, so
    // preselecting an entry does not overwrite the batch. Index 0 is the heading and is ignored;
    // an entry such as "B Evening" would put "B" in the box.
    connect(Combo1, &QComboBox::activated, this, [this](int index) {
        if (index > 0) Text2->setText(Combo1->itemText(index).left(1));
    });
    // An emptied batch box turns into "0" when the user leaves it or presses Enter.
    connect(Text2, &QLineEdit::editingFinished, this, [this] {
        if (Text2->text().isEmpty()) Text2->setText(QStringLiteral("0"));
    });
    connect(Command1, &QPushButton::clicked, this, &PostingDateSet::ok);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

// The dialog lives on the stack, so its answer is copied out before it is destroyed.
std::optional<PostingDateAnswer> PostingDateSet::ask(Session& session, const PostingDateInput& input,
                                                     QWidget* parent)
{
    PostingDateSet dialog(session, input, parent);
    session.interaction().exec(dialog);
    return dialog.answer;
}

// Overwrites the answer on each attempt. A refused entry leaves it empty and the dialog open for
// correction; accept() is reached only with an answer set.
void PostingDateSet::ok()
{
    answer = postingDateAnswer(Text1->text(), Text2->text(), Check1->isChecked());
    if (!answer) {
        m_session.interaction().message(QStringLiteral("Invalid Date Entry"), QString(), Buttons::Ok);
        return;
    }
    accept();
}

} // namespace kx::receivables
