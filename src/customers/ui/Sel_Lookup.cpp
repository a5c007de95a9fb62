/*
 * Lists customers by name and answers with a customer number. run() builds the dialog, executes it
 * and reads selected() while the dialog still exists. Sel_Lookup2 reuses the same window under
 * another object name and drops the answer.
 */
#include "customers/ui/Sel_Lookup.h"

#include "customers/ui/customer_file_hold.h"
#include "platform/ui/named.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QVBoxLayout>

namespace kx::customers
{

std::optional<long> Sel_Lookup::run(Session& session, QWidget* parent)
{
    Sel_Lookup dialog(session, parent);
    session.interaction().exec(dialog);
    return dialog.selected();
}

Sel_Lookup::Sel_Lookup(Session& session, QWidget* parent)
    : Sel_Lookup(session, parent, QStringLiteral("Sel_Lookup"))
{
}

Sel_Lookup::Sel_Lookup(Session& session, QWidget* parent, const QString& name)
    : QDialog(parent), m_entries(allCustomerNames(session.mainDb()))
{
    setObjectName(name);
    setWindowTitle(QStringLiteral("Customer Lookup"));
    // It lists customers: a route's stops are not renumbered while it is open.
    holdCustomerFileWhileOpen(*this, session);
    auto* layout = new QVBoxLayout(this);
    DBList1 = named(new QListWidget(this), "DBList1");
    for (const NameEntry& e : m_entries)
        DBList1->addItem(e.name);
    // An empty list has no row 0, so the current row stays -1 and selected() answers nothing.
    DBList1->setCurrentRow(0);
    layout->addWidget(DBList1);
    resize(360, 420);
    connect(DBList1, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

std::optional<long> Sel_Lookup::selected() const
{
    const int row = DBList1->currentRow();
    if (row < 0 || row >= static_cast<int>(m_entries.size())) return std::nullopt;
    // DBList1 is filled in the order of m_entries, so the row is the index; sorting the list would
    // break this.
    return m_entries[static_cast<std::size_t>(row)].number;
}

void Sel_Lookup::keyPressEvent(QKeyEvent* event)
{
    // QDialog answers Enter by pressing a default button, and this window has none.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void Sel_Lookup2::run(Session& session, QWidget* parent)
{
    Sel_Lookup2 dialog(session, parent);
    session.interaction().exec(dialog);
}

Sel_Lookup2::Sel_Lookup2(Session& session, QWidget* parent)
    : Sel_Lookup(session, parent, QStringLiteral("Sel_Lookup2"))
{
}

} // namespace kx::customers
