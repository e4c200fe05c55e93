#include "shell/password.h"

#include <QCryptographicHash>

namespace shell {
namespace {

constexpr int kPasswordLength = 10;
constexpr int kStoredLength = 10;
// Letters and digits only: value 1 is read as a comma-separated item, so it
// must hold no comma, quote or blank.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr quint64 kAlphabetSize = sizeof(kAlphabet) - 1;
// The constant salt and the rounds make a list of precomputed digests of
// other programs useless and each guess a little dearer.
constexpr char kSalt[] = "vornadesk/parol/2024";
constexpr int kRounds = 4096;

// The typed text as the login compares it: padded with blanks, cut to 10.
QString padded(const QString &typed)
{
    return typed.leftJustified(kPasswordLength, u' ', true);
}

} // namespace

QString passwordDigest(const QString &typed)
{
    const QByteArray text = padded(typed).toUtf8();
    QByteArray digest = QCryptographicHash::hash(QByteArray(QByteArray(kSalt) + text), QCryptographicHash::Sha256);
    for (int i = 1; i < kRounds; ++i)
        digest = QCryptographicHash::hash(QByteArray(digest + kSalt + text), QCryptographicHash::Sha256);
    // 62^10 < 2^64: the first eight bytes give the ten characters.
    quint64 value = 0;
    for (int i = 0; i < 8; ++i)
        value = (value << 8) | quint8(digest[i]);
    QString stored;
    stored.reserve(kStoredLength);
    for (int i = 0; i < kStoredLength; ++i) {
        stored += QLatin1Char(kAlphabet[value % kAlphabetSize]);
        value /= kAlphabetSize;
    }
    return stored;
}

bool passwordMatches(const QString &typed, const QString &stored)
{
    return passwordDigest(typed) == stored;
}

} // namespace shell
