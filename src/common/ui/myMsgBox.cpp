#include "common/ui/myMsgBox.h"

#include "common/ui/dialog_support.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::common
{

myMsgBox::myMsgBox(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("myMsgBox"));
    setWindowTitle(QStringLiteral("myMsgBox"));
    Label1 = named(new QLabel(QStringLiteral("Return to Stock ?"), this), QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    QFont big = Label1->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    Label1->setFont(big);
    Command1 = named(new QPushButton(QStringLiteral("&Yes"), this), QStringLiteral("Command1"));
    Command2 = named(new QPushButton(QStringLiteral("&No"), this), QStringLiteral("Command2"));
    Command1->setDefault(true);
    Command2->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(buttonRow({Command1, Command2}));

    connect(Command1, &QPushButton::clicked, this, &myMsgBox::accept);
    connect(Command2, &QPushButton::clicked, this, &myMsgBox::reject);
    // Y and N answer whichever control has the focus.
    for (QWidget* w : {static_cast<QWidget*>(Command1), static_cast<QWidget*>(Command2)})
        w->installEventFilter(this);
    installEventFilter(this);
}

kx::Answer myMsgBox::ask(Interaction& ui, const QString& caption, const QString& question)
{
    myMsgBox box;
    box.setWindowTitle(caption);
    box.Label1->setText(question);
    ui.exec(box);
    return box.answer();
}

void myMsgBox::reject()
{
    m_answer = kx::Answer::No;
    QDialog::reject();
}

bool myMsgBox::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate) QApplication::beep();
    return QDialog::event(e);
}

bool myMsgBox::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(e);
        if (!key->isAutoRepeat() && key->key() == Qt::Key_Y) {
            accept();
            return true;
        }
        if (!key->isAutoRepeat() && key->key() == Qt::Key_N) {
            reject();
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

} // namespace kx::common
