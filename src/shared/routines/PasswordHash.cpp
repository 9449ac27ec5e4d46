/*
 * Creates and checks password hashes with libsodium, and compares passwords that are still stored
 * as typed. The prefix of the stored text decides which check applies. The library is started on
 * first need, and if that fails, hashing returns an error and checks do not succeed.
 */
#include "shared/routines/PasswordHash.h"

#include <sodium.h>

#include <QByteArray>

namespace tvx::frame {

namespace {

bool sodiumReady()
{
    // sodium_init() returns 1 when the library was already started, hence ">= 0". The result is
    // kept, so a failed start is not tried again.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

} // namespace

Result<QString> HashPassword(const QString &plain)
{
    if (!sodiumReady())
        return Result<QString>::failure(QStringLiteral("The password library could not be started."));
    const QByteArray bytes = plain.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    // The function draws a random salt and writes it with the limits into the text, so hashing one
    // password twice gives different texts and checking needs no other stored data.
    if (crypto_pwhash_str(hash, bytes.constData(), static_cast<unsigned long long>(bytes.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return Result<QString>::failure(QStringLiteral("Not enough memory to protect the password."));
    return QString::fromLatin1(hash);
}

bool IsPasswordHash(const QString &stored)
{
    return stored.startsWith(QStringLiteral("$argon2id$")) || stored.startsWith(QStringLiteral("$argon2i$"));
}

bool VerifyPassword(const QString &stored, const QString &plain)
{
    // The hash and its closing zero must fit in crypto_pwhash_STRBYTES, so a text of that length
    // or longer is refused.
    if (!IsPasswordHash(stored) || stored.size() >= crypto_pwhash_STRBYTES || !sodiumReady())
        return false;
    const QByteArray hash = stored.toLatin1();
    const QByteArray bytes = plain.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), bytes.constData(),
                                    static_cast<unsigned long long>(bytes.size())) == 0;
}

PasswordCheck CheckStoredPassword(const QString &stored, const QString &plain)
{
    // A stored hash is never compared as typed; otherwise typing the hash text itself would be
    // accepted.
    if (IsPasswordHash(stored))
        return VerifyPassword(stored, plain) ? PasswordCheck::Right : PasswordCheck::Wrong;
    if (!sodiumReady())
        return PasswordCheck::Wrong;
    // Compared in full and exactly: the old books' comparison by the database ignored
    // letter case, which a password must not.
    const QByteArray a = stored.toUtf8();
    const QByteArray b = plain.toUtf8();
    // Sizes are compared first because sodium_memcmp() reads the same number of bytes from both.
    // Its time does not depend on where they differ.
    const bool same = a.size() == b.size() && sodium_memcmp(a.constData(), b.constData(), static_cast<size_t>(a.size())) == 0;
    return same ? PasswordCheck::RightButStoredPlain : PasswordCheck::Wrong;
}

} // namespace tvx::frame
