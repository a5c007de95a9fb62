/*
 * Shows the sales categories in a modal list and answers with the current one. The constructor
 * fills the list from m_choices and selected() reads the answer back through the same vector, so
 * the two must stay in step.
 */
#include "items/ui/CatSel.h"

#include "items/ui/code_list.h"
#include "platform/ui/named.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QVBoxLayout>

namespace kx::items
{

using namespace codelist;

std::optional<QVariant> CatSel::run(Session& session, QWidget* parent)
{
    CatSel dialog(session, parent);
    session.interaction().exec(dialog);
    // The exec code is not looked at, so Escape answers with the current row just as Enter does.
    return dialog.selected();
}

CatSel::CatSel(Session& session, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CatSel"));
    setWindowTitle(QStringLiteral("Category Selection"));
    m_choices = salesCategoryChoices(session.mainDb());
    auto* layout = new QVBoxLayout(this);
    DBList1 = named(new QListWidget(this), "DBList1");
    layout->addWidget(DBList1);
    fill(DBList1, m_choices);
    connect(DBList1, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

std::optional<QVariant> CatSel::selected() const
{
    return valueAt(DBList1, m_choices);
}

void CatSel::keyPressEvent(QKeyEvent* event)
{
    if (isEnter(event)) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace kx::items
