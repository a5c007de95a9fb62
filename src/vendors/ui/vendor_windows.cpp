/*
 * Connects window names to the code that opens the vendor windows. registerVendorWindows() stores
 * one handler per name; each handler gets the opener as its parent widget, takes its input from
 * there, runs the window and, for the lookups, writes the answer back into the opener. Openers are
 * reached through a checked cast, a child search or a property.
 */
#include "vendors/ui/vendor_windows.h"

#include "items/ui/InvMaint.h"
#include "platform/convert.h"
#include "vendors/ui/V_Lookup.h"
#include "vendors/ui/VendMain.h"
#include "vendors/ui/VendSel.h"
#include "vendors/ui/VendXref.h"
#include "vendors/ui/VendorPrograms.h"
#include "vendors/ui/vendInfo.h"

#include <QLineEdit>

namespace kx::vendors
{

using common::AfterWindow;
using Handler = common::WindowRegistry::Handler;

namespace
{
// The item screen's "Lookup" and "Manuf.": the name lookup pre-selects the field's vendor and
// answers into the screen's vendnum, which the screen writes into the field.
Handler itemScreenLookup(bool manufacturer)
{
    // The flag is captured by value because the handler runs long after itemScreenLookup() has
    // returned.
    return [manufacturer](QWidget* parent, Session& session) {
        auto* screen = qobject_cast<items::InvMaint*>(parent);
        V_Lookup::Input input;
        input.isManufacturer = manufacturer;
        // An opener that is not the item screen still gets the lookup, just without a pre-selected
        // vendor and without an answer.
        if (screen)
            input.shown = value::toLong(
                screen->box(manufacturer ? QStringLiteral("Manufacturer") : QStringLiteral("Primary_Vendor"))
                    ->text(),
                0);
        const auto chosen = V_Lookup::run(session, parent, std::move(input));
        // A lookup closed without a choice sets vendnum to 0, so an earlier answer does not linger
        // there.
        if (screen) screen->vendnum = chosen.value_or(0);
        return AfterWindow::Nothing;
    };
}
} // namespace

void registerVendorWindows(common::WindowRegistry& registry)
{
    // The registry outlives its handlers: the main window keeps it for as long as it runs.
    const Handler vendorScreen = [&registry](QWidget* parent, Session& session) {
        VendMain window(session, &registry, parent);
        session.interaction().exec(window);
        return AfterWindow::Nothing;
    };
    // Both names lead to the same handler, so the two ways in behave alike.
    registry.add(QStringLiteral("VendMain"), vendorScreen);
    registry.add(QStringLiteral("mnuVendor"), vendorScreen);
    registry.add(QStringLiteral("VendorPrograms"), common::showModal<VendorPrograms>);
    registry.add(QStringLiteral("mnuOtherM"), common::showModal<VendorPrograms>);

    registry.add(QStringLiteral("InvMaint/cmdVendorLookup"), itemScreenLookup(false));
    registry.add(QStringLiteral("InvMaint/cmdManuf"), itemScreenLookup(true));
    registry.add(QStringLiteral("InvMaint/mnuVendXref"), [](QWidget* parent, Session& session) {
        auto* screen = qobject_cast<items::InvMaint*>(parent);
        // The cross-reference belongs to an item, so with no item on the screen nothing opens.
        if (!screen || !screen->currentItem()) return AfterWindow::Nothing;
        VendXref window(session, {*screen->currentItem(), screen->box(QStringLiteral("Description"))->text()},
                        parent);
        session.interaction().exec(window);
        return AfterWindow::Nothing;
    });

    // The report selection's vendor pick: both ends of its vendor range.
    registry.add(QStringLiteral("VendSel"), [](QWidget* parent, Session& session) {
        const auto chosen = VendSel::run(session, parent);
        // Both boxes get the same number: choosing vendor 12 makes the range 12 to 12. After a
        // cancel they keep their contents, and a box the opener lacks is skipped.
        if (chosen && parent)
            for (const char* name : {"txtFromVend", "txtToVend"})
                if (auto* range = parent->findChild<QLineEdit*>(QString::fromLatin1(name)))
                    range->setText(QString::number(*chosen));
        return AfterWindow::Nothing;
    });
    registry.add(QStringLiteral("vendInfo"), [](QWidget* parent, Session& session) {
        // Without an opener the number is 0.
        const long vendor = parent ? value::toLong(parent->property("primary_vendor"), 0) : 0;
        vendInfo window(session, vendor, parent);
        session.interaction().exec(window);
        return AfterWindow::Nothing;
    });
}

} // namespace kx::vendors
