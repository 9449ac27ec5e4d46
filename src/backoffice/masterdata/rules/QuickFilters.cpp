/*
 * Turns the filled quick-filter boxes into condition rows and lets BuildConditionWhere make the
 * condition from them. Each box becomes one posted row with its field, caption, operator, data
 * type and value. The first row that cannot be posted ends the whole build with its error.
 */
#include "backoffice/masterdata/rules/QuickFilters.h"

#include "platform/db/Connection.h"

namespace tvx::masterdata {

Result<frame::ConditionWhere> QuickFilterWhere(const db::Connection &connection, const QList<QuickFilter> &filters)
{
    auto rows = frame::OpenConditionRows(connection);
    if (!rows)
        return Result<frame::ConditionWhere>::failure(rows.error());
    for (const QuickFilter &f : filters) {
        const QString value = f.value.trimmed();
        if (value.isEmpty())
            continue;
        // Text is the starting type, so Contains and Equals set only the operator. Both date tests
        // share one operator and differ later in which bound they fill. TypePrefix sets the type
        // alone and leaves the operator empty.
        int type = frame::ConditionText;
        QString op;
        switch (f.test) {
        case FilterTest::Contains: op = QStringLiteral("包含"); break;
        case FilterTest::Equals: op = QStringLiteral("等于"); break;
        case FilterTest::FromDate:
        case FilterTest::ToDate: type = frame::ConditionDate; op = QStringLiteral("属于"); break;
        case FilterTest::TypePrefix: type = frame::ConditionTypeCode; break;
        }
        rows->append();
        rows->setValue(QStringLiteral("AndOr"), QStringLiteral("And"));
        rows->setValue(QStringLiteral("FieldsName"), f.field);
        rows->setValue(QStringLiteral("CFieldName"), f.caption);
        rows->setValue(QStringLiteral("Operator"), op);
        // This is the text for the explanation only; the value that is compared goes into CValue1
        // or CValue2 below.
        rows->setValue(QStringLiteral("CValue"), f.shown.isEmpty() ? value : f.shown);
        // A date bound is a range open on its other side.
        rows->setValue(f.test == FilterTest::ToDate ? QStringLiteral("CValue2") : QStringLiteral("CValue1"), value);
        rows->setValue(QStringLiteral("DataType"), type);
        if (auto posted = rows->post(); !posted)
            return Result<frame::ConditionWhere>::failure(posted.error());
    }
    // With no box filled the loop adds no row, and the empty row set still goes through here.
    return frame::BuildConditionWhere(*rows, connection.dialect());
}

} // namespace tvx::masterdata
