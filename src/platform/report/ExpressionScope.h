#pragma once

#include "platform/db/Result.h"
#include "platform/report/ReportFunction.h"

#include <QString>
#include <QVariant>

namespace tvx::report {

class Expression;

enum class AggregateKind { Sum, Count, Average, Minimum, Maximum };

// What an expression's names, fields, totals and functions mean where it is evaluated:
// the renderer answers for the band being printed.
class ExpressionScope {
public:
    virtual ~ExpressionScope() = default;
    virtual Result<QVariant> name(const QString &name) = 0;
    virtual Result<QVariant> field(const QString &dataSet, const QString &field) = 0;
    // The total of the argument over the rows the band sums; COUNT() gets an empty argument.
    virtual Result<QVariant> aggregate(AggregateKind kind, const Expression &argument) = 0;
    // nullptr for a name the printing window gave no function for.
    virtual const ReportFunction *function(const QString &name) const = 0;
};

} // namespace tvx::report
