/*
 * Lists the payment methods from the settlement accounts, with deletion under the rules of that
 * kind and adding shut off.
 */
#include "backoffice/masterdata/forms/finance/TfrmBalanceType.h"

#include "backoffice/masterdata/forms/finance/MasterRowDelete.h"
#include "backoffice/masterdata/forms/finance/TfrmBalanceTypeEdit.h"

#include <QAction>

namespace tvx::masterdata {

TfrmBalanceType::TfrmBalanceType(QWidget *parent) : TfrmRootBaseInfo(parent)
{
    setWindowTitle(QStringLiteral("Payment method"));
    setMDataSQL(QStringLiteral("SQLBalanceType"));
    setBWhere(QStringLiteral("1=1"));
    setMTableName(QStringLiteral("JBAccountDetail"));
    setBTableKey(QStringLiteral("AccSubjectNo"));
    setRootSetForm(new TfrmBalanceTypeEdit(this));
    UseMasterRowDelete(*this, MasterKind::SettlementAccount);
    // An editor without fields would add an account without code or name.
    tvxAction().bAdd->setVisible(false);
}

void TfrmBalanceType::LoadUserRights()
{
    TfrmRootBaseInfo::LoadUserRights();
    // The base call comes first, so whatever it sets for Add from the user's rights is overridden
    // here.
    tvxAction().bAdd->setEnabled(false);
}

} // namespace tvx::masterdata
