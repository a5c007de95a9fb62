#include "admin/password_hash.h"

#include <QByteArray>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QStringList>

namespace kx::admin
{

namespace
{
const QString kScheme = QStringLiteral("pbkdf2-sha256");
// NIST SP 800-63B's floor; a sign-on costs about 15 ms.
constexpr int kIterations = 10000;
constexpr int kSaltBytes = 16;
constexpr int kDigestBytes = 32;

// PBKDF2 (RFC 8018) with one output block, which is all SHA-256 needs for a 32-byte digest.
QByteArray pbkdf2(const QByteArray& password, const QByteArray& salt, int iterations)
{
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
    mac.addData(salt);
    mac.addData(QByteArray::fromRawData("\0\0\0\1", 4));
    QByteArray u = mac.result();
    QByteArray out = u;
    for (int i = 1; i < iterations; ++i) {
        mac.reset();
        mac.addData(u);
        u = mac.result();
        for (int j = 0; j < out.size(); ++j)
            out[j] = static_cast<char>(out[j] ^ u[j]);
    }
    return out;
}

struct Parsed {
    int iterations = 0;
    QByteArray salt;
    QByteArray digest;
};

bool parse(const QString& stored, Parsed& p)
{
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != kScheme) return false;
    bool ok = false;
    p.iterations = parts[1].toInt(&ok);
    if (!ok || p.iterations < 1 || p.iterations > 10000000) return false;
    const auto salt =
        QByteArray::fromBase64Encoding(parts[2].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto digest =
        QByteArray::fromBase64Encoding(parts[3].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!salt || !digest || salt.decoded.isEmpty() || digest.decoded.size() != kDigestBytes) return false;
    p.salt = salt.decoded;
    p.digest = digest.decoded;
    return true;
}

// Compares without stopping at the first difference, so timing tells nothing about the digest.
bool sameBytes(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    for (int i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}
} // namespace

QString hashSecret(const QString& text)
{
    quint32 words[kSaltBytes / 4];
    QRandomGenerator::system()->fillRange(words);
    const QByteArray salt(reinterpret_cast<const char*>(words), kSaltBytes);
    const QByteArray digest = pbkdf2(text.toUtf8(), salt, kIterations);
    return QStringLiteral("%1$%2$%3$%4")
        .arg(kScheme)
        .arg(kIterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(digest.toBase64()));
}

bool isSecretHash(const QString& stored)
{
    Parsed p;
    return parse(stored, p);
}

bool secretHashMatches(const QString& stored, const QString& text)
{
    Parsed p;
    if (!parse(stored, p)) return false;
    return sameBytes(pbkdf2(text.toUtf8(), p.salt, p.iterations), p.digest);
}

QString randomCode(QLatin1StringView alphabet, int length)
{
    QString out;
    out.reserve(length);
    for (int i = 0; i < length; ++i)
        out += alphabet.at(QRandomGenerator::system()->bounded(static_cast<quint32>(alphabet.size())));
    return out;
}

} // namespace kx::admin
