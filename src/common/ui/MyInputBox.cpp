/*
 * Runs a modal prompt for a line number. The static ask fills a fresh dialog, runs it through
 * Interaction and returns answer(). A number is stored just before the dialog accepts and cleared
 * when it is rejected, so m_lineRef holds a value after O&K with a valid entry and is empty
 * otherwise.
 */
#include "common/ui/MyInputBox.h"

#include "common/ui/dialog_support.h"
#include "platform/interaction.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kx::common
{

MyInputBox::MyInputBox(Interaction& ui, QWidget* parent) : QDialog(parent), m_ui(ui)
{
    setObjectName(QStringLiteral("MyInputBox"));
    Label1 = named(new QLabel(QStringLiteral("Line Number To Change:"), this), QStringLiteral("Label1"));
    Text1 = named(new QLineEdit(this), QStringLiteral("Text1"));
    Command1 = named(new QPushButton(QStringLiteral("O&K"), this), QStringLiteral("Command1"));
    Command2 = named(new QPushButton(QStringLiteral("&Cancel"), this), QStringLiteral("Command2"));
    Command1->setDefault(true);
    // Without this, Enter would press Cancel while that button has the focus; now it goes to the
    // default button.
    Command2->setAutoDefault(false);

    auto* grid = new QGridLayout(this);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Text1, 0, 1);
    grid->addWidget(Command1, 1, 0);
    grid->addWidget(Command2, 1, 1);

    connect(Command1, &QPushButton::clicked, this, &MyInputBox::okClicked);
    connect(Command2, &QPushButton::clicked, this, &MyInputBox::reject);
}

MyInputBox::Result MyInputBox::ask(Interaction& ui, const QString& caption, const QString& prompt,
                                   const QString& fromWhere)
{
    MyInputBox box(ui);
    // Needed before answer() is called, which derives the opener from this text.
    box.fromWhere = fromWhere;
    box.setWindowTitle(caption);
    box.Label1->setText(prompt);
    ui.exec(box);
    return box.answer();
}

void MyInputBox::okClicked()
{
    if (const auto line = lineNumberFromEntry(Text1->text())) {
        m_lineRef = line;
        accept();
        return;
    }
    m_ui.message(QStringLiteral("Please enter a valid line number"), QStringLiteral("Invalid Entry"),
                 Buttons::Ok);
    // The dialog stays open with an empty box, so another number can be typed at once.
    Text1->clear();
    Text1->setFocus();
}

void MyInputBox::reject()
{
    m_lineRef.reset();
    QDialog::reject();
}

} // namespace kx::common
