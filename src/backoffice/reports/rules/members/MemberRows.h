#pragma once

#include "backoffice/reports/rules/QueryMember.h"

#include <QString>
#include <QStringList>

#include <utility>

// Building blocks of the rows of the query windows: the panel's operator and lookup codes and
// the drill-downs the rows share.
namespace tvx::reports::rows {

// Operator codes of the quick panel.
inline constexpr int TextEquals = 21;
inline constexpr int TextContains = 23;
inline constexpr int PeriodFrom = 31;
inline constexpr int PeriodTo = 32;

// Lookup kinds of the quick panel.
inline constexpr int NoLookup = 0;
inline constexpr int SupplierLookup = 1;
inline constexpr int ClientLookup = 2;
inline constexpr int StoreLookup = 3;
inline constexpr int DepartmentLookup = 5;
inline constexpr int EmployeeLookup = 6;
inline constexpr int GoodsLookup = 7;
inline constexpr int GoodsTypeLookup = 10;

inline PanelField beginDate()
{
    return {QStringLiteral("dtBeginDate"), QStringLiteral("OrderDate"), QStringLiteral("Date"), PeriodFrom, 0};
}
inline PanelField endDate()
{
    return {QStringLiteral("dtEndDate"), QStringLiteral("OrderDate"), QStringLiteral("Date"), PeriodTo, 0};
}

inline PanelField supplierEdit()
{
    return {QStringLiteral("suiEdtSupplier"), QStringLiteral("SupplierName"), QStringLiteral("Supplier"), TextEquals,
            SupplierLookup};
}
inline PanelField clientEdit()
{
    return {QStringLiteral("suiEdtClient"), QStringLiteral("ClientName"), QStringLiteral("Client"), TextEquals,
            ClientLookup};
}
inline PanelField storeEdit()
{
    return {QStringLiteral("suiStore"), QStringLiteral("StoreName"), QStringLiteral("Warehouse"), TextEquals,
            StoreLookup};
}
inline PanelField sellerEdit()
{
    return {QStringLiteral("suiEdtEmployee"), QStringLiteral("EmployeeName"), QStringLiteral("Seller"), TextEquals,
            EmployeeLookup};
}
inline PanelField departmentEdit()
{
    return {QStringLiteral("suiEdtDepartment"), QStringLiteral("DepartmentName"), QStringLiteral("Department"),
            TextEquals, DepartmentLookup};
}
inline PanelField goodsNameEdit(int tag = TextEquals, const QString &caption = QStringLiteral("Goods Name"))
{
    return {QStringLiteral("suiGoodsName"), QStringLiteral("GoodsName"), caption, tag, GoodsLookup};
}
inline PanelField goodsCodeEdit(int tag, const QString &column = QStringLiteral("GoodsCode"))
{
    return {QStringLiteral("suiEdtGoodsCode"), column, QStringLiteral("Goods Code"), tag, NoLookup};
}
inline PanelField orderNoEdit(int tag, const QString &column, const QString &caption = QStringLiteral("Bill No."))
{
    return {QStringLiteral("suiEdtOrderNo"), column, caption, tag, NoLookup};
}

// The two date editors, which every drill-down of a period window hands on.
inline QList<EditorCopy> dateCopies()
{
    return {{QStringLiteral("dtBeginDate"), {}, QStringLiteral("dtBeginDate")},
            {QStringLiteral("dtEndDate"), {}, QStringLiteral("dtEndDate")}};
}

// The same editor of both windows, by name.
inline EditorCopy sameEditor(const QString &name) { return {name, {}, name}; }

// A column of the current row into an editor of the opened window.
inline EditorCopy rowField(const QString &field, const QString &editor) { return {{}, field, editor}; }

inline DrillTarget billOf(const QString &billClass)
{
    return {DrillKind::Bill, billClass, {}, QStringLiteral("OrderNo"), {}};
}

inline DrillTarget detailOf(const QString &detailClass, const QString &keyField, const QString &rowFieldName,
                            QList<EditorCopy> copies)
{
    return {DrillKind::Detail, detailClass, keyField, rowFieldName, std::move(copies)};
}

// The period of a row that searches by parameters, from the two date editors.
inline QList<NamedParameter> periodParameters()
{
    return {{QStringLiteral("BeginDate"), QStringLiteral("dtBeginDate"), NamedParameter::Kind::Date, {}},
            {QStringLiteral("EndDate"), QStringLiteral("dtEndDate"), NamedParameter::Kind::Date, {}}};
}

// A text parameter from the editor of a panel field.
inline NamedParameter textOf(const QString &name, const PanelField &field)
{
    return {name, field.objectName, NamedParameter::Kind::Text, {}};
}

// A row that opens on the server's current month of OrderDate.
inline QueryMember periodMember(const QString &className, const QString &caption, const QString &sqlKey, int viewType,
                                const QStringList &sumFields)
{
    QueryMember member;
    member.className = className;
    member.caption = caption;
    member.sqlKey = sqlKey;
    member.viewType = viewType;
    member.sumFields = sumFields;
    member.periodField = QStringLiteral("OrderDate");
    return member;
}

} // namespace tvx::reports::rows
