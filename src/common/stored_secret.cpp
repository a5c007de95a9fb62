/*
 * Encrypts texts with libsodium's secretbox under a key file in the data folder and decrypts them
 * again. Sealing makes the key if needed, reads it from the file and returns the mark followed by
 * the Base64 of nonce, authentication tag and ciphertext. Opening passes unmarked text through and
 * otherwise takes that layout apart with the same key. If the key file is lost or replaced, values
 * sealed under it can no longer be opened.
 */
#include "common/stored_secret.h"

#include "platform/error.h"
#include "platform/files.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sodium.h>
#include <unistd.h>

namespace kx::common
{

namespace
{
// Changing this text would make values already stored count as clear text, and openSecret would
// hand them back still sealed.
const QString kMark = QStringLiteral("kxs1:");

QString keyPath(const QString& dataFolder)
{
    return QDir(dataFolder).filePath(secretKeyFileName());
}

QByteArray readKey(const QString& dataFolder)
{
    // Through the data folder held open: a link out of it or a pipe at the key's name is no key.
    QByteArray key;
    // A file of the wrong length leaves a one-byte key, so that the size test after the try
    // reports it as damaged; an Error thrown in here would be caught and reported as unreadable.
    try {
        const files::ReadFile file = files::openToRead(keyPath(dataFolder), dataFolder);
        if (file.size() == crypto_secretbox_KEYBYTES)
            key = file.readAll();
        else
            key.resize(1);
    } catch (const Error&) {
        throw Error(
            err::FileNotFoundBasic,
            QStringLiteral("The installation's key file %1 cannot be read.").arg(secretKeyFileName()));
    }
    if (key.size() != crypto_secretbox_KEYBYTES)
        throw Error(err::DatabaseGeneric,
                    QStringLiteral("The installation's key file %1 is damaged.").arg(secretKeyFileName()));
    return key;
}
} // namespace

void startSodium()
{
    if (sodium_init() < 0)
        throw Error(err::DatabaseGeneric, QStringLiteral("The cryptography library cannot start."));
}

QString secretKeyFileName()
{
    return QStringLiteral("Kestrix.key");
}

void makeSecretKey(const QString& dataFolder)
{
    const QString path = keyPath(dataFolder);
    // An existing key is never overwritten, since values sealed earlier open only with it.
    if (QFileInfo::exists(path)) return;
    startSodium();
    QByteArray key(crypto_secretbox_KEYBYTES, Qt::Uninitialized);
    crypto_secretbox_keygen(reinterpret_cast<unsigned char*>(key.data()));
    // Written whole under a private name of its own, then linked to its place, which fails when
    // another workstation got there first: its key stays, and nobody ever reads half a key. Nothing
    // planted at either name is followed.
    bool linked = false;
    // A failure is held back because the test below decides: it matters only if no key file is
    // there afterwards.
    try {
        linked = files::linkNewFile(files::OpenFolder(dataFolder), secretKeyFileName(), key,
                                    files::kGroupFileMode);
    } catch (const Error&) {
    }
    sodium_memzero(key.data(), static_cast<size_t>(key.size()));
    if (!linked && !QFileInfo::exists(path))
        throw Error(
            err::PermissionDenied,
            QStringLiteral("The installation's key file %1 cannot be written.").arg(secretKeyFileName()));
}

bool isSealedSecret(const QString& stored)
{
    return stored.startsWith(kMark);
}

QString sealSecret(const QString& dataFolder, const QString& clear)
{
    if (clear.isEmpty()) return {};
    startSodium();
    makeSecretKey(dataFolder);
    // Read from the file even when it was made just now, so that the key used is the one that
    // stayed if two workstations made it at once.
    QByteArray key = readKey(dataFolder);
    const QByteArray message = clear.toUtf8();
    // Nonce (24 bytes), tag (16), then ciphertext as long as the message: 8 bytes of UTF-8 give
    // 48, which is 64 Base64 characters after the mark.
    QByteArray box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + message.size(),
                   Qt::Uninitialized);
    auto* nonce = reinterpret_cast<unsigned char*>(box.data());
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(message.constData()),
                          static_cast<unsigned long long>(message.size()), nonce,
                          reinterpret_cast<const unsigned char*>(key.constData()));
    sodium_memzero(key.data(), static_cast<size_t>(key.size()));
    return kMark + QString::fromLatin1(box.toBase64());
}

QString openSecret(const QString& dataFolder, const QString& stored)
{
    if (!isSealedSecret(stored)) return stored;
    startSodium();
    const QByteArray box = QByteArray::fromBase64(stored.mid(kMark.size()).toLatin1());
    const qsizetype overhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    const auto refused = [] {
        return Error(err::DatabaseGeneric,
                     QStringLiteral("A stored password cannot be read with this installation's key."));
    };
    // A shorter value would give the clear buffer below a negative size.
    if (box.size() < overhead) throw refused();
    QByteArray key = readKey(dataFolder);
    QByteArray clear(box.size() - overhead, Qt::Uninitialized);
    const auto* nonce = reinterpret_cast<const unsigned char*>(box.constData());
    // The tag is checked before decrypting, so a wrong key or a changed byte gives a non-zero
    // result, not garbled text.
    const int failed = crypto_secretbox_open_easy(
        reinterpret_cast<unsigned char*>(clear.data()), nonce + crypto_secretbox_NONCEBYTES,
        static_cast<unsigned long long>(box.size() - crypto_secretbox_NONCEBYTES), nonce,
        reinterpret_cast<const unsigned char*>(key.constData()));
    // Wiped before the result is tested, so the throw does not skip it.
    sodium_memzero(key.data(), static_cast<size_t>(key.size()));
    if (failed != 0) throw refused();
    return QString::fromUtf8(clear);
}

} // namespace kx::common
