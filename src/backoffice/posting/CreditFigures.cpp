/*
 * Reads one credit figure of a client, with the kind choosing the SQL expression and the database
 * doing the rounding.
 */
#include "backoffice/posting/CreditFigures.h"

#include "platform/db/Connection.h"

namespace tvx::posting {

Result<double> GetClientCredit(const db::Connection &connection, const QString &clientNo, int kind)
{
    const char *figure = nullptr;
    switch (static_cast<ClientCreditKind>(kind)) {
    case ClientCreditKind::OpenBalance: figure = "COALESCE(NeedRecive, 0) - COALESCE(AdvanceAmount, 0)"; break;
    case ClientCreditKind::CreditDays: figure = "SDayMax"; break;
    case ClientCreditKind::CreditAmount: figure = "SAmountMax"; break;
    }
    // A kind outside 0 to 2 matches no case, so the pointer is still null and no query is run.
    if (!figure)
        return 0.0;
    const auto value = connection.scalar(
        QStringLiteral("SELECT CAST(ROUND(%1, 2) AS DECIMAL(18,2)) FROM JBClient WHERE ClientNo = :ClientNo")
            .arg(QLatin1String(figure)),
        {{QStringLiteral("ClientNo"), clientNo}});
    if (!value)
        return Result<double>::failure(value.error());
    // A null value converts to 0.0, which covers both a missing client and a null figure.
    return value->toDouble();
}

} // namespace tvx::posting
