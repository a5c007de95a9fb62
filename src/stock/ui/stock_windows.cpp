#include "stock/ui/stock_windows.h"

#include "stock/ui/IndInv.h"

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
} // namespace

void registerStockWindows(common::WindowRegistry& registry)
{
    registry.add(QStringLiteral("IndInv"), individualEntries);
    registry.add(QStringLiteral("I_QAdjOpt"), individualEntries);
}

} // namespace kx::stock
