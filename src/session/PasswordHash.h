#pragma once

#include <QString>

namespace tamberlo::password {

// Stored form: "$pbkdf2-sha256$<iterations>$<salt base64>$<hash base64>".
// The prefix is longer than any password the user master accepts, so a stored
// hash can never be taken for a plain password.
inline const QString HashPrefix = QStringLiteral("$pbkdf2-sha256$");

// PBKDF2-HMAC-SHA-256 of the trimmed password with a fresh random salt.
QString hash(const QString &password);

bool isHashForm(const QString &stored);

// Whether the typed password (trimmed) matches a stored hash form. Constant time
// in the hash comparison; false for anything that is not a valid hash form.
bool verifyHash(const QString &stored, const QString &typed);

// Exact comparison of two texts in time independent of where they differ.
bool constantTimeEquals(const QByteArray &a, const QByteArray &b);

} // namespace tamberlo::password
