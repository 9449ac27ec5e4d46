/*
 * Takes a goods record through its save. CompleteGoodsName() may fill the name before
 * CheckGoodsRecord() refuses an empty one, and PrepareGoodsForSave() then fills defaults in the
 * record without touching the database. SaveGoodsColorSizeGroups() comes after the row is written,
 * since it updates JBGoods by the GoodsNo found in the record. The record is the state they share,
 * and later steps read fields that earlier ones may have set.
 */
#include "backoffice/masterdata/rules/GoodsSaving.h"

#include "backoffice/masterdata/rules/ColorSizeGroups.h"
#include "platform/db/Connection.h"

namespace tvx::masterdata {

namespace {

// Text of spaces alone counts as not filled.
bool filled(const db::DataSet &record, const char *field)
{
    return !record.text(QLatin1String(field)).trimmed().isEmpty();
}

// A quantity of 0 units per unit says as little as none.
bool quantityGiven(const db::DataSet &record, const char *field)
{
    return record.value(QLatin1String(field)).toDouble() != 0;
}

// Null and 0 both count as unset, as does text that toInt() can not read, which gives 0.
bool unsetNumber(const db::DataSet &record, const char *field)
{
    return record.isNull(QLatin1String(field)) || record.value(QLatin1String(field)).toInt() == 0;
}

GoodsRefusal hint(const char *text, const char *field)
{
    return {QString::fromUtf8(text), QLatin1String(field), false};
}

GoodsRefusal box(const char *text, const char *field)
{
    return {QString::fromUtf8(text), QLatin1String(field), true};
}

} // namespace

void CompleteGoodsName(db::DataSet &record, const QString &typeName)
{
    if (!filled(record, "GoodsName") && !typeName.trimmed().isEmpty())
        record.setValue(QStringLiteral("GoodsName"), typeName.trimmed());
}

std::optional<GoodsRefusal> CheckGoodsRecord(const db::DataSet &record, bool colorSizeSwitch)
{
    if (!filled(record, "GoodsCode"))
        return hint("The code of the goods can not be empty!", "GoodsCode");
    if (!filled(record, "GoodsName"))
        return hint("The name of the goods can not be empty!", "GoodsName");
    if (!colorSizeSwitch) {
        if (record.isNull(QStringLiteral("CSOptions")))
            return box("the Color && Size Option can not be empty!", "CSOptions");
        // Options 1 and 3 need a colour group, 2 and 3 a size group; with 3 and both groups empty
        // the colour group is reported, being tested first.
        const int options = record.value(QStringLiteral("CSOptions")).toInt();
        if ((options == 1 || options == 3) && !filled(record, "CGroupNo"))
            return box("Color Group can not be empty!", "CGroupNo");
        if ((options == 2 || options == 3) && !filled(record, "SGroupNo"))
            return box("Szie Group can not be empty!", "SGroupNo");
    }
    if ((filled(record, "SmallUnit") || filled(record, "BigUnit")) && !filled(record, "BaseUnit"))
        return hint("Please input the basic unit when the small unit or packing  unit is not empty!", "SmallUnit");
    // Unit and quantity must be both given or both missing: "box" with 12 passes, while "box" with
    // 0, or 12 without a unit, is refused.
    if (filled(record, "SmallUnit") != quantityGiven(record, "SmallUnitQty"))
        return hint("The unit related data can not be empty!", "SmallUnit");
    if (filled(record, "BigUnit") != quantityGiven(record, "BigUnitQty"))
        return hint("The unit related data can not be empty!", "BigUnit");
    return std::nullopt;
}

void PrepareGoodsForSave(db::DataSet &record, int salesType)
{
    // The code is copied as it stands, so the check for an empty code has to come first if the
    // barcode is to be filled.
    if (!filled(record, "BarCode"))
        record.setValue(QStringLiteral("BarCode"), record.value(QStringLiteral("GoodsCode")));
    if (unsetNumber(record, "BarcodeType"))
        record.setValue(QStringLiteral("BarcodeType"), 1);
    // Blank text is replaced by a null, so the column holds no type rather than an empty key.
    if (!filled(record, "GoodsTypeNo"))
        record.setValue(QStringLiteral("GoodsTypeNo"), QVariant());
    for (const char *flag : {"StopFlag", "NewFlag", "DiscountFlag", "StoreFlag"})
        if (record.isNull(QLatin1String(flag)))
            record.setValue(QLatin1String(flag), 0);
    record.setValue(QStringLiteral("SalesType"), salesType);
}

bool ChosenListIsEmpty(const QStringList &memberNos)
{
    // The size is tested before first() is called, which needs an entry in the list. The system
    // row together with another number counts as a choice.
    return memberNos.isEmpty() || (memberNos.size() == 1 && IsSystemColorSizeRow(memberNos.first()));
}

Status SaveGoodsColorSizeGroups(db::Connection &connection, const frame::LoginContext &login,
                                db::DataSet &record, const OwnColorsSizes &chosen)
{
    const QString goodsNo = record.text(QStringLiteral("GoodsNo"));
    const QString goodsCode = record.text(QStringLiteral("GoodsCode"));
    // Gives the group number to store for one kind: the system number once the own group is
    // removed, or what SaveOwnGroup() returns for the chosen members.
    const auto ownGroup = [&](ColorSizeKind kind, const QStringList &members) -> Result<QString> {
        if (ChosenListIsEmpty(members)) {
            if (Status s = RemoveOwnGroup(connection, kind, goodsNo); !s)
                return Result<QString>::failure(s.error());
            return QString::fromLatin1(SystemColorSizeNo);
        }
        return SaveOwnGroup(connection, login, kind, goodsNo, goodsCode, members);
    };
    const Result<QString> colorGroup = ownGroup(ColorSizeKind::Color, chosen.colorNos);
    if (!colorGroup)
        return Status::failure(colorGroup.error());
    const Result<QString> sizeGroup = ownGroup(ColorSizeKind::Size, chosen.sizeNos);
    if (!sizeGroup)
        return Status::failure(sizeGroup.error());
    const bool colors = !ChosenListIsEmpty(chosen.colorNos);
    const bool sizes = !ChosenListIsEmpty(chosen.sizeNos);
    // Colours add 1 and sizes add 2, matching the values CheckGoodsRecord() tests: sizes alone
    // give 2, both give 3.
    const int options = (colors ? 1 : 0) + (sizes ? 2 : 0);
    const Result<int> updated = connection.execute(
        QStringLiteral("UPDATE JBGoods SET CSOptions = :Options, CGroupNo = :CGroupNo, SGroupNo = :SGroupNo "
                       "WHERE GoodsNo = :GoodsNo"),
        {{QStringLiteral("Options"), options},
         {QStringLiteral("CGroupNo"), *colorGroup},
         {QStringLiteral("SGroupNo"), *sizeGroup},
         {QStringLiteral("GoodsNo"), goodsNo}});
    if (!updated)
        return Status::failure(updated.error());
    // The record follows only after the UPDATE has succeeded, so a failure leaves these three
    // fields as they were; group changes already made are left to the caller's rollback.
    record.setValue(QStringLiteral("CSOptions"), options);
    record.setValue(QStringLiteral("CGroupNo"), *colorGroup);
    record.setValue(QStringLiteral("SGroupNo"), *sizeGroup);
    return {};
}

} // namespace tvx::masterdata
