#include "backoffice/masterdata/forms/parties/TfrmPartyEdit.h"

#include "backoffice/frame/forms/types/PickTypeNode.h"
#include "backoffice/frame/routines/MessageBoxes.h"
#include "backoffice/masterdata/forms/parties/PickBox.h"
#include "backoffice/masterdata/forms/pick/SelectBaseNOrder.h"

#include <QComboBox>

namespace tvx::masterdata {

TfrmPartyEdit::TfrmPartyEdit(MasterKind kind, BalanceInvariant balance, QWidget *parent)
    : TfrmMasterRecordEdit(kind, parent), m_balance(std::move(balance))
{
}

PickBox *TfrmPartyEdit::addTypeBox(const QString &caption, const QString &keyField, const QString &nameField,
                                   const QString &typeWindowClass)
{
    m_typeKeyField = keyField;
    m_typeNameField = nameField;
    m_typeWindowClass = typeWindowClass;
    PickBox *box = fields().pick(caption, nameField);
    addPicker(box, [this] { pickType(); });
    return box;
}

PickBox *TfrmPartyEdit::addSalesmanBox()
{
    PickBox *box = fields().pick(QStringLiteral("Salesman"), QStringLiteral("EmployeeName"));
    addPicker(box, [this] { pickSalesman(); });
    return box;
}

QComboBox *TfrmPartyEdit::addPriceLevel(const QString &caption, const QString &prefix)
{
    QStringList items{QString()};
    for (int level = 1; level <= 4; ++level)
        items << QStringLiteral("%1 %2").arg(prefix).arg(level);
    return fields().indexList(caption, QStringLiteral("PriceLevel"), items);
}

QComboBox *TfrmPartyEdit::addAccountType()
{
    QComboBox *list = fields().indexList(QStringLiteral("Settlement"), QStringLiteral("AccounType"),
                                         {QStringLiteral("收货"), QStringLiteral("月结")});
    fields().setRowVisible(list, false);
    return list;
}

void TfrmPartyEdit::pickType()
{
    const frame::PickedType picked = frame::PickTypeNode(m_typeWindowClass, this);
    if (picked.no.isEmpty())
        return;
    setRecordValue(m_typeKeyField, picked.no);
    setRecordValue(m_typeNameField, picked.name);
}

void TfrmPartyEdit::pickSalesman()
{
    db::DataSet employee;
    const Result<bool> chosen =
        SelectEmployee(QStringLiteral("EmployeeName"), QString(), QStringLiteral("CountermanFlag=1"), employee, this);
    if (!chosen) {
        frame::ShowErrorBox(chosen.error());
        return;
    }
    if (!*chosen)
        return;
    setRecordValue(QStringLiteral("EmployeeNo"), employee.value(QStringLiteral("EmployeeNo")));
    setRecordValue(QStringLiteral("EmployeeName"), employee.value(QStringLiteral("EmployeeName")));
}

void TfrmPartyEdit::RecordOpened()
{
    if (!isAdding()) {
        m_balance.recordLoaded(dtsBaseInfo());
        return;
    }
    m_balance.recordAdded();
    if (!TypeNoValue().isEmpty()) {
        setRecordValue(m_typeKeyField, TypeNoValue());
        setRecordValue(m_typeNameField, TypeNameValue());
    }
}

void TfrmPartyEdit::NextRecordStarted() { m_balance.recordAdded(); }

Status TfrmPartyEdit::BeforeWrite(db::DataSet &record) { return m_balance.apply(record); }

frame::RecordSaveResult TfrmPartyEdit::SaveRecord()
{
    frame::RecordSaveResult result = TfrmMasterRecordEdit::SaveRecord();
    // What was written is now the record as loaded: another save of it starts from there.
    if (result.ok())
        m_balance.recordLoaded(dtsBaseInfo());
    return result;
}

} // namespace tvx::masterdata
