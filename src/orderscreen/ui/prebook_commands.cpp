/*
 * Registers two commands by name; each takes the order, its context and the session from the
 * screen it is called with and leaves the work to the import code. Nothing runs at registration.
 */
#include "orderscreen/ui/prebook_commands.h"

#include "orderimport/prebook_offer.h"
#include "orderscreen/ui/frmOrderEntry.h"

#include <QLineEdit>

namespace kx::orderscreen
{

void addPrebookCommands(ScreenCommands& commands)
{
    commands.insert(QStringLiteral("prebookCheck"), [](frmOrderEntry& screen) {
        Session& session = screen.session();
        orderimport::prebookCheck(session.mainDb(), session.interaction(), screen.order(), screen.context(),
                                  session.settings.prebookDays);
    });
    commands.insert(QStringLiteral("addItem_Auto"), [](frmOrderEntry& screen) {
        Session& session = screen.session();
        const auto& customer = screen.context().customer();
        // The customer goes in as a pointer, null standing for none. An empty result leaves the
        // shown description and the input area untouched.
        if (const auto description = orderimport::addItem_Auto(
                session.mainDb(), session.interaction(), screen.order(), session.settings,
                customer ? &*customer : nullptr, screen.config().noAutoAdd)) {
            screen.controls().lblDescription->setText(*description);
            screen.ClearInputArea();
        }
    });
}

} // namespace kx::orderscreen
