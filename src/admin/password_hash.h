#pragma once

#include <QString>

namespace kx::admin
{

// Salted one-way hashes of user passwords and installation codes: PBKDF2 with HMAC-SHA-256 over a
// random salt, written as "pbkdf2-sha256$<iterations>$<salt>$<digest>" (base64), so that the
// iteration count can be raised later without making stored hashes unreadable.
QString hashSecret(const QString& text);
// Whether a stored value is a hash of that form rather than a password kept as it was typed.
bool isSecretHash(const QString& stored);
// Whether text hashes to the stored hash; false for a value that is no hash.
bool secretHashMatches(const QString& stored, const QString& text);

// length characters of alphabet, each drawn from the system's cryptographic random source: a new
// password or code that nobody can foresee.
QString randomCode(QLatin1StringView alphabet, int length);

} // namespace kx::admin
