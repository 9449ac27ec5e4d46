/*
 * Keeps a balance field in step with an edited initial amount by carrying over the difference
 * between the two at load time. recordLoaded or recordAdded fixes that difference first; apply
 * then reads the new initial amount from the row and writes the balance.
 */
#include "backoffice/masterdata/rules/BalanceInvariant.h"

#include "backoffice/masterdata/rules/Amounts.h"

#include <utility>

namespace tvx::masterdata {

BalanceInvariant::BalanceInvariant(QString initialField, QString balanceField)
    : m_initialField(std::move(initialField)), m_balanceField(std::move(balanceField))
{
}

BalanceInvariant BalanceInvariant::supplier()
{
    return BalanceInvariant(QStringLiteral("PreAmount"), QStringLiteral("NeedPay"));
}

BalanceInvariant BalanceInvariant::client()
{
    return BalanceInvariant(QStringLiteral("PreAmount"), QStringLiteral("NeedRecive"));
}

BalanceInvariant BalanceInvariant::settlementAccount()
{
    return BalanceInvariant(QStringLiteral("BeginAmount"), QStringLiteral("Amount"));
}

void BalanceInvariant::recordLoaded(const db::DataSet &record)
{
    m_initialLoaded = RoundAmount(record.value(m_initialField).toDouble());
    m_balanceLoaded = RoundAmount(record.value(m_balanceField).toDouble());
}

void BalanceInvariant::recordAdded()
{
    m_initialLoaded = 0.0;
    m_balanceLoaded = 0.0;
}

// With 100 initial and 250 balance as loaded the difference is 150, so an initial amount of 120
// gives 270.
double BalanceInvariant::balanceFor(double initial) const
{
    return RoundAmount(RoundAmount(initial) + (m_balanceLoaded - m_initialLoaded));
}

// The result depends on the loaded pair, not on the balance now in the row, so a repeated call
// gives the same value instead of adding the change twice.
Status BalanceInvariant::apply(db::DataSet &record) const
{
    if (!record.hasField(m_initialField) || !record.hasField(m_balanceField))
        return Status::failure(QStringLiteral("The record has no fields %1 and %2.").arg(m_initialField, m_balanceField));
    const double balance = balanceFor(record.value(m_initialField).toDouble());
    if (!record.setValue(m_balanceField, balance))
        return Status::failure(QStringLiteral("The balance %1 cannot be set.").arg(m_balanceField));
    return {};
}

} // namespace tvx::masterdata
