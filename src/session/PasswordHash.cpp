/*
 * Hashes passwords with PBKDF2-SHA-256 into a self-describing text form and checks typed passwords
 * against it. hash() draws a random salt, derives the key, and writes the iteration count, salt
 * and key after the prefix. verifyHash() parses that text back, rejects anything malformed,
 * re-derives with the stored count and salt, and compares with constantTimeEquals. Both trim the
 * password before deriving.
 */
#include "session/PasswordHash.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace tamberlo::password {

namespace {

// Only new hashes use this count; verifyHash reads the count from the stored text, so older hashes
// keep verifying after a change.
constexpr int kIterations = 120000;
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;

QByteArray derive(const QString &password, const QByteArray &salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256,
                                              password.trimmed().toUtf8(), salt, iterations,
                                              kHashBytes);
}

} // namespace

QString hash(const QString &password)
{
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    // Fills whole quint32 words: 16 bytes / 4 = 4 words, so kSaltBytes must stay a multiple of 4.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()),
                                          kSaltBytes / int(sizeof(quint32)));
    const QByteArray key = derive(password, salt, kIterations);
    return HashPrefix + QString::number(kIterations) + QLatin1Char('$')
        + QString::fromLatin1(salt.toBase64()) + QLatin1Char('$')
        + QString::fromLatin1(key.toBase64());
}

bool isHashForm(const QString &stored)
{
    return stored.startsWith(HashPrefix);
}

bool verifyHash(const QString &stored, const QString &typed)
{
    if (!isHashForm(stored))
        return false;
    // "120000$<salt>$<key>" splits into exactly 3 parts, since base64 contains no '$'.
    const QStringList parts = stored.mid(HashPrefix.size()).split(QLatin1Char('$'));
    if (parts.size() != 3)
        return false;
    bool ok = false;
    const int iterations = parts.at(0).toInt(&ok);
    if (!ok || iterations < 1 || iterations > 10000000)
        return false;
    const QByteArray salt = QByteArray::fromBase64(parts.at(1).toLatin1());
    const QByteArray expected = QByteArray::fromBase64(parts.at(2).toLatin1());
    if (salt.isEmpty() || expected.size() != kHashBytes)
        return false;
    return constantTimeEquals(derive(typed, salt, iterations), expected);
}

bool constantTimeEquals(const QByteArray &a, const QByteArray &b)
{
    const qsizetype n = std::max(a.size(), b.size());
    // Seeding with the size difference makes texts of unequal length never compare equal, while
    // the loop still runs the longer length.
    unsigned diff = unsigned(a.size() ^ b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char x = i < a.size() ? uchar(a.at(i)) : 0;
        const unsigned char y = i < b.size() ? uchar(b.at(i)) : 0;
        diff |= unsigned(x ^ y);
    }
    return diff == 0;
}

} // namespace tamberlo::password
