/*
 * Describes the three stocktaking bills through one shared helper. countKind derives the table
 * names and dictionary keys from a table name and a lines key and sets the common columns and
 * flags. The count-input bill then narrows the column lists it got from there.
 */
#include "backoffice/stock/rules/stocktaking/StocktakingKinds.h"

namespace tvx::stock {

namespace {

bills::BillKind countKind(const QString &caption, const QString &moduleNo, const QString &table, const QString &linesKey)
{
    bills::BillKind kind;
    kind.caption = caption;
    kind.moduleNo = moduleNo;
    // For table CKCheck this gives SQLCKCheck, CKCheckDetail and CKCheckDetailCS. The colour/size
    // key is built from linesKey instead, giving SQLCKCheckeDetailCS, so a lines key that departs
    // from the table name carries over to it.
    kind.headerKey = QStringLiteral("SQL") + table;
    kind.linesKey = linesKey;
    kind.csKey = linesKey + QStringLiteral("CS");
    kind.headerTable = table;
    kind.linesTable = table + QStringLiteral("Detail");
    kind.csTable = table + QStringLiteral("DetailCS");
    kind.billName = table;
    kind.sumColumns = {QStringLiteral("CKAmount")};
    kind.footerColumns = {QStringLiteral("GoodsCode"), QStringLiteral("Quantity"), QStringLiteral("AccountQuantity"),
                          QStringLiteral("RealQuantity"), QStringLiteral("CKAmount")};
    // Counts post what is stored, never what a stale window shows.
    kind.reloadBeforeAudit = true;
    kind.reversible = false;
    return kind;
}

} // namespace

bills::BillKind CountBillKind()
{
    // The dictionary has always spelt the line keys of this bill "Checke".
    return countKind(QStringLiteral("Cehck Bill(first method)"), QStringLiteral("frmCKCheck"), QStringLiteral("CKCheck"),
                     QStringLiteral("SQLCKCheckeDetail"));
}

bills::BillKind WholeCountBillKind()
{
    return countKind(QStringLiteral("Check Bill(second method)"), QStringLiteral("frmCKAllCheck"),
                     QStringLiteral("CKWholeCheck"), QStringLiteral("SQLCKWholeCheckDetail"));
}

bills::BillKind CountInputBillKind()
{
    bills::BillKind kind = countKind(QStringLiteral("Input Quantity Bill( sencond method)"), QStringLiteral("frmCKInputCheck"),
                                     QStringLiteral("CKSaveCheck"), QStringLiteral("SQLCKSaveCheckDetail"));
    // Replaces the helper's defaults: no column is summed here, and the footer leaves out the
    // book, real and amount columns.
    kind.sumColumns.clear();
    kind.footerColumns = {QStringLiteral("GoodsCode"), QStringLiteral("Quantity")};
    return kind;
}

} // namespace tvx::stock
