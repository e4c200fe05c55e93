#pragma once
// The password is kept only in a one-way form: value 1 of vorna.cnf holds a
// digest of the typed password padded or cut to 10 characters, itself exactly
// 10 characters from an alphabet without commas or quotes.
#include <QString>

namespace shell {

// The stored form of a typed password (also of an empty one).
QString passwordDigest(const QString &typed);
// True when the typed password (its first 10 characters count) matches value 1.
bool passwordMatches(const QString &typed, const QString &stored);

} // namespace shell
