/*
 * Edits a set of field criteria, each a check box with a text value. The widgets themselves hold
 * the state: show writes a FieldCriteria into them and criteria reads it back, so reset and ok
 * both work through these two.
 */
#include "items/ui/frmFieldSet.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::items
{

frmFieldSet::frmFieldSet(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("frmFieldSet"));
    setWindowTitle(QStringLiteral("Field Duplication Criteria"));
    auto* outer = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    // The index i ties together a criterion's caption, its check box, its text box and its place
    // in FieldCriteria.
    for (int i = 0; i < fieldCriteriaCount; ++i) {
        Check1[i] = new QCheckBox(fieldCriterionCaption(i), this);
        Check1[i]->setObjectName(QStringLiteral("Check1_%1").arg(i));
        Text1[i] = new QLineEdit(this);
        Text1[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
        grid->addWidget(Check1[i], i, 0);
        grid->addWidget(Text1[i], i, 1);
    }
    outer->addLayout(grid);
    Command1 = new QPushButton(QStringLiteral("O&K"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command3 = new QPushButton(QStringLiteral("&Reset"), this);
    Command3->setObjectName(QStringLiteral("Command3"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command1);
    buttons->addWidget(Command3);
    outer->addLayout(buttons);
    connect(Command1, &QPushButton::clicked, this, &frmFieldSet::ok);
    connect(Command3, &QPushButton::clicked, this, &frmFieldSet::reset);
    // Comes last because it writes to every box created above.
    reset();
}

FieldCriteria frmFieldSet::criteria() const
{
    FieldCriteria out;
    for (int i = 0; i < fieldCriteriaCount; ++i)
        out[i] = {Check1[i]->isChecked(), Text1[i]->text()};
    return out;
}

void frmFieldSet::show(const FieldCriteria& criteria)
{
    for (int i = 0; i < fieldCriteriaCount; ++i) {
        Check1[i]->setChecked(criteria[i].checked);
        Text1[i]->setText(criteria[i].value);
    }
}

void frmFieldSet::reset()
{
    show(resetFieldCriteria());
}

void frmFieldSet::ok()
{
    FieldCriteria c = criteria();
    // The validator gets a copy it can change. Whatever it leaves in c is written back before the
    // dialog closes, so a later call to criteria() returns the validated values and not the typed
    // ones.
    validateFieldCriteria(c, m_session.interaction());
    show(c);
    accept();
}

} // namespace kx::items
