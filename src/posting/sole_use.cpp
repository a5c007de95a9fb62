#include "posting/sole_use.h"

#include "platform/error.h"
#include "platform/interaction.h"
#include "session/session.h"

namespace kx::posting
{

void tellSoleUseFailure(Session& session, const Error& e)
{
    if (e.number() == err::ExclusiveImpossible || e.number() == err::ExclusiveImpossible2 ||
        e.number() == err::FileInUse)
        session.interaction().message(exclusiveUseText() + QStringLiteral("\r\r") + e.description(),
                                      sharingViolationTitle());
    else
        session.interaction().message(QStringLiteral("An error occurred during processing."),
                                      QStringLiteral("Error: %1").arg(e.number()));
}

QString exclusiveUseText()
{
    return QStringLiteral(
        "This process requires exclusive use of the database and cannot be run at present.");
}

} // namespace kx::posting
