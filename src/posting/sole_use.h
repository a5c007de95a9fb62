#pragma once

#include <QString>

namespace kx
{
class Session;
class Error;
} // namespace kx

// What a job that needs the database to itself tells when it cannot have it: the daily update and the
// period-end runs of the clearing menu.
namespace kx::posting
{

// The message of a run that cannot have the database to itself.
QString exclusiveUseText();
// What to do when other workstations are in the database.
QString othersLeaveText();
// The refusal of sole use (3262, 3356 or 3045): the exclusive-use text, the engine's words and what to do.
QString soleUseRefusalText(const Error& e);
// Tells why a run that wanted sole use of the database failed: another workstation in it gives the
// exclusive-use text, the engine's words and what to do, titled "Sharing violation - file in use"; a
// server that cannot be reached its own words; anything else "An error occurred during processing.",
// titled "Error: " and the number.
void tellSoleUseFailure(Session& session, const Error& e);

inline QString sharingViolationTitle()
{
    return QStringLiteral("Sharing violation - file in use");
}

} // namespace kx::posting
