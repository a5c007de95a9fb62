/*
 * Fills a list with salespeople and keeps each one's number in its item's user data, so the answer
 * does not depend on the text shown. Accepting and rejecting both run through done(), which
 * records the highlighted number before the dialog closes.
 */
#include "customers/ui/SalesSel.h"

#include "platform/ui/named.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QVBoxLayout>

namespace kx::customers
{

SalesSel::SalesSel(const std::vector<Salesperson>& people, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SalesSel"));
    setWindowTitle(QStringLiteral("Salesperson Selection"));
    auto* layout = new QVBoxLayout(this);
    DBList1 = named(new QListWidget(this), "DBList1");
    layout->addWidget(DBList1);
    resize(300, 380);
    for (const SalespersonEntry& e : pickerEntries(people)) {
        auto* item = new QListWidgetItem(e.text, DBList1);
        item->setData(Qt::UserRole, e.number);
    }
    connect(DBList1, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

void SalesSel::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        accept();
    else
        QDialog::keyPressEvent(e);
}

void SalesSel::done(int result)
{
    const QListWidgetItem* item = DBList1->currentItem();
    // With no current item, as in an empty list, the answer is empty, and it replaces any answer
    // from an earlier close.
    m_chosen = item ? std::optional<int>(item->data(Qt::UserRole).toInt()) : std::nullopt;
    QDialog::done(result);
}

} // namespace kx::customers
