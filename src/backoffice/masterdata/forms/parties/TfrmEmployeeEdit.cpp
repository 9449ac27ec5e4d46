/*
 * Builds the employee editor and keeps the department and shop columns in step with what is shown.
 * The department is written as number and name together, whether it comes from the picker or from
 * the node chosen in the list. The record's QTEmployeeFlag decides whether the shop row is
 * visible. Opening a record and going on to the next one both end in NextRecordStarted, which
 * refills the shop list and then sets that visibility.
 */
#include "backoffice/masterdata/forms/parties/TfrmEmployeeEdit.h"

#include "backoffice/frame/forms/data/RecordBinding.h"
#include "backoffice/frame/forms/types/PickTypeNode.h"
#include "backoffice/masterdata/forms/parties/LookupList.h"
#include "backoffice/masterdata/forms/parties/PickBox.h"

#include <QCheckBox>
#include <QComboBox>

namespace tvx::masterdata {

TfrmEmployeeEdit::TfrmEmployeeEdit(QWidget *parent) : TfrmMasterRecordEdit(MasterKind::Employee, parent)
{
    setWindowTitle(QStringLiteral("Employee Edit"));
    // The department box of the next employee starts empty, with the department behind it.
    setOwnFields({QStringLiteral("DepartmentNo"), QStringLiteral("DepartmentName")});
    FieldGrid &f = fields();
    f.text(QStringLiteral("Code"), QStringLiteral("EmployeeCode"));
    f.text(QStringLiteral("Name"), QStringLiteral("EmployeeName"));
    // The box is bound to the name only; pickDepartment also stores the number behind it.
    addPicker(f.pick(QStringLiteral("Department"), QStringLiteral("DepartmentName")), [this] { pickDepartment(); });
    f.textList(QStringLiteral("Sex"), QStringLiteral("Sex"), {QStringLiteral("Male"), QStringLiteral("Fmale")});
    f.number(QStringLiteral("Age"), QStringLiteral("Age"), 150);
    f.textList(QStringLiteral("Diploma"), QStringLiteral("Diploma"),
               {QStringLiteral("Primary"), QStringLiteral("Junior High"), QStringLiteral("Secondary"),
                QStringLiteral("Senior middle"), QStringLiteral("College"), QStringLiteral("Undergraduate course"),
                QStringLiteral("master's degree"), QStringLiteral("PhD")});
    f.date(QStringLiteral("Birthday"), QStringLiteral("BirthDay"));
    f.date(QStringLiteral("Join Date"), QStringLiteral("JoinDate"));
    f.text(QStringLiteral("Position"), QStringLiteral("Duty"));
    f.text(QStringLiteral("Telephone"), QStringLiteral("Telephoe"));
    f.text(QStringLiteral("Mobile Phone"), QStringLiteral("MobilePhone"));
    f.text(QStringLiteral("Fax"), QStringLiteral("Fax"));
    f.text(QStringLiteral("Email"), QStringLiteral("Email"));
    f.text(QStringLiteral("ID Card"), QStringLiteral("IdCard"));
    f.amount(QStringLiteral("Wage"), QStringLiteral("Wage"));
    f.amount(QStringLiteral("Royalty rate(%)"), QStringLiteral("TSRate"));
    f.flag(QStringLiteral("Seller"), QStringLiteral("CountermanFlag"));
    f.flag(QStringLiteral("Not Used"), QStringLiteral("StopFlag"));
    // These two inputs are kept as members because the connections below and showShop need them
    // after the layout is done.
    m_guide = f.flag(QStringLiteral("Shopping guide"), QStringLiteral("QTEmployeeFlag"));
    m_shop = f.lookup(QStringLiteral("Shop"), QStringLiteral("ShopNo"));
    f.memo(QStringLiteral("Memo"), QStringLiteral("Memo"));
    // After the binding has stored the tick.
    connect(m_guide, &QCheckBox::clicked, this, &TfrmEmployeeEdit::guideChanged);
    // A counter belongs to one shop.
    connect(m_shop, &QComboBox::activated, this, [this] { setRecordValue(QStringLiteral("ShopTemNo"), QVariant()); });
}

void TfrmEmployeeEdit::pickDepartment()
{
    // An empty number means that nothing was picked, and the present department then stays.
    const frame::PickedType picked = frame::PickTypeNode(QStringLiteral("TfrmDepartMent"), this);
    if (picked.no.isEmpty())
        return;
    setRecordValue(QStringLiteral("DepartmentNo"), picked.no);
    setRecordValue(QStringLiteral("DepartmentName"), picked.name);
}

void TfrmEmployeeEdit::guideChanged(bool guide)
{
    // Unticking nulls both the shop and its counter, so a hidden row leaves no old shop in the
    // record. Ticking clears nothing and just shows the row.
    if (!guide) {
        setRecordValue(QStringLiteral("ShopNo"), QVariant());
        setRecordValue(QStringLiteral("ShopTemNo"), QVariant());
    }
    showShop();
}

void TfrmEmployeeEdit::showShop()
{
    // The flag is read from the record and not from the check box, which is why guideChanged must
    // run after the binding has stored the tick. A null flag converts to 0 and hides the row.
    fields().setRowVisible(m_shop, dtsBaseInfo().value(QStringLiteral("QTEmployeeFlag")).toInt() == 1);
}

void TfrmEmployeeEdit::RecordOpened()
{
    // These presets are for a new employee only; opening an existing one changes none of its
    // columns. Without a node chosen in the list, the department is left as it is.
    if (isAdding()) {
        if (!TypeNoValue().isEmpty()) {
            setRecordValue(QStringLiteral("DepartmentNo"), TypeNoValue());
            setRecordValue(QStringLiteral("DepartmentName"), TypeNameValue());
        }
        // The party editor offers only employees with CountermanFlag=1 as salesmen, so this preset
        // lets a new employee be picked there.
        setRecordValue(QStringLiteral("CountermanFlag"), 1);
    }
    NextRecordStarted();
}

// The guide flag and the shop are not among the own fields, so AddData does not clear them for the
// next employee. The row's visibility therefore has to be worked out again from the new record.
void TfrmEmployeeEdit::NextRecordStarted()
{
    FillLookupList(*m_shop, QStringLiteral("QTShop"), QStringLiteral("ShopNo"), QStringLiteral("ShopName"));
    // The shop list must be filled before the refresh, so that the box can select the record's
    // shop.
    dsBaseInfo().refresh();
    showShop();
}

} // namespace tvx::masterdata
