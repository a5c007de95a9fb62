#include "app/main_menu_jobs.h"

namespace kx::app {

void clearOrderEntryScreen(Session& session)
{
    try {
        session.mainDb().execute(QStringLiteral("DELETE FROM Order_Detail WHERE Order_Number = 0"));
    } catch (const Error& e) {
        // Nothing is said of a failure otherwise; without this a failure would pass for success.
        session.interaction().message(e.description(), QStringLiteral("Error: %1").arg(e.number()), Buttons::Ok);
        return;
    }
    session.interaction().message(QStringLiteral("Processing Complete"), QStringLiteral("Clear Order Entry Screen"),
                                  Buttons::Ok);
}

} // namespace kx::app
