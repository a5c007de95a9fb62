#pragma once

#include "session/session.h"

namespace kx::admin
{

// Where the sign-on windows go after their button: the cursor back into the ID or the password box
// (the window stays open), or closed.
enum class SignOnStep { FocusId, FocusPassword, Done };

// The sign-on window's OK: finds the user by ID, tests the password and, when both hold, sets the
// signed-on user and level and greets the user ("Sign-on Complete"). A row that still holds its
// password as typed, or a hash of the older form, is given a current hash.
SignOnStep signOn(Session& session, const QString& typedId, const QString& typedPassword);

// The order screen's re-confirmation: the signed-on user again, or any user of level 99 or above.
// Nothing of the signed-on user changes.
SignOnStep confirmSignOn(Session& session, const QString& typedId, const QString& typedPassword);

// Whether a password is the signed-on user's own, letter case ignored, tested against the user's
// stored hash. Nothing is shown; false when nobody is signed on.
bool signedOnPasswordMatches(Session& session, const QString& typedPassword);

} // namespace kx::admin
