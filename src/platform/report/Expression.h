#pragma once

#include "platform/db/Result.h"
#include "platform/report/ExpressionNode.h"

#include <QString>
#include <QStringList>
#include <QVariant>

namespace tvx::report {

class ExpressionScope;

// A report expression, parsed once and evaluated for each band printed. Besides the
// window's own functions it knows SUM, COUNT, AVG, MIN and MAX (totals the scope computes),
// IIF(condition, then, else) (only the branch taken is evaluated), FormatFloat(format,
// number) and FormatDateTime(format, date). Function names ignore letter case.
//
// + adds numbers and joins texts (a text on either side joins); - * / need numbers (texts
// that read as numbers count); comparisons order numbers by value and texts without regard
// to letter case.
class Expression {
public:
    // The empty expression evaluates to null.
    Expression() = default;
    static Result<Expression> parse(const QString &text);
    // A reference to one name or field, as written between brackets.
    static Expression reference(const QString &content);

    bool isEmpty() const { return !m_node; }
    Result<QVariant> evaluate(ExpressionScope &scope) const;
    // The data sets that [DataSet."Field"] references name, as written.
    QStringList dataSets() const;

private:
    explicit Expression(ExpressionNodePtr node) : m_node(std::move(node)) {}
    static Result<QVariant> evaluate(const ExpressionNode &node, ExpressionScope &scope);
    static Result<QVariant> call(const ExpressionNode &node, ExpressionScope &scope);

    ExpressionNodePtr m_node;
};

} // namespace tvx::report
