#include "stock/ui/stock_windows.h"

#include "stock/ui/IndInv.h"
#include "stock/ui/WandInv.h"

namespace kx::stock
{

using common::AfterWindow;

namespace
{
AfterWindow individualEntries(QWidget* parent, Session& session)
{
    EntryOptions options;
    options.receiveDate = QDate::currentDate();
    options.allowUpdate = !session.settings.receivingUpdateOff;
    IndInv window(session, options, parent);
    session.interaction().exec(window);
    return AfterWindow::Nothing;
}
// The count import of the workstation's terminal, as the count options window will open it.
AfterWindow countImport(QWidget* parent, Session& session)
{
    CountImportOptions options;
    options.countedEnabled = session.settings.zeroInventoryCount;
    if (session.settings.dolphinHandheld.toBool()) {
        WandInvDolphin window(session, options, common::systemFileReceiver(), parent);
        session.interaction().exec(window);
    } else {
        WandInv window(session, options, serial::systemPort(), parent);
        session.interaction().exec(window);
    }
    return AfterWindow::Nothing;
}
} // namespace

void registerStockWindows(common::WindowRegistry& registry)
{
    registry.add(QStringLiteral("IndInv"), individualEntries);
    registry.add(QStringLiteral("I_QAdjOpt"), individualEntries);
    registry.add(QStringLiteral("WandInv"), countImport);
    registry.add(QStringLiteral("mnuWandInv"), countImport);
}

} // namespace kx::stock
