#pragma once

#include "platform/db/Result.h"

#include <QString>

namespace tvx::db {
class Connection;
}

namespace tvx::trade {

// What the sales bill shows beside its client, as plain decimal numbers: the receivable less
// the advance, the credit days and the credit amount. No client shows the initial texts.
struct ClientCreditTexts {
    QString debt = QStringLiteral("00.00");
    QString days = QStringLiteral("0");
    QString amount = QStringLiteral("00.00");
};

Result<ClientCreditTexts> ReadClientCredit(const db::Connection &connection, const QString &clientNo);

} // namespace tvx::trade
