#pragma once

#include <QString>

// Passwords are kept as salted hashes of the typed text, never as the text itself.
namespace Passwords {

QString hash(const QString &typed);
// True when the typed text is the password that was stored; a stored value that is no hash is
// a password kept as typed by an older release, compared exactly.
bool matches(const QString &stored, const QString &typed);
bool isHash(const QString &stored);

} // namespace Passwords
