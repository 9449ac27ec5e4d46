/*
 * Binds the fields of one settlement account to edit boxes and fills the type box from the
 * database. The constructor only builds the controls and declares how the record is treated on
 * saving; nothing is read there. IniForm then reads the types and hands over to the base form,
 * which works on the record.
 */
#include "backoffice/masterdata/forms/finance/TfrmRePayEdit.h"

#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/masterdata/forms/finance/SettlementAccountTypes.h"
#include "backoffice/masterdata/rules/Amounts.h"
#include "shared/routines/MessageBoxes.h"

#include <QComboBox>
#include <QLineEdit>

namespace tvx::masterdata {

TfrmRePayEdit::TfrmRePayEdit(QWidget *parent) : TfrmMasterRecordEdit(MasterKind::SettlementAccount, parent)
{
    setWindowTitle(QStringLiteral("Payment Account Edit"));
    fields().text(QStringLiteral("Code"), QStringLiteral("AccSubjectCode"))->setMaxLength(30);
    fields().text(QStringLiteral("Name"), QStringLiteral("AccSubjectName"))->setMaxLength(100);
    m_type = fields().lookup(QStringLiteral("Type"), QStringLiteral("TypeNo"));
    fields().text(QStringLiteral("Bank account"), QStringLiteral("BankNo"))->setMaxLength(50);
    fields().amount(QStringLiteral("Opening balance"), QStringLiteral("BeginAmount"), AmountDecimals);
    // A new account is the operator's own and starts with its opening balance, whatever the
    // account saved before it was.
    setOwnFields({QStringLiteral("SysFlag"), QStringLiteral("Amount")});
    setBalance(BalanceInvariant::settlementAccount());
}

void TfrmRePayEdit::loadTypes()
{
    m_type->clear();
    // The blank item carries no value and stands for no type. It is the only item left when there
    // is no connection or the read fails.
    m_type->addItem(QString());
    if (!frame::DMFM().hasConnection())
        return;
    const Result<db::DataSet> types = SettlementAccountTypes(frame::DMFM().PADOConnetion1());
    if (!types) {
        frame::ShowErrorBox(types.error());
        return;
    }
    // The operator sees the trimmed TypeName, while TypeNo goes along as the item's data, as text.
    for (int row = 0; row < types->rowCount(); ++row)
        m_type->addItem(types->value(row, QStringLiteral("TypeName")).toString().trimmed(),
                        types->value(row, QStringLiteral("TypeNo")).toString());
}

void TfrmRePayEdit::IniForm()
{
    // The record's type is shown among the types, so they come first.
    loadTypes();
    TfrmMasterRecordEdit::IniForm();
}

} // namespace tvx::masterdata
