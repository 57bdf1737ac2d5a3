/*
 * Hashes and checks passwords with libsodium's string form of the password hash, which carries its
 * own salt and limits. A stored value without the hash prefix is compared as typed, and the
 * library is never touched for it.
 */
#include "app/Passwords.h"

#include "store/StoreError.h"

#include <sodium.h>

namespace {

void initSodium() {
    // Initialised once per process. sodium_init returning 1 (already initialised) also counts as
    // ready, and after a failure every later call throws.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw StoreError(StoreErrorKind::Engine, QStringLiteral("The password library failed"));
}

} // namespace

namespace Passwords {

QString hash(const QString &typed) {
    initSodium();
    const QByteArray text = typed.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    // The result is an ASCII string ending in a zero, so a Latin-1 read gives it back exactly.
    if (crypto_pwhash_str(out, text.constData(), size_t(text.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw StoreError(StoreErrorKind::Engine,
                         QStringLiteral("Not enough memory to protect the password"));
    return QString::fromLatin1(out);
}

bool isHash(const QString &stored) {
    return stored.startsWith(QLatin1String("$argon2"));
}

bool matches(const QString &stored, const QString &typed) {
    if (!isHash(stored))
        return stored == typed;
    initSodium();
    const QByteArray hashed = stored.toLatin1();
    const QByteArray text = typed.toUtf8();
    return crypto_pwhash_str_verify(hashed.constData(), text.constData(), size_t(text.size())) == 0;
}

} // namespace Passwords
