/*
 * Fetches a client's credit figures one at a time and formats them as display text, giving up at
 * the first lookup that fails.
 */
#include "backoffice/trade/rules/stockbills/ClientCreditLabels.h"

#include "backoffice/posting/CreditFigures.h"

namespace tvx::trade {

Result<ClientCreditTexts> ReadClientCredit(const db::Connection &connection, const QString &clientNo)
{
    ClientCreditTexts texts;
    if (clientNo.isEmpty())
        return texts;
    // Position in this array is the kind number passed below, so the two orders must stay in step.
    QString *shown[] = {&texts.debt, &texts.days, &texts.amount};
    for (int kind = 0; kind < 3; ++kind) {
        const auto figure = posting::GetClientCredit(connection, clientNo, kind);
        if (!figure)
            return Result<ClientCreditTexts>::failure(figure.error());
        *shown[kind] = QString::number(*figure, 'f', kind == int(posting::ClientCreditKind::CreditDays) ? 0 : 2);
    }
    return texts;
}

} // namespace tvx::trade
