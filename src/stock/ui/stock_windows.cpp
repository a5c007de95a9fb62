#include "stock/ui/stock_windows.h"

#include "items/ui/InvMaint.h"
#include "stock/ui/I_QAdjust2U.h"
#include "stock/ui/InvInquiry.h"

#include <QLineEdit>
#include "stock/ui/IndInv.h"
#include "stock/ui/WandInv.h"
#include "stock/ui/count_windows.h"
#include "stock/ui/stock_utility_windows.h"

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

void countImport(QWidget* parent, Session& session, const CountImportOptions& options, bool dolphin)
{
    if (dolphin) {
        WandInvDolphin window(session, options, common::systemFileReceiver(), parent);
        session.interaction().exec(window);
    } else {
        WandInv window(session, options, serial::systemPort(), parent);
        session.interaction().exec(window);
    }
}

// "Options for Inventory Adjustments", then the window it chose: the count grid (the grid in full and
// broken units through the registry, when it is there), the handheld count import or the individual
// entries.
AfterWindow inventoryControl(QWidget* parent, Session& session, const common::WindowRegistry& registry)
{
    const auto unitGrid = registry.dialog<CountOptions, bool>(QStringLiteral("I_QAdjust2U"));
    const auto metrologic = registry.dialog<QString, bool>(QStringLiteral("receiveMetro"));
    CountOptionsInput input;
    input.unitGridAvailable = static_cast<bool>(unitGrid);
    if (metrologic)
        input.receiveMetrologic = [&session, metrologic, parent] {
            return metrologic(parent, session, QStringLiteral("INVADJ")).value_or(false);
        };
    std::optional<CountOptionsChoice> choice;
    {
        I_QAdjOpt options(session, input, parent);
        session.interaction().exec(options);
        choice = options.choice();
    }
    if (!choice) return AfterWindow::Nothing;
    if (const auto* grid = std::get_if<OpenCountGrid>(&*choice)) {
        if (grid->options.fullAndBrokenUnits) {
            if (unitGrid) unitGrid(parent, session, grid->options);
        } else {
            I_QAdjust2 window(session, grid->options, &registry, parent);
            session.interaction().exec(window);
        }
    } else if (const auto* import = std::get_if<OpenCountImport>(&*choice)) {
        countImport(parent, session, import->options, import->dolphin);
    } else if (const auto* entries = std::get_if<OpenIndividualEntries>(&*choice)) {
        IndInv window(session, entries->options, parent);
        session.interaction().exec(window);
    }
    return AfterWindow::Nothing;
}
} // namespace

void registerStockWindows(common::WindowRegistry& registry)
{
    // "Inventory &Inquiry" of the item screen, about the item number and description its boxes show.
    registry.add(QStringLiteral("InvMaint/cmdInquiry"), [](QWidget* parent, Session& session) {
        auto* screen = qobject_cast<items::InvMaint*>(parent);
        if (!screen) return AfterWindow::Nothing;
        InvInquiry window(session,
                          {screen->box(QStringLiteral("Item_Number"))->text(),
                           screen->box(QStringLiteral("Description"))->text()},
                          parent);
        session.interaction().exec(window);
        return AfterWindow::Nothing;
    });
    // The registry outlives its handlers: the main window keeps it for as long as it runs.
    const auto control = [&registry](QWidget* parent, Session& session) {
        return inventoryControl(parent, session, registry);
    };
    registry.add(QStringLiteral("IndInv"), individualEntries);
    registry.add(QStringLiteral("mnuItemHistPurge"), common::showModal<itemHistoryPurge>);
    registry.add(QStringLiteral("mnuReseq"), common::showModal<frmReseq>);
    registry.add(QStringLiteral("mnuResort"), common::showModal<frmResort>);
    registry.add(QStringLiteral("mnuStamped"), common::showModal<stampedInventory>);
    registry.add(QStringLiteral("mnuRestoreI"), common::showModal<quarterRestore>);
    registry.addDialog<CountOptions, bool>(
        QStringLiteral("I_QAdjust2U"),
        [&registry](QWidget* parent, Session& session, const CountOptions& options) {
            I_QAdjust2U window(session, options, &registry, parent);
            session.interaction().exec(window);
            return std::optional<bool>(true);
        });
    registry.add(QStringLiteral("I_QAdjOpt"), control);
    registry.add(QStringLiteral("mnuInvMain"), [control](QWidget* parent, Session& session) {
        InvMain window(
            session, [&session, control](QWidget* over) { control(over, session); },
            [&session](QWidget* over) { countImport(over, session, CountImportOptions{}, false); }, parent);
        session.interaction().exec(window);
        return AfterWindow::Nothing;
    });
}

} // namespace kx::stock
