// The item screen's record commands of its Edit menu: a new item, deleting the item on screen, and
// storing some of its values to give them to another item.

#include "items/item_deletion.h"
#include "items/item_record.h"
#include "items/ui/InvMaint.h"
#include "items/ui/ItemAdd.h"
#include "platform/ui/trap_errors.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

namespace kx::items
{

void InvMaint::storeInfo()
{
    const QString project = QStringLiteral("Project_Identifier");
    QHash<QString, QString> shown;
    for (const QString& f : storedValueFields())
        shown.insert(f, f == project ? cboProject->currentText() : box(f)->text());
    m_stored = storeItemValues(shown);
    mnuRetrieve->setEnabled(true);
}

void InvMaint::retrieveInfo()
{
    if (!m_stored) return;
    // Each write is an edit of its box, so the change rules run; the leaving rules do not.
    for (const auto& [field, text] : retrievedTexts(*m_stored)) {
        if (field == QLatin1String("Project_Identifier"))
            cboProject->setEditText(text);
        else
            box(field)->setText(text);
    }
}

void InvMaint::deleteItem()
{
    if (!m_item) return;
    const std::int32_t item = *m_item;
    Interaction& ui = m_session.interaction();
    trapErrors(
        ui,
        [&] {
            db::Database& main = m_session.mainDb();
            const QString onHandField = QStringLiteral("Inventory_Onhand");
            const QVariant onHand = m_row.contains(onHandField) ? m_row.value(onHandField) : QVariant();
            if (!confirmItemDeletion(main, ui, item, onHand, QDate::currentDate())) return;
            deleteItemRows(main, item);
            m_item.reset();
            m_promotionEdit.reset();
            m_avgOverride.reset();
            m_priceStamp.reset();
            const auto next = itemAfterDeletion(main, item);
            const auto row = next ? loadItem(main, *next) : std::nullopt;
            if (row) {
                showRow(*row);
            } else {
                // The last item has gone: the screen stands on no record, every box empty.
                db::Row blank;
                for (const db::FieldDef& f : main.fields(QStringLiteral("Inventory")))
                    blank.set(f.name, QVariant());
                showRow(blank);
                m_item.reset();
                headingChanged();
            }
        },
        [&ui](const Error& e) { tellDataError(ui, e); });
    activate();
}

void InvMaint::addNewItem()
{
    SSTab1->setCurrentIndex(0);
    // The new item is written by its own window; the item on screen is saved first, as moving off it would.
    bool saved = true;
    if (m_item && (!trapErrors(m_session.interaction(), [&] { saved = saveRecord(); }) || !saved)) return;
    ItemAdd window(m_session, this);
    m_session.interaction().exec(window);
    if (window.itemToShow) showItem(*window.itemToShow);
    if (window.addFlag) addFlag = -1;
    activate();
}

} // namespace kx::items
