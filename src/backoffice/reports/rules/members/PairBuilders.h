#pragma once

#include "backoffice/reports/rules/QueryMember.h"

namespace tvx::reports::members {

// Lookup kinds of the quick panel.
inline constexpr int SupplierLookup = 1;
inline constexpr int ClientLookup = 2;
inline constexpr int StoreLookup = 3;
inline constexpr int AccountLookup = 4;
inline constexpr int DepartmentLookup = 5;
inline constexpr int EmployeeLookup = 6;
inline constexpr int GoodsLookup = 7;
inline constexpr int ExpenseLookup = 11;
inline constexpr int OutStoreLookup = 31;
inline constexpr int InStoreLookup = 32;

// Operator codes of the quick panel.
inline constexpr int TextEquals = 21;
inline constexpr int TextContains = 23;
inline constexpr int PeriodFrom = 31;
inline constexpr int PeriodTo = 32;

// The period editors on OrderDate, which every document pair has and copies on drilling.
PanelField dateFrom();
PanelField dateTo();
PanelField textField(const QString &objectName, const QString &hint, const QString &caption, int tag, int lookup = 0);

// A document list: opens on this month of OrderDate; a row opens its bill in `billClass`.
QueryMember documentList(const QString &className, const QString &caption, const QString &sqlKey,
                         const QStringList &sumFields, const QString &billClass, const QList<PanelField> &panel);

// A document summary: opens on this month of OrderDate; a row drills into `list` restricted
// to `keyField` = the row's `rowField`, with the period editors and `copied` editors copied
// (each into the editor of the same name, or as the pair names it).
QueryMember documentSummary(const QString &className, const QString &caption, const QString &sqlKey,
                            const QStringList &sumFields, const QueryMember &list, const QString &keyField,
                            const QString &rowField, const QList<EditorCopy> &copied, const QList<PanelField> &panel);

// An editor copied into the opened window's editor of the same name.
EditorCopy sameEditor(const QString &name);

} // namespace tvx::reports::members
