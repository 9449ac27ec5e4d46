#pragma once

#include "platform/db/DataSet.h"
#include "platform/db/Result.h"

#include <QString>

namespace tvx::masterdata {

// The balance of a supplier, a client or a settlement account moves with its initial amount:
// on every post, balance := initial + (balance as loaded - initial as loaded). The values as
// loaded are those of the record when the editor opened it, and zero for a record being added,
// so that bills posted meanwhile are never overwritten by the initial amount alone.
class BalanceInvariant {
public:
    BalanceInvariant(QString initialField, QString balanceField);

    static BalanceInvariant supplier();           // PreAmount, NeedPay
    static BalanceInvariant client();             // PreAmount, NeedRecive
    static BalanceInvariant settlementAccount();  // BeginAmount, Amount

    // The editor opened an existing record: its current values are the values as loaded.
    void recordLoaded(const db::DataSet &record);
    // The editor starts a new record (also for "Go on adding"): both values as loaded are zero.
    void recordAdded();

    // Sets the balance of the current row from its initial amount, rounded to the amount scale.
    Status apply(db::DataSet &record) const;

    double balanceFor(double initial) const;

private:
    QString m_initialField;
    QString m_balanceField;
    double m_initialLoaded = 0.0;
    double m_balanceLoaded = 0.0;
};

} // namespace tvx::masterdata
