#pragma once

#include "platform/db/Result.h"

#include <QString>

namespace tvx::pos {

class PosConnections;

// The logged-in cashier's change of his own password, linked-net only. The old password is
// checked on the central book; the new one is stored as its hash on the central book and then
// on the local file, each in its own transaction: when the local write fails the next
// download brings the new password. A refusal comes back as the failure to show ("The old
// password you input is wrong!", "The new password and the confirm password are different!").
Status ChangeCashierPassword(PosConnections &stores, const QString &cashierNo, const QString &oldPassword,
                             const QString &newPassword, const QString &confirmation);

inline constexpr const char *OldPasswordWrongText = "The old password you input is wrong!";
inline constexpr const char *PasswordsDifferText = "The new password and the confirm password are different!";

} // namespace tvx::pos
