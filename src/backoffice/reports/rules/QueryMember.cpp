/*
 * Supplies the rules for the rows that describe query windows: the module key drawn from the class
 * name, the bill window chosen from a bill number, and the check of a row's names. The check stops
 * at the first faulty name and reports it, so a row with several faults shows them one at a time.
 */
#include "backoffice/reports/rules/QueryMember.h"

#include "backoffice/frame/routines/metadata/ConditionWhere.h"
#include "platform/db/Dialect.h"

namespace tvx::reports {

QString QueryMember::formName() const { return className.startsWith(u'T') ? className.mid(1) : className; }

QString BillWindowOfNumber(const DrillTarget &target, const QString &billNo)
{
    // Order decides when several choices fit: a choice with prefix "AB" must stand before one with
    // "A", or "AB12" would open the window of "A".
    for (const BillChoice &choice : target.choices) {
        const bool matches = choice.match == BillMatch::Prefix ? billNo.startsWith(choice.text, Qt::CaseSensitive)
                                                               : billNo.contains(choice.text, Qt::CaseSensitive);
        if (matches)
            return choice.className;
    }
    return target.className;
}

Status CheckQueryMember(const QueryMember &member)
{
    const auto refuse = [&](const QString &what, const QString &name) {
        return Status::failure(QStringLiteral("The query window %1 has an invalid %2 \"%3\".")
                                   .arg(member.className, what, name));
    };
    // The leading T is required because formName() strips it; without it the module key would
    // equal the class name.
    if (!member.className.startsWith(u'T') || !db::isValidIdentifier(member.className))
        return refuse(QStringLiteral("class name"), member.className);
    if (!db::isValidIdentifier(member.sqlKey))
        return refuse(QStringLiteral("SQL key"), member.sqlKey);
    for (const PanelField &field : member.panel)
        if (!frame::IsConditionFieldName(field.hint))
            return refuse(QStringLiteral("filter column"), field.hint);
    // Settings a row may leave out are added only when they are in use, so an empty period, chart
    // or drill-down column is not refused.
    QStringList columns = member.sumFields;
    if (!member.periodField.isEmpty())
        columns << member.periodField;
    if (member.isChart())
        columns << member.chartLabels << member.chartValues;
    if (member.drill.kind != DrillKind::None)
        columns << member.drill.rowField;
    if (member.drill.kind == DrillKind::Detail)
        columns << member.drill.keyField;
    if (member.drill.kind == DrillKind::BillType)
        columns << member.drill.typeField;
    columns << member.costColumns;
    // A copy taken from an editor names no column, so only copies from a row field are checked.
    for (const EditorCopy &copy : member.drill.copies)
        if (copy.fromEditor.isEmpty())
            columns << copy.fromField;
    for (const QString &column : columns)
        if (!frame::IsConditionFieldName(column))
            return refuse(QStringLiteral("column"), column);
    for (const NamedParameter &parameter : member.parameters)
        if (!db::isValidIdentifier(parameter.name))
            return refuse(QStringLiteral("parameter"), parameter.name);
    if (member.viewType < ViewPlain || member.viewType > ViewDetail)
        return refuse(QStringLiteral("view type"), QString::number(member.viewType));
    return {};
}

} // namespace tvx::reports
