/*
 * Lets the user pick one vendor from a list that is filled once, at construction, and hands back
 * its number. An entry carries the number as item data, so the answer never depends on parsing the
 * shown text. The static run reads the selection after the dialog has ended and ignores the
 * dialog's result code.
 */
#include "vendors/ui/VendSel.h"

#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QVBoxLayout>

namespace kx::vendors
{

std::optional<long> VendSel::run(Session& session, QWidget* parent)
{
    VendSel dialog(session, parent);
    session.interaction().exec(dialog);
    return dialog.selected();
}

VendSel::VendSel(Session& session, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("VendSel"));
    setWindowTitle(QStringLiteral("Vendor Selection"));
    auto* layout = new QVBoxLayout(this);
    DBList1 = named(new QListWidget(this), "DBList1");
    layout->addWidget(DBList1);
    trapErrors(session.interaction(), [&] {
        for (const VendorName& v : vendorsByName(session.mainDb())) {
            auto* entry = new QListWidgetItem(selectionText(v), DBList1);
            // QVariant has no constructor for long, so the number goes in as qlonglong and
            // selected() casts it back.
            entry->setData(Qt::UserRole, static_cast<qlonglong>(v.number));
        }
    });
    if (DBList1->count() > 0) DBList1->setCurrentRow(0);
    connect(DBList1, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

std::optional<long> VendSel::selected() const
{
    const QListWidgetItem* current = DBList1->currentItem();
    if (!current) return std::nullopt;
    return static_cast<long>(current->data(Qt::UserRole).toLongLong());
}

void VendSel::keyPressEvent(QKeyEvent* event)
{
    // QDialog answers Enter by clicking a default button; this dialog has no button, so it accepts
    // here itself.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace kx::vendors
