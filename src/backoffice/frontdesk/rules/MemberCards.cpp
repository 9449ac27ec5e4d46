/*
 * Supplies the fixed texts for a card's type and concession method, settles a card's dependent
 * fields before a save, and moves a stored balance inside a transaction the caller holds.
 */
#include "backoffice/frontdesk/rules/MemberCards.h"

#include "backoffice/frame/routines/numbering/Numbering.h"
#include "backoffice/masterdata/rules/Amounts.h"
#include "platform/db/Connection.h"

namespace tvx::frontdesk {

QStringList CardTypes() { return {QLatin1String(CommonCard), QLatin1String(SavingCard)}; }

QStringList ConcessionMethods()
{
    return {QLatin1String(MemberPrice), QLatin1String(UserDefineDiscount), QLatin1String(TotalConsumptionDiscount)};
}

void PrepareCardForSave(db::DataSet &record)
{
    if (record.isNull(QStringLiteral("StopFlag")))
        record.setValue(QStringLiteral("StopFlag"), 0);
    // A discount left from an earlier method is cleared here: a card switched to "Consume at
    // member price" is stored with a null Discount.
    if (record.text(QStringLiteral("SalesType")) != QLatin1String(UserDefineDiscount))
        record.setValue(QStringLiteral("Discount"), QVariant());
}

Status UpdateCardBalance(db::Connection &connection, const QString &cardsCode, double delta)
{
    const auto stamp = frame::NextDownLogNo(connection, QStringLiteral("QTCards"));
    if (!stamp)
        return Status::failure(stamp.error());
    // The database adds the delta to the stored value itself, so no balance read earlier is
    // written back.
    const auto updated = connection.execute(
        QStringLiteral("UPDATE QTCards SET DownLogNo = :DownLogNo, Amount = COALESCE(Amount, 0) + :Delta "
                       "WHERE CardsCode = :CardsCode"),
        {{QStringLiteral("DownLogNo"), *stamp},
         {QStringLiteral("Delta"), masterdata::RoundAmount(delta)},
         {QStringLiteral("CardsCode"), cardsCode}});
    return Status::of(updated);
}

} // namespace tvx::frontdesk
