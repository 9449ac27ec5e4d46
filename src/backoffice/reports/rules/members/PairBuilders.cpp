/*
 * Fills in the query rows for document windows that come in pairs. A list row opens its bill, and
 * a summary row opens the list for one key value. The list has to exist before its summary,
 * because the summary's drill target is the list's class name. Both rows search by OrderDate.
 */
#include "backoffice/reports/rules/members/PairBuilders.h"

namespace tvx::reports::members {

namespace {

// Initialised dynamically, so the builders here must not be called from another file's static
// initialisers.
const QString OrderDate = QStringLiteral("OrderDate");

} // namespace

PanelField dateFrom() { return {QStringLiteral("dtBeginDate"), OrderDate, QStringLiteral("Date"), PeriodFrom, 0}; }

PanelField dateTo() { return {QStringLiteral("dtEndDate"), OrderDate, QStringLiteral("Date"), PeriodTo, 0}; }

PanelField textField(const QString &objectName, const QString &hint, const QString &caption, int tag, int lookup)
{
    return {objectName, hint, caption, tag, lookup};
}

EditorCopy sameEditor(const QString &name) { return {name, {}, name}; }

QueryMember documentList(const QString &className, const QString &caption, const QString &sqlKey,
                         const QStringList &sumFields, const QString &billClass, const QList<PanelField> &panel)
{
    QueryMember list;
    list.className = className;
    list.caption = caption;
    list.sqlKey = sqlKey;
    list.viewType = ViewDetail;
    list.sumFields = sumFields;
    list.periodField = OrderDate;
    list.panel = panel;
    // The bill is found through the row's OrderNo, which the query therefore has to return.
    list.drill = {DrillKind::Bill, billClass, {}, QStringLiteral("OrderNo"), {}, {}, {}};
    return list;
}

QueryMember documentSummary(const QString &className, const QString &caption, const QString &sqlKey,
                            const QStringList &sumFields, const QueryMember &list, const QString &keyField,
                            const QString &rowField, const QList<EditorCopy> &copied, const QList<PanelField> &panel)
{
    QueryMember summary;
    summary.className = className;
    summary.caption = caption;
    summary.sqlKey = sqlKey;
    summary.viewType = ViewTotal;
    summary.sumFields = sumFields;
    summary.periodField = OrderDate;
    summary.panel = panel;
    // The dates are added here, so `copied` needs to name only further editors.
    QList<EditorCopy> copies = {sameEditor(QStringLiteral("dtBeginDate")), sameEditor(QStringLiteral("dtEndDate"))};
    copies << copied;
    // Only the class name is taken from `list`; the caller still has to return the list as a row
    // of its own.
    summary.drill = {DrillKind::Detail, list.className, keyField, rowField, copies, {}, {}};
    return summary;
}

} // namespace tvx::reports::members
