/*
 * Describes the master tables that can be imported into and works out which destination columns
 * the operator may choose for each. The descriptions are a fixed list; ImportDestinations takes
 * one of them and asks the book's data dictionary for the columns under its data key, or the table
 * itself when the dictionary has no rows for that key. The related names in a description serve
 * twice: they are offered as destinations in that second case, and the import run turns them into
 * numbers.
 */
#include "backoffice/crm/rules/ImportTargets.h"

#include "platform/db/Connection.h"
#include "shared/routines/RowWriting.h"

namespace tvx::crm {

// The list is built on the first call and lives until the program ends, so references into it stay
// valid. Entries are filled by position and must follow the member order of ImportTarget. Colour
// and size leave the code field empty, which switches off the check for required fields. The texts
// go through fromUtf8 because some of them are Chinese.
const QList<ImportTarget> &importTargets()
{
    const auto s = [](const char *text) { return QString::fromUtf8(text); };
    static const QList<ImportTarget> targets{
        {s("Goods"), s("SQLGoods"), s("JBGoods"), s("GoodsName"), s("GoodsNo"), 6, s("GoodsCode"), s("商品代码"),
         s("商品名称"),
         {{s("BrandName"), s("BrandNo"), RelatedKind::Brand}, {s("GoodsTypeName"), s("GoodsTypeNo"), RelatedKind::GoodsType}},
         TargetExtras::Goods},
        {s("Client"), s("SQLClient"), s("JBClient"), s("ClientName"), s("ClientNo"), 6, s("ClientCode"), s("客户代码"),
         s("客户名称"), {{s("TypeName"), s("TypeNo"), RelatedKind::ClientType}}, TargetExtras::None},
        {s("Supplier"), s("SQLSupplier"), s("JBSupplier"), s("SupplierName"), s("SupplierNo"), 6, s("SupplierCode"),
         s("供应商代码"), s("供应商名称"), {{s("SupplierTypeName"), s("SupplierTypeNo"), RelatedKind::SupplierType}},
         TargetExtras::None},
        {s("Employee"), s("SQLEmployee"), s("JBEmployee"), s("EmployeeName"), s("EmployeeNo"), 6, s("EmployeeCode"),
         s("员工代码"), s("员工名称"), {{s("DepartmentName"), s("DepartmentNo"), RelatedKind::Department}},
         TargetExtras::None},
        {s("Goods Type"), s("SQLGoodsType"), s("JBGoodsType"), s("GoodsTypeName"), s("GoodsTypeNo"), 4,
         s("GoodsTypeCode"), s("类别代码"), s("类别名称"), {}, TargetExtras::TypeTree},
        {s("Client Type"), s("SQLClientType"), s("JBClientType"), s("TypeName"), s("TypeNo"), 4, s("TypeCode"),
         s("类别代码"), s("类别名称"), {}, TargetExtras::TypeTree},
        {s("Supplier Type"), s("SQLSupplierType"), s("JBSupplierType"), s("SupplierTypeName"), s("SupplierTypeNo"), 4,
         s("SupplierTypeCode"), s("类别代码"), s("类别名称"), {}, TargetExtras::TypeTree},
        {s("Member"), s("SQLCards"), s("QTCards"), s("HolderNAme"), s("CardNo"), 6, s("CardsCode"), s("卡号"), s("姓名"),
         {}, TargetExtras::Member},
        {s("Color"), s("SQLColor"), s("JBColor"), s("ColorName"), s("ColorNo"), 6, {}, {}, {}, {}, TargetExtras::None},
        {s("Size"), s("SQLSize"), s("JBSize"), s("SizeName"), s("SizeNo"), 6, {}, {}, {}, {}, TargetExtras::None},
    };
    return targets;
}

Result<QList<ImportDestination>> ImportDestinations(db::Connection &connection, const ImportTarget &target)
{
    using R = Result<QList<ImportDestination>>;
    const auto exists = frame::TableExists(connection, target.table);
    if (!exists)
        return R::failure(exists.error());
    if (!*exists)
        return R::failure(QStringLiteral("The account book has no table %1 to import %2 into.").arg(target.table, target.caption));
    // The caption is the first of the three names that is not null; an empty text counts as a name
    // and is not skipped.
    const auto rows = connection.query(
        QStringLiteral("SELECT SqFieldName, COALESCE(CClientName, SqCFieldName, SqFieldName) AS Caption, "
                       "ClientVisibleFlag, VisibleFlag FROM XTSqlField WHERE DataNo = :k ORDER BY SerialNo"),
        {{QStringLiteral("k"), target.dataKey}});
    if (!rows)
        return R::failure(rows.error());
    // One row with a ClientVisibleFlag, even 0, makes that flag decide for all rows. With flags 1,
    // 0 and null only the first row is offered, since null reads as 0, whatever VisibleFlag says;
    // if all are null, VisibleFlag decides.
    bool flagged = false;
    for (int row = 0; row < rows->rowCount(); ++row)
        flagged = flagged || !rows->value(row, QStringLiteral("ClientVisibleFlag")).isNull();
    QList<ImportDestination> out;
    for (int row = 0; row < rows->rowCount(); ++row) {
        const char *flag = flagged ? "ClientVisibleFlag" : "VisibleFlag";
        if (rows->value(row, QLatin1String(flag)).toInt() == 1)
            out.append({rows->value(row, QStringLiteral("Caption")).toString(),
                        rows->value(row, QStringLiteral("SqFieldName")).toString()});
    }
    // The test is on the dictionary rows, not on the result: a key that is described but has no
    // visible column gives an empty list, not the table's columns.
    if (!rows->isEmpty())
        return out;
    const auto columns = connection.columnNames(target.table);
    if (!columns)
        return R::failure(columns.error());
    // The key is not offered because the import draws a fresh one for each row. Without dictionary
    // captions, the column name serves as both caption and column.
    for (const QString &column : *columns)
        if (column.compare(target.keyField, Qt::CaseInsensitive) != 0)
            out.append({column, column});
    // Related names are added by hand because the import looks for them among the mapped
    // destinations, while the table may hold only the number: goods get BrandName and
    // GoodsTypeName here.
    for (const RelatedName &related : target.related)
        out.append({related.nameColumn, related.nameColumn});
    return out;
}

} // namespace tvx::crm
