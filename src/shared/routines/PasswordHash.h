#pragma once

#include "platform/db/Result.h"

#include <QString>

namespace tvx::frame {

// Operator, cashier and card passwords are kept as salted password hashes (Argon2id text
// with its own parameters), never as typed.
Result<QString> HashPassword(const QString &plain);
// True when `stored` is a password hash and `plain` matches it.
bool VerifyPassword(const QString &stored, const QString &plain);
// True when a stored value is a password hash rather than a password kept as typed.
bool IsPasswordHash(const QString &stored);

// The check of a typed password against a stored value of either kind. A value kept as
// typed from older books is accepted once; the caller then stores HashPassword(plain).
enum class PasswordCheck { Wrong, Right, RightButStoredPlain };
PasswordCheck CheckStoredPassword(const QString &stored, const QString &plain);

} // namespace tvx::frame
