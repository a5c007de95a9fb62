#include "admin/ui/frmCounters.h"

#include "admin/counter_editor.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::admin {

frmCounters::frmCounters(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("frmCounters"));
    setWindowTitle(QStringLiteral("Increments / Counters"));
    auto* layout = new QVBoxLayout(this);
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* grid = new QGridLayout(Frame1);
    for (int i = 0; i < 5; ++i) {
        auto* label = new QLabel(counterLines()[i].label, Frame1);
        Text1[i] = new QLineEdit(Frame1);
        Text1[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
        Text1[i]->setMaxLength(7);
        Text1[i]->setAlignment(Qt::AlignRight);
        Text1[i]->setFixedWidth(90);
        label->setBuddy(Text1[i]);
        grid->addWidget(label, i, 0);
        grid->addWidget(Text1[i], i, 1);
    }
    layout->addWidget(Frame1);
    auto* buttons = new QHBoxLayout;
    Command1 = new QPushButton(QStringLiteral("Set Values"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("Exit"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    layout->addLayout(buttons);

    getValues(m_session.settings.dataFolder, m_session.interaction(), m_boxes);
    for (int i = 0; i < 5; ++i) Text1[i]->setText(m_boxes.text[i]);

    connect(Command1, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < 5; ++i) m_boxes.text[i] = Text1[i]->text();
        setValues(m_session.settings.dataFolder, m_session.interaction(), m_boxes);
        for (int i = 0; i < 5; ++i) Text1[i]->setText(m_boxes.text[i]);
    });
    connect(Command2, &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace kx::admin
