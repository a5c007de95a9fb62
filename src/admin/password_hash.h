#pragma once

#include <QString>

namespace kx::admin
{

// Salted one-way hashes of user passwords and installation codes, made by libsodium's Argon2id and
// kept in its own form ("$argon2id$v=19$m=<KiB>,t=<passes>,p=1$<salt>$<digest>"). The form carries its
// limits, so they can be raised later and every stored hash still checks. Hashes from before Argon2id
// ("pbkdf2-sha256$<iterations>$<salt>$<digest>", base64) are still checked, only to be replaced.

// How much work one check costs. A sign-on password is checked at every sign-on, and a code asked for
// during a sale (the house-charge password) while the customer waits at the counter, so both get the
// library's interactive limits; the installation's other codes are checked rarely and several are five
// digits, so every guess at one costs more (the moderate limits: most of a second and 256 MiB).
enum class HashCost { SignOn, AtTheCounter, InstallationCode };

// A fresh hash of text, a salt of its own each time. Fails with 3000 when the computer cannot give the
// memory the limits ask for.
QString hashSecret(const QString& text, HashCost cost);
// Whether a stored value is a hash of either form rather than a password kept as it was typed.
bool isSecretHash(const QString& stored);
// Whether text hashes to the stored hash; false for a value that is no hash.
bool secretHashMatches(const QString& stored, const QString& text);

// An entry checked against a stored hash. When it matches a hash of the older form, or one made with
// other limits than its cost asks for now, replacement holds a current hash of the entry for the caller
// to store in its place; otherwise replacement is empty (a wrong entry never gets one).
struct SecretCheck {
    bool matches = false;
    QString replacement;
};
SecretCheck checkSecret(const QString& stored, const QString& text, HashCost cost);

// For test programs only: from now on every hash is made with the library's minimum limits, and those
// are the current ones, so that suites that hash many times stay fast. The program never calls it.
// A test that checks the limits themselves switches them back on for its time (on false).
void useMinimumHashLimitsForTests(bool on = true);

// length characters of alphabet, each drawn from the system's cryptographic random source: a new
// password or code that nobody can foresee.
QString randomCode(QLatin1StringView alphabet, int length);

} // namespace kx::admin
