#include "posting/sole_use.h"

#include "platform/error.h"
#include "platform/interaction.h"
#include "session/session.h"

namespace kx::posting
{

void tellSoleUseFailure(Session& session, const Error& e)
{
    Interaction& ui = session.interaction();
    if (e.number() == err::ExclusiveImpossible || e.number() == err::ExclusiveImpossible2)
        ui.message(exclusiveUseText() + QStringLiteral("\r\r") + e.description() + QStringLiteral("\r\r") +
                       othersLeaveText(),
                   sharingViolationTitle());
    else if (e.number() == err::FileInUse)
        ui.message(exclusiveUseText() + QStringLiteral("\r\r") + e.description() + QStringLiteral("\r\r") +
                       QStringLiteral("Another workstation is running a process that needs the database to "
                                      "itself; try again once it is done."),
                   sharingViolationTitle());
    else if (e.number() == err::DbFileNotFound)
        // The server cannot be reached: its own words say why.
        ui.message(e.description(), QStringLiteral("Error: %1").arg(e.number()));
    else
        ui.message(QStringLiteral("An error occurred during processing."), QStringLiteral("Error: %1").arg(e.number()));
}

QString othersLeaveText()
{
    return QStringLiteral("Every other workstation must leave the program (close its Main Menu); then try "
                          "again.");
}

QString exclusiveUseText()
{
    return QStringLiteral(
        "This process requires exclusive use of the database and cannot be run at present.");
}

} // namespace kx::posting
