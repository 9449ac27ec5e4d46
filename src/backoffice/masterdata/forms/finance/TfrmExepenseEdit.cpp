/*
 * Edits an expense or income item whose type takes two record fields: TypeNo holds the key,
 * TypeName the text in the type box. RecordOpened and pickType set both together, so the name
 * shown and the key stored agree.
 */
#include "backoffice/masterdata/forms/finance/TfrmExepenseEdit.h"

#include "backoffice/frame/forms/types/PickTypeNode.h"

#include <QLineEdit>

namespace tvx::masterdata {

namespace {

const QString TypeNo = QStringLiteral("TypeNo");
const QString TypeName = QStringLiteral("TypeName");

} // namespace

TfrmExepenseEdit::TfrmExepenseEdit(QWidget *parent) : TfrmMasterRecordEdit(MasterKind::Expense, parent)
{
    setWindowTitle(QStringLiteral("Expense/Income edit"));
    fields().text(QStringLiteral("Code"), QStringLiteral("ExpenseCode"))->setMaxLength(30);
    fields().text(QStringLiteral("Name"), QStringLiteral("ExpenseName"))->setMaxLength(100);
    m_typeBox = fields().pick(QStringLiteral("Type"), TypeName);
    addPicker(m_typeBox, [this] { pickType(); });
    fields().memo(QStringLiteral("Memo"), QStringLiteral("Memo"));
    // The type box and the type behind it stay in step: both start empty for the next item.
    setOwnFields({TypeNo, TypeName});
}

void TfrmExepenseEdit::RecordOpened()
{
    // Only a new item takes over the type handed to the editor; an existing one keeps its own.
    if (isAdding() && !TypeNoValue().isEmpty()) {
        setRecordValue(TypeNo, TypeNoValue());
        setRecordValue(TypeName, TypeNameValue());
    }
}

void TfrmExepenseEdit::pickType()
{
    const frame::PickedType picked = frame::PickTypeNode(QStringLiteral("TfrmExpenseType"), this);
    // An empty number means that nothing was picked, and the type already in the record stays.
    if (picked.no.isEmpty())
        return;
    setRecordValue(TypeNo, picked.no);
    setRecordValue(TypeName, picked.name);
}

} // namespace tvx::masterdata
