#pragma once

#include <QString>

namespace kx::common
{

// Secrets the program must read back in clear to use them (a vendor's FTP password, to log in with),
// so they cannot be hashed. They are stored sealed with the installation's own key, which lives in
// the file secretKeyFileName() of the data folder, never in the main database: a copy of the database
// alone gives none of them away. A sealed value is marked; a value without the mark is an older one
// kept in clear, which opens as it is and is sealed the next time it is saved.

QString secretKeyFileName(); // "Kestrix.key"

// Makes the data folder's key when it has none yet (kestrix-init with a new data folder, and the first
// seal of an older one). Two workstations that make it at once end up with the same one.
void makeSecretKey(const QString& dataFolder);

// The stored form of a secret: empty stays empty, anything else sealed with a fresh nonce, so the same
// secret never reads the same twice.
QString sealSecret(const QString& dataFolder, const QString& clear);
// The secret in clear: a value without the mark as it is. A sealed value that this installation's key
// does not open (another installation's, or damaged) fails with 3000; the message never shows it.
QString openSecret(const QString& dataFolder, const QString& stored);
bool isSealedSecret(const QString& stored);

// Starts libsodium, which every caller of it does first (it may be called any number of times); fails
// with 3000 when the library cannot start.
void startSodium();

} // namespace kx::common
