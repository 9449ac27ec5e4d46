/*
 * Sets up the list of discount bands and the editor for a single band. The editor only binds its
 * boxes to columns; the rule for a valid band is CheckCardDiscount, handed to the base class.
 */
#include "backoffice/frontdesk/forms/TfrmCardDiscount.h"

namespace tvx::frontdesk {

TfrmCardDiscountEdit::TfrmCardDiscountEdit(QWidget *parent) : TfrmDeskRecordEdit(CheckCardDiscount, parent)
{
    setWindowTitle(QStringLiteral("The member's discount setting edit"));
    masterdata::FieldGrid &f = fields();
    // The second argument names the column and has to match the record; the first is just the
    // caption.
    f.text(QStringLiteral("The down-limit of consumption"), QStringLiteral("DownAmount"));
    f.text(QStringLiteral("The upper-limit of consumption"), QStringLiteral("UpAmount"));
    f.text(QStringLiteral("Discount(%)"), QStringLiteral("Discount"));
}

TfrmCardDiscount::TfrmCardDiscount(QWidget *parent) : TfrmRootBaseInfo(parent)
{
    setWindowTitle(QStringLiteral("The member's discount setting"));
    setMDataSQL(QStringLiteral("SQLCardDiscount"));
    setMTableName(QStringLiteral("QTCardDiscount"));
    setBTableKey(QStringLiteral("IntegralNo"));
    setRootSetForm(new TfrmCardDiscountEdit(this));
}

} // namespace tvx::frontdesk
