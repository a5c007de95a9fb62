/*
 * Builds the wording shown when a run cannot have the database to itself, and picks it by error
 * number. tellSoleUseFailure shows the message; for the sharing errors it uses soleUseRefusalText,
 * which joins the fixed exclusive-use text, the error's own description and a closing line of
 * advice. No state is kept between calls.
 */
#include "posting/sole_use.h"

#include "platform/error.h"
#include "platform/interaction.h"
#include "session/session.h"

namespace kx::posting
{

QString soleUseRefusalText(const Error& e)
{
    // With FileInUse the user has to wait for another process to end; otherwise the other
    // workstations must leave the program.
    const QString what =
        e.number() == err::FileInUse
            ? QStringLiteral("Another workstation is running a process that needs the database "
                             "to itself; try again once it is done.")
            : othersLeaveText();
    return exclusiveUseText() + QStringLiteral("\r\r") + e.description() + QStringLiteral("\r\r") + what;
}

void tellSoleUseFailure(Session& session, const Error& e)
{
    Interaction& ui = session.interaction();
    if (e.number() == err::ExclusiveImpossible || e.number() == err::ExclusiveImpossible2 ||
        e.number() == err::FileInUse)
        ui.message(soleUseRefusalText(e), sharingViolationTitle());
    else if (e.number() == err::DbFileNotFound)
        // The server cannot be reached: its own words say why.
        ui.message(e.description(), QStringLiteral("Error: %1").arg(e.number()));
    else
        ui.message(QStringLiteral("An error occurred during processing."),
                   QStringLiteral("Error: %1").arg(e.number()));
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
