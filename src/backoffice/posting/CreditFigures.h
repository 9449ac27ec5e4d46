#pragma once

#include "platform/db/Result.h"

#include <QString>

namespace tvx::db {
class Connection;
}

namespace tvx::posting {

enum class ClientCreditKind { OpenBalance = 0, CreditDays = 1, CreditAmount = 2 };

// The credit figures the sales bills show beside the client, each rounded to two decimals:
// kind 0 the receivable less the advance, 1 the credit days SDayMax, 2 the credit amount
// SAmountMax. An unknown client, a null figure or any other kind gives 0.
Result<double> GetClientCredit(const db::Connection &connection, const QString &clientNo, int kind);

} // namespace tvx::posting
