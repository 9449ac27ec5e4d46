#pragma once

#include "platform/db/Result.h"

#include <QString>

#include <optional>

namespace tvx::bills {

// The first check of a bill that failed before its save: the message, and the header field
// whose editor the operator is sent to correct it (empty: the lines, or a database error).
struct BillCheckFailure {
    QString field;
    QString message;
};
using BillCheck = std::optional<BillCheckFailure>;

inline Status CheckStatus(const BillCheck &failed)
{
    return failed ? Status::failure(failed->message) : Status();
}

} // namespace tvx::bills
