// The customer reports window and the equipment windows, by their window names and the names of the
// main menu's and the receivables screen's entries.
#include "customers/ui/EquipMain.h"
#include "customers/ui/Q_EquipMaint.h"
#include "customers/ui/customer_windows.h"
#include "customers/ui/frmCustRept.h"
#include "platform/interaction.h"
#include "session/session.h"

namespace kx::customers
{

namespace
{
template <typename Window> common::WindowRegistry::Handler opens()
{
    return [](QWidget* parent, Session& session) {
        Window window(session, parent);
        session.interaction().exec(window);
        return common::AfterWindow::Nothing;
    };
}
} // namespace

void registerReportAndEquipmentWindows(common::WindowRegistry& registry)
{
    // The record selection of the customer reports opens its pickers through the same registry.
    for (const char* name : {"frmCustRept", "mnuReportsCustomer", "AcctRec/mnuAge"})
        registry.add(QString::fromLatin1(name), [&registry](QWidget* parent, Session& session) {
            frmCustRept window(session, parent, &registry);
            session.interaction().exec(window);
            return common::AfterWindow::Nothing;
        });
    for (const char* name : {"EquipMain", "mnuEquip"})
        registry.add(QString::fromLatin1(name), opens<EquipMain>());
    for (const char* name : {"Q_EquipMaint", "mnuQEquip"})
        registry.add(QString::fromLatin1(name), opens<Q_EquipMaint>());
}

} // namespace kx::customers
