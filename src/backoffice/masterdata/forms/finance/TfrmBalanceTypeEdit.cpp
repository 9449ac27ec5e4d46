/*
 * Builds the payment-method editor, adding nothing but a window title to the base.
 */
#include "backoffice/masterdata/forms/finance/TfrmBalanceTypeEdit.h"

namespace tvx::masterdata {

TfrmBalanceTypeEdit::TfrmBalanceTypeEdit(QWidget *parent) : TfrmRootSet(parent)
{
    setWindowTitle(QStringLiteral("结算方式编辑"));
}

} // namespace tvx::masterdata
