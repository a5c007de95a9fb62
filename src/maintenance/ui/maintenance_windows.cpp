#include "maintenance/ui/maintenance_windows.h"

#include "maintenance/ui/Clear.h"
#include "maintenance/ui/ImportUST.h"
#include "maintenance/ui/convertOldClient.h"
#include "maintenance/ui/clearing_windows.h"
#include "maintenance/ui/dbfix.h"
#include "maintenance/ui/validationFix.h"
#include "maintenance/ui/validationInv.h"
#include "maintenance/ui/office_job_entries.h"
#include "maintenance/ui/web_output_window.h"
#include "maintenance/ui/frmProgress.h"
#include "session/session.h"

namespace kx::maintenance
{

using common::AfterWindow;
using common::showModal;

void registerMaintenanceWindows(common::WindowRegistry& registry)
{
    // The registry outlives its handlers: the main window keeps it for as long as it runs.
    registry.add(QStringLiteral("Clear"), [&registry](QWidget* parent, Session& session) {
        Clear window(session, &registry, parent);
        session.interaction().exec(window);
        return AfterWindow::Nothing;
    });
    registry.add(QStringLiteral("wkclear"), showModal<wkclear>);
    registry.add(QStringLiteral("moclear"), showModal<moclear>);
    registry.add(QStringLiteral("qtclear"), showModal<qtclear>);
    registry.add(QStringLiteral("yrclear"), showModal<yrclear>);
    // The support entry's repair tools, opened with the support password, by the names the support
    // utilities hand over.
    registry.add(QStringLiteral("jbafbhhatyRep"), showModal<validationFix>);
    registry.add(QStringLiteral("lsxemwgxhwTrd"), showModal<validationInv>);
    registry.add(QStringLiteral("dbfix"), showModal<dbfix>);
    registerOfficeJobWindows(registry);
    // Utilities > "Create Special Output FIle".
    registry.add(QStringLiteral("mnuCreateSpecial"), showModal<frmSpecialOutput>);
    // The main menu's Utilities entry of the import window.
    registry.add(QStringLiteral("mnuImportUST"), showModal<ImportUST>);
    // The support entry "Convert Old Client Database".
    registry.add(QStringLiteral("convertOldClient"), showModal<convertOldClient>);
    // Utilities > "Update Prices From File": the import window, when the price update file is there.
    registry.add(QStringLiteral("mnuUpdatePrice"), [](QWidget* parent, Session& session) {
        openPriceUpdate(parent, session);
        return AfterWindow::Nothing;
    });
}

} // namespace kx::maintenance
