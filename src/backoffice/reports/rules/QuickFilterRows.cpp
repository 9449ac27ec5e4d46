/*
 * Turns the values read from the quick panel into condition rows, one control after another. A
 * control's tag is first looked up in the operator table: a hit writes a complete row of its own,
 * a miss leaves the date codes, whose two range ends meet in one row found again by its column.
 * The current row of the row set is the shared state: append or moveToDateRow selects it, setAll
 * writes and posts it, and the date branch reads it back for the display text.
 */
#include "backoffice/reports/rules/QuickFilterRows.h"

#include "backoffice/frame/routines/common/InputChecks.h"
#include "backoffice/frame/routines/metadata/ConditionWhere.h"
#include "platform/db/DataSet.h"

namespace tvx::reports {

namespace {

constexpr int SupplierTypeLookup = 8;
constexpr int GoodsTypeLookup = 10;

constexpr int PeriodFrom = 31;
constexpr int PeriodTo = 32;
constexpr int SingleDay = 33;

struct Operator {
    int tag;
    int dataType;
    const char16_t *word;
};

// The word goes into the row's Operator column as it stands, and the data type also decides
// whether the value has to be a number. The first entry with a matching tag wins, so a tag should
// stand here once.
constexpr Operator Operators[] = {
    {11, frame::ConditionNumber, u"等于"},   {12, frame::ConditionNumber, u"不等于"},
    {13, frame::ConditionNumber, u"大于"},   {14, frame::ConditionNumber, u"小于"},
    {15, frame::ConditionNumber, u"大于等于"}, {16, frame::ConditionNumber, u"小于等于"},
    {21, frame::ConditionText, u"等于"},     {22, frame::ConditionText, u"不等于"},
    {23, frame::ConditionText, u"包含"},     {24, frame::ConditionText, u"不包含"},
    {25, frame::ConditionText, u"左包含"},    {26, frame::ConditionText, u"右包含"},
    {TypeCodeTag, frame::ConditionTypeCode, u"右包含"},
};

// Null means the tag is no operator, which sends the caller on to the date codes.
const Operator *operatorOf(int tag)
{
    for (const Operator &op : Operators)
        if (op.tag == tag)
            return &op;
    return nullptr;
}

// The row of the date column, appended when the column has none yet.
bool moveToDateRow(db::DataSet &rows, const QString &column)
{
    for (int row = 0; row < rows.rowCount(); ++row)
        if (rows.value(row, QStringLiteral("FieldsName")).toString() == column)
            return rows.setCurrentRow(row);
    return rows.append();
}

// Writes to the current row, so one must have been appended or selected before. The post follows
// the last field, so an unknown column ends the call before it posts.
Status setAll(db::DataSet &rows, const QList<std::pair<const char *, QVariant>> &values)
{
    for (const auto &[field, value] : values)
        if (!rows.setValue(QString::fromLatin1(field), value))
            return Status::failure(QStringLiteral("The condition rows have no column %1.").arg(QLatin1String(field)));
    return rows.post();
}

} // namespace

bool IsTypeTreeLookup(int helpContext) { return helpContext >= SupplierTypeLookup && helpContext <= GoodsTypeLookup; }

Status FillQuickFilterRows(db::DataSet &rows, const QList<PanelValue> &panel)
{
    rows.clear();
    for (const PanelValue &control : panel) {
        const QString column = control.hint.trimmed();
        const QString value = control.value.trimmed();
        // Both texts are trimmed first, so a control holding nothing but blanks adds no condition.
        if (column.isEmpty() || value.isEmpty())
            continue;
        if (const Operator *op = operatorOf(control.tag)) {
            if (op->dataType == frame::ConditionNumber && !frame::IsNumber(value)) {
                // Rows of the controls before this one go too, so the refusal leaves no partial
                // filter behind.
                rows.clear();
                return Status::failure(QStringLiteral("Please input a number in %1!").arg(control.caption));
            }
            if (!rows.append())
                return Status::failure(QStringLiteral("The condition rows can not take another row."));
            if (Status set = setAll(rows, {{"FieldsName", column}, {"CFieldName", control.caption},
                                           {"DataType", op->dataType}, {"Operator", QString::fromUtf16(op->word)},
                                           {"CValue1", value}, {"CValue", value}});
                !set)
                return set;
            continue;
        }
        if (control.tag != PeriodFrom && control.tag != PeriodTo && control.tag != SingleDay)
            continue;
        // With 31 holding 2024-03-01 and 32 holding 2024-03-31 on one column, the first appends
        // the row and sets CValue1, the second finds that row and adds CValue2.
        if (!moveToDateRow(rows, column))
            return Status::failure(QStringLiteral("The condition rows can not take another row."));
        const bool single = control.tag == SingleDay;
        // A single day is compared by the first value, as any one-day condition is.
        const char *bound = control.tag == PeriodTo ? "CValue2" : "CValue1";
        if (Status set = setAll(rows, {{"FieldsName", column}, {"CFieldName", control.caption},
                                       {"DataType", frame::ConditionDate},
                                       {"Operator", single ? QStringLiteral("等于") : QStringLiteral("属于")},
                                       {bound, value}});
            !set)
            return set;
        // Read back from the row, since the other end was written by an earlier pass; in the
        // example above CValue ends as "2024-03-01 To 2024-03-31".
        const QString from = rows.text(QStringLiteral("CValue1"));
        const QString to = rows.text(QStringLiteral("CValue2"));
        const QString shown = single ? from
                              : control.tag == PeriodFrom ? from + QStringLiteral("至") + to
                                                         : from + QStringLiteral(" To ") + to;
        if (Status set = setAll(rows, {{"CValue", shown}}); !set)
            return set;
    }
    return {};
}

} // namespace tvx::reports
