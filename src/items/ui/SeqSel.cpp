/*
 * Offers the sort numbers as a list and answers the chosen one, marked as the start or the end of
 * a range.
 */
#include "items/ui/SeqSel.h"

#include "items/ui/code_list.h"
#include "platform/ui/named.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kx::items
{

using namespace codelist;

std::optional<SeqSel::Result> SeqSel::run(Session& session, QWidget* parent)
{
    // The dialog lives until run returns, so selected can still read its widgets after exec.
    SeqSel dialog(session, parent);
    session.interaction().exec(dialog);
    return dialog.selected();
}

SeqSel::SeqSel(Session& session, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SeqSel"));
    setWindowTitle(QStringLiteral("Sequence Selection"));
    // Kept as a member because selected finds the value through the same list that filled the
    // rows; the two must stay in step.
    m_choices = sequenceChoices(session.mainDb());
    auto* layout = new QVBoxLayout(this);
    DBList1 = named(new QListWidget(this), "DBList1");
    Option1 = named(new QRadioButton(QStringLiteral("Set Starting Sort #"), this), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("Set Ending Sort #"), this), "Option2");
    Option1->setChecked(true);
    Command1 = named(new QPushButton(QStringLiteral("OK"), this), "Command1");
    layout->addWidget(DBList1);
    layout->addWidget(Option1);
    layout->addWidget(Option2);
    layout->addWidget(Command1);
    fill(DBList1, m_choices);
    connect(DBList1, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
}

// Empty when no value is found for the list. Otherwise the second button decides the end: 120 with
// "Set Ending Sort #" gives {120, true}.
std::optional<SeqSel::Result> SeqSel::selected() const
{
    const auto v = valueAt(DBList1, m_choices);
    if (!v) return std::nullopt;
    return Result{*v, Option2->isChecked()};
}

// Enter accepts from the list as well as from the button; other keys go on to QDialog, which
// handles Escape.
void SeqSel::keyPressEvent(QKeyEvent* event)
{
    if (isEnter(event)) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace kx::items
