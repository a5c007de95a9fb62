/*
 * Registers four item windows under their names, so that callers open them through the registry.
 * addItem2 and itemInfo are dialogs: the caller passes an entry, and their static run() gives back
 * the result. additem and addItemGrid take no input: each is built on the stack, run through the
 * session's interaction and gone when its lambda returns.
 */
#include "items/ui/addItem2.h"
#include "items/ui/addItemGrid.h"
#include "items/ui/additem.h"
#include "items/ui/itemInfo.h"
#include "items/ui/item_windows.h"

namespace kx::items
{

void registerQuickAddWindows(common::WindowRegistry& registry)
{
    using common::AfterWindow;
    // The order screen hands over its entry as the UPC; the purchase-order screen the item number.
    registry.addDialog<QString, std::int32_t>(QStringLiteral("addItem2"),
                                              [](QWidget* parent, Session& session, const QString& upc) {
                                                  return addItem2::run(session, parent, upc);
                                              });
    registry.addDialog<std::int32_t, ItemInfoEntry>(
        QStringLiteral("itemInfo"), [](QWidget* parent, Session& session, const std::int32_t& item) {
            return itemInfo::run(session, parent, item);
        });
    registry.add(QStringLiteral("additem"), [](QWidget* parent, Session& session) {
        additem window(session, parent);
        // Set before exec(), which returns only once the window has closed.
        window.fromWhere = QStringLiteral("mainmenu");
        session.interaction().exec(window);
        return AfterWindow::Nothing;
    });
    registry.add(QStringLiteral("addItemGrid"), [](QWidget* parent, Session& session) {
        addItemGrid window(session, parent);
        window.fromWhere = QStringLiteral("mainmenu");
        session.interaction().exec(window);
        return AfterWindow::Nothing;
    });
}

} // namespace kx::items
