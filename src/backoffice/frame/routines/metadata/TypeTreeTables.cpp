/*
 * Describes each type table as a plain value: its node columns, the columns elsewhere that count
 * as using a node, and any special protection. The public functions fill in the common part
 * through one helper and, where a table needs more, set further fields on the result. Every call
 * builds a new value, so nothing is shared between callers.
 */
#include "backoffice/frame/routines/metadata/TypeTreeTables.h"

namespace tvx::frame {

namespace {

// Parent column, system flag, system keys and load order keep the defaults of TypeTreeTable unless
// the caller sets them afterwards.
TypeTreeTable typeTable(const char *table, const char *key, const char *code, const char *name,
                        std::initializer_list<const char *> references)
{
    TypeTreeTable t;
    t.table = QLatin1String(table);
    t.keyField = QLatin1String(key);
    t.codeField = QLatin1String(code);
    t.nameField = QLatin1String(name);
    for (const char *reference : references)
        t.references << QLatin1String(reference);
    return t;
}

} // namespace

TypeTreeTable GoodsTypeTable()
{
    return typeTable("JBGoodsType", "GoodsTypeNo", "GoodsTypeCode", "GoodsTypeName", {"JBGoods.GoodsTypeNo"});
}

TypeTreeTable SupplierTypeTable()
{
    return typeTable("JBSupplierType", "SupplierTypeNo", "SupplierTypeCode", "SupplierTypeName",
                     {"JBSupplier.SupplierTypeNo"});
}

TypeTreeTable ClientTypeTable()
{
    return typeTable("JBClientType", "TypeNo", "TypeCode", "TypeName", {"JBClient.TypeNo"});
}

TypeTreeTable DepartmentTable()
{
    return typeTable("JBDepartMent", "DepartmentNo", "DepartmentCode", "DepartmentName", {"JBEmployee.DepartmentNo", "JBUser.DepartmentNo"});
}

TypeTreeTable AccountObjTable()
{
    TypeTreeTable t = typeTable("JBAccountObj", "TypeNo", "TypeCode", "TypeName", {"JBAccountDetail.TypeNo"});
    t.sysFlagField = QStringLiteral("SysFlag");
    return t;
}

TypeTreeTable ExpenseTypeTable()
{
    TypeTreeTable t = typeTable("JBExpenseType", "TypeNo", "TypeCode", "TypeName", {"JBExpense.TypeNo"});
    // Income and Payout: the expense pick dialog opens on one of the two.
    t.systemKeys = {QStringLiteral("10001"), QStringLiteral("10002")};
    // A five-character key such as "10001" does not fill an eight-character level, so an AutoCode
    // holding it cannot be cut into levels by length.
    t.loadByParent = true;
    return t;
}

} // namespace tvx::frame
