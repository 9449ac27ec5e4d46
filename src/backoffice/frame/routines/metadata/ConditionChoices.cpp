/*
 * Supplies the query-condition dialog with its choices and rules. A field's data type decides
 * which comparisons are offered, and its TypeValue decides how the value is entered and, for fixed
 * lists, which items appear. A final check finds demanded fields that have no condition yet and
 * words the hint for them. The functions keep no state and work only on their arguments.
 */
#include "backoffice/frame/routines/metadata/ConditionChoices.h"

#include "backoffice/frame/routines/metadata/ConditionWhere.h"
#include "platform/db/DataSet.h"

namespace tvx::frame {

namespace {

// Shared by the text, number and code types, so "equal" has one text and one key throughout.
ConditionChoice equalTo() { return {QStringLiteral("egual to"), QStringLiteral("等于")}; }

// Lists whose keys are their texts.
QList<ConditionChoice> sameKeys(const QStringList &texts)
{
    QList<ConditionChoice> items;
    for (const QString &t : texts)
        items.append({t, t});
    return items;
}

} // namespace

// Pairs each list with the index of its first choice, so reordering a list means checking that
// number too. Text starts at index 1, "containing"; the other known types start at 0.
ConditionComparisons ComparisonsOfDataType(int dataType)
{
    switch (dataType) {
    case ConditionText:
        return {{equalTo(),
                 {QStringLiteral("containing"), QStringLiteral("包含")},
                 {QStringLiteral("not egual to"), QStringLiteral("不等于")},
                 {QStringLiteral("not containing"), QStringLiteral("不包含")},
                 {QStringLiteral("left containing"), QStringLiteral("左包含")},
                 {QStringLiteral("right containing"), QStringLiteral("右包含")}},
                1};
    case ConditionNumber:
        return {{equalTo(),
                 {QStringLiteral("greater than"), QStringLiteral("大于")},
                 {QStringLiteral("greater than or egual to"), QStringLiteral("大于等于")},
                 {QStringLiteral("less than"), QStringLiteral("小于")},
                 {QStringLiteral("less than or egual to"), QStringLiteral("小于等于")},
                 {QStringLiteral("not egual to"), QStringLiteral("不等于")}},
                0};
    case ConditionDate:
        return {{{QStringLiteral("be part of"), QStringLiteral("属于")}}, 0};
    // Codes are compared for equality only, as the three code types share this one-item list.
    case ConditionTypeCode:
    case ConditionTextCode:
    case ConditionNumberCode:
        return {{equalTo()}, 0};
    default:
        // An empty value keeps the struct's own default index of -1, so nothing is preselected.
        return {};
    }
}

// Tests ranges, and whatever falls between them gets the text box: 26 is a picker, 27 to 30 are
// text, 31 is a list.
ConditionInput InputOfTypeValue(int typeValue)
{
    if (typeValue == 2)
        return ConditionInput::DateRange;
    // The bounds are inclusive. The list range below has to match the cases of
    // FixedListOfTypeValue; a value added only here would show an empty list.
    if (typeValue >= 10 && typeValue <= 26)
        return ConditionInput::Picker;
    if (typeValue >= 31 && typeValue <= 36)
        return ConditionInput::List;
    return ConditionInput::Text;
}

QList<ConditionChoice> FixedListOfTypeValue(int typeValue)
{
    switch (typeValue) {
    case 31:
        return sameKeys({QStringLiteral("Purchase Order"), QStringLiteral("Purchase Return Order")});
    case 32:
        return sameKeys({QStringLiteral("Sales Order"), QStringLiteral("Sales Return Order")});
    case 33:
        // Joins pairs written out one by one, where text and key may differ, with items whose text
        // is also the key. The order here is the order of the list.
        return QList<ConditionChoice>{{QStringLiteral("Purchase Order"), QStringLiteral("Purchase Order")},
                                      {QStringLiteral("Purchase Bill"), QStringLiteral("Purchase Bill")},
                                      {QStringLiteral("Purchase Return Order"), QStringLiteral("进货退货单")},
                                      {QStringLiteral("Payment Bill"), QStringLiteral("付款单")},
                                      {QStringLiteral("Sales Order"), QStringLiteral("销售订单")}}
               + sameKeys({QStringLiteral("销售单"), QStringLiteral("现款销售单"), QStringLiteral("销售退货单"),
                           QStringLiteral("收款单"), QStringLiteral("仓库盘点单"), QStringLiteral("仓库调拨单"),
                           QStringLiteral("组装/拆卸单"), QStringLiteral("其他出入库"), QStringLiteral("费用单"),
                           QStringLiteral("其他收入单"), QStringLiteral("银行存取款")});
    case 34:
        // Text and key differ from here on: the operator picks a word, and the condition gets a
        // digit, such as "1" for "Audited".
        return {{QStringLiteral("Audited"), QStringLiteral("1")}, {QStringLiteral("Pending"), QStringLiteral("0")}};
    case 35:
        return {{QStringLiteral("Sales deliver"), QStringLiteral("1")}, {QStringLiteral("Sales return"), QStringLiteral("2")}};
    case 36:
        return {{QStringLiteral("Pruchase receiving"), QStringLiteral("1")},
                {QStringLiteral("Pruchase return"), QStringLiteral("2")}};
    default:
        return {};
    }
}

// Goes through the demanded fields in row order and searches the conditions for each, so after one
// is added the next call reports the next missing one.
QString MissingDemandedField(const db::DataSet &fields, const db::DataSet &conditions)
{
    const QString name = QStringLiteral("FieldsName");
    for (int f = 0; f < fields.rowCount(); ++f) {
        if (fields.value(f, QStringLiteral("DemandFlag")).toInt() != 1)
            continue;
        const QString demanded = fields.value(f, name).toString().trimmed();
        bool present = false;
        // Stops at the first match. Names are compared trimmed and without regard to case, so a
        // condition on " billdate" satisfies a demanded "BillDate".
        for (int c = 0; c < conditions.rowCount() && !present; ++c)
            present = conditions.value(c, name).toString().trimmed().compare(demanded, Qt::CaseInsensitive) == 0;
        if (!present)
            return demanded;
    }
    return {};
}

QString DemandedFieldHint(const QString &fieldsName)
{
    // Both arguments are put in by a single arg call, so a "%2" inside the field name stays as it
    // is and is not taken for the line break's place.
    return QStringLiteral("Query condition [%1] must be an adding condition! %2 please add it into query condition!")
        .arg(fieldsName, QStringLiteral("\n"));
}

} // namespace tvx::frame
