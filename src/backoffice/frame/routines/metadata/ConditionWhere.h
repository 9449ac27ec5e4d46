#pragma once

#include "platform/db/Result.h"
#include "shared/routines/SqlCondition.h"

#include <QList>
#include <QString>

namespace tvx::db {
class Connection;
class DataSet;
class Dialect;
}

namespace tvx::frame {

// Condition rows have the columns of XTFilterTemp: AndOr, FieldsName, CFieldName, Operator
// (comparison key), OperatorC, CValue (value as shown), CValue1, CValue2 (value or range),
// DataType and TypeValue.
//
// DataType: 1 text, 2 number, 3 date, 4 type code (prefix of a type tree's AutoCode),
// 5 code compared as text, 6 code compared as number.
inline constexpr int ConditionText = 1;
inline constexpr int ConditionNumber = 2;
inline constexpr int ConditionDate = 3;
inline constexpr int ConditionTypeCode = 4;
inline constexpr int ConditionTextCode = 5;
inline constexpr int ConditionNumberCode = 6;

// The condition made from condition rows, and how it reads to the operator.
struct ConditionWhere {
    // The comparisons of the rows joined by their joint words, without a leading joiner (the
    // first row's joint word joins nothing). Values are parameters :Cond1, :Cond2, ...
    // in the order of their markers. Empty without rows.
    SqlCondition where;
    // " [<first>] And [<second>] ..." with each row's joint word between the brackets.
    QString explain;
};

// Builds the condition of every visible row, first to last. A row's field name must be a
// column name, optionally with a table alias ("a.ClientName"). Texts compare without regard
// to case; "containing" matches "%" and "_" literally; dates compare by calendar day, so the
// time of day of the field does not count. A date range (DataType 3, "属于") may leave one
// bound empty for an open range. A row that is not a valid condition (bad field name, a
// value that is not a number or date, a comparison its DataType does not offer) fails the
// whole build, so no condition is silently dropped.
Result<ConditionWhere> BuildConditionWhere(const db::DataSet &conditions, const db::Dialect &dialect);

// "(a) And (b) And (c)" of the non-empty parts, so that an "Or" inside one part cannot reach
// past its parentheses; "1=1" when every part is empty. Callers join their fixed condition,
// the operator's condition and the rights condition through it. Two parts with a parameter
// of the same name are refused.
Result<SqlCondition> JoinConditions(const QList<SqlCondition> &parts);

// The condition with every parameter :Name of it renamed :<prefix>Name, in the text and the
// values alike, so that parts built apart (each numbering its values :Cond1, ...) can be
// joined. Only the condition's own parameter names are touched.
SqlCondition PrefixParameters(const SqlCondition &condition, const QString &prefix);

// True for a column name, optionally with a table alias ("a.ClientName"): the shape a field
// name of the data dictionary must have before it becomes SQL text.
bool IsConditionFieldName(const QString &name);

// The text with a '\' before every '\', '%' and '_', so that a LIKE pattern with the escape
// character '\' (Dialect::likeInsensitive) matches it literally.
QString LikeLiteral(const QString &text);

// Rows whose `field` contains `fragment` anywhere, without regard to case; "%" and "_" in the
// fragment match themselves. `param` names the parameter.
SqlCondition ContainsCondition(const db::Dialect &dialect, const QString &field, const QString &fragment,
                               const QString &param);

// Empty condition rows: XTFilterTemp opened with a condition that returns none. The rows
// live in memory only.
Result<db::DataSet> OpenConditionRows(const db::Connection &connection);

} // namespace tvx::frame
