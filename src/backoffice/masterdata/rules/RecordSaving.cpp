/*
 * Brings a checked record into the form in which it is stored and finds the key for a new stock
 * in/out type. PrepareRecordForSave changes the current row in memory only; the caller writes it
 * afterwards. Its steps skip columns the row does not have, and the first column that cannot be
 * set stops the work with an error, leaving earlier changes in the row.
 */
#include "backoffice/masterdata/rules/RecordSaving.h"

#include "shared/routines/RowWriting.h"

#include <QStringList>

namespace tvx::masterdata {

namespace {

// Columns that refer to another list; an empty text there would name no row.
QStringList referenceFields(MasterKind kind)
{
    // The TypeNo of expenses and settlement accounts needs no entry, because CheckRecord already
    // refuses a blank one.
    switch (kind) {
    case MasterKind::Employee:
        return {QStringLiteral("DepartmentNo")};
    case MasterKind::Supplier:
        return {QStringLiteral("SupplierTypeNo"), QStringLiteral("EmployeeNo")};
    case MasterKind::Client:
        return {QStringLiteral("TypeNo"), QStringLiteral("EmployeeNo"), QStringLiteral("ClientLevelNo")};
    case MasterKind::Store:
        return {QStringLiteral("EmployeeNo")};
    default:
        return {};
    }
}

bool savesStopFlagAsZero(MasterKind kind)
{
    return kind == MasterKind::Employee || kind == MasterKind::Supplier || kind == MasterKind::Client
        || kind == MasterKind::Store;
}

// Sets the field of the current row when the row has it.
Status setIfPresent(db::DataSet &record, const QString &field, const QVariant &value)
{
    // A missing column counts as success, so a record loaded with fewer columns can still be
    // saved.
    if (!record.hasField(field))
        return {};
    if (!record.setValue(field, value))
        return Status::failure(QStringLiteral("The field %1 cannot be set.").arg(field));
    return {};
}

} // namespace

Status PrepareRecordForSave(MasterKind kind, db::DataSet &record, bool adding)
{
    const QString stopFlag = QStringLiteral("StopFlag");
    // Only a null is replaced; a stored 1 stays, so saving does not bring a stopped record back
    // into use.
    if (savesStopFlagAsZero(kind) && record.hasField(stopFlag) && record.isNull(stopFlag))
        if (auto st = setIfPresent(record, stopFlag, 0); !st)
            return st;
    // A text of spaces counts as empty too. Columns already null are passed over, so they are not
    // set again without need.
    for (const QString &field : referenceFields(kind))
        if (record.hasField(field) && !record.isNull(field) && record.text(field).trimmed().isEmpty())
            if (auto st = setIfPresent(record, field, QVariant()); !st)
                return st;
    // Clears what is left over when the guide flag is taken away: an employee with flag 0 or null
    // and a ShopNo from before is saved with both shop columns null.
    if (kind == MasterKind::Employee && record.value(QStringLiteral("QTEmployeeFlag")).toInt() != 1)
        for (const QString &field : {QStringLiteral("ShopNo"), QStringLiteral("ShopTemNo")})
            if (record.hasField(field) && !record.isNull(field))
                if (auto st = setIfPresent(record, field, QVariant()); !st)
                    return st;
    // Only a new row gets the 0. When an existing type is edited its SysFlag stays, otherwise a
    // system type would lose its mark on the first save.
    if (kind == MasterKind::STInOutType && adding)
        return setIfPresent(record, QStringLiteral("SysFlag"), 0);
    return {};
}

Result<int> NextSTInOutTypeNo(db::Connection &connection)
{
    const auto largest = frame::GetTableMax(connection, QStringLiteral("JBSTInOutType"), QStringLiteral("STInOutTypeNo"));
    if (!largest)
        return Result<int>::failure(largest.error());
    // With 12 as the largest stored key the new type gets 13. The number is only computed here,
    // not reserved.
    return static_cast<int>(*largest + 1);
}

} // namespace tvx::masterdata
