#pragma once

#include <QString>
#include <QStringList>

namespace tvx::frame {

// One type table of the back office: the columns of its nodes and what protects a node from
// being deleted.
struct TypeTreeTable {
    QString table;
    QString keyField;
    QString codeField;
    QString nameField;
    QString parentField = QStringLiteral("ParentNo");
    // "Table.Column" pairs naming a node; a node named there is in use.
    QStringList references;
    // Rows with 1 in this column belong to the system (empty: the table has no such column).
    QString sysFlagField;
    // Nodes other windows rely on by key.
    QStringList systemKeys;
    // Walk the tree by parent instead of by AutoCode: the shipped nodes of the table have keys
    // (and so AutoCodes) shorter than the 8 characters a level takes.
    bool loadByParent = false;
};

TypeTreeTable GoodsTypeTable();
TypeTreeTable SupplierTypeTable();
TypeTreeTable ClientTypeTable();
TypeTreeTable DepartmentTable();
TypeTreeTable AccountObjTable();
TypeTreeTable ExpenseTypeTable();

} // namespace tvx::frame
