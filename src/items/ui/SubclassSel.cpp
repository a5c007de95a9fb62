/*
 * Collects an item subclass and a set of ticked customer subclass levels, which subclassChoice
 * reads straight from the widgets each time it is called.
 */
#include "items/ui/SubclassSel.h"

#include "items/code_pickers.h"
#include "platform/ui/named.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::items
{

SubclassSel::SubclassSel(Session& session, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SubclassSel"));
    setWindowTitle(QStringLiteral("Subclass Selection"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Item Subclass:"), this));
    Combo1 = named(new QComboBox(this), "Combo1");
    Combo1->addItems(subclassChoices(session.mainDb()));
    layout->addWidget(Combo1);
    auto* frame = named(new QGroupBox(QStringLiteral("Customer Subclass Selection"), this), "Frame1");
    auto* levels = new QVBoxLayout(frame);
    // Levels count from 0 to 9, and the box at position i is the one subclassChoice reports in
    // classes[i].
    for (int i = 0; i < 10; ++i) {
        Check1[static_cast<std::size_t>(i)] =
            named(new QCheckBox(QStringLiteral("Subclass Level %1:").arg(i), frame),
                  QStringLiteral("Check1_%1").arg(i));
        levels->addWidget(Check1[static_cast<std::size_t>(i)]);
    }
    layout->addWidget(frame);
    Command1 = named(new QPushButton(QStringLiteral("&OK"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("&Reset"), this), "Command2");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    layout->addLayout(buttons);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Command2, &QPushButton::clicked, this, &SubclassSel::resetMe);
    // Gives the starting state too: all levels ticked and the first subclass chosen. It needs the
    // boxes and the list made above.
    resetMe();
}

void SubclassSel::resetMe()
{
    for (QCheckBox* c : Check1)
        c->setChecked(true);
    // On an empty list the index stays -1, which subclassChoice also takes as all subclasses.
    Combo1->setCurrentIndex(0);
}

common::SubclassChoice SubclassSel::subclassChoice() const
{
    common::SubclassChoice c;
    // The first entry stands for all, so index 0 or -1 gives true and index 3 gives false.
    c.allSubclasses = Combo1->currentIndex() <= 0;
    // Filled even when allSubclasses is true, so the flag must be read before this text.
    c.entry = Combo1->currentText();
    for (std::size_t i = 0; i < Check1.size(); ++i)
        c.classes[i] = Check1[i]->isChecked();
    return c;
}

} // namespace kx::items
