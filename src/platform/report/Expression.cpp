/*
 * Evaluates parsed expression trees against an ExpressionScope, which supplies names, fields,
 * totals and functions. Evaluation walks the tree recursively and passes the first failure up
 * unchanged, so callers get either a value or a message. Calls are settled in a fixed order:
 * totals, IIF, the two formatting functions, then the scope's functions. Variables lead back in
 * here through the scope, so the recursion is counted across expressions as well as within one.
 */
#include "platform/report/Expression.h"

#include "platform/db/ValueCompare.h"
#include "platform/grid/DisplayFormat.h"
#include "platform/report/ExpressionScope.h"
#include "platform/report/ReportValues.h"

#include <QDateTime>

#include <limits>
#include <optional>

namespace tvx::report {

namespace {

using Node = ExpressionNode;
using Op = ExpressionNode::Op;

Result<QVariant> failure(const QString &error) { return Result<QVariant>::failure(error); }

// Turns a value that is not numeric into a message quoting it, which arithmetic and FORMATFLOAT
// pass on.
Result<double> numberOf(const QVariant &value)
{
    if (const auto n = values::number(value))
        return *n;
    return Result<double>::failure(QStringLiteral("\"%1\" is not a number").arg(value.toString()));
}

// Variables evaluate other expressions through the scope, so the tree depth that the parser
// limits does not bound the recursion of one evaluation; this counts it, per thread, as
// any thread may prepare a report.
constexpr int MaxEvaluationDepth = 4 * MaxExpressionDepth;
thread_local int t_evaluationDepth = 0;

// Counts one level for as long as it lives, so every return path of evaluate gives the level back.
// Copying is disabled because a copy would be subtracted without having been added.
class EvaluationLevel {
public:
    EvaluationLevel() { ++t_evaluationDepth; }
    ~EvaluationLevel() { --t_evaluationDepth; }
    EvaluationLevel(const EvaluationLevel &) = delete;
    EvaluationLevel &operator=(const EvaluationLevel &) = delete;
    bool tooDeep() const { return t_evaluationDepth > MaxEvaluationDepth; }
};

// A value taken as a 64-bit integer: null as 0; nullopt for other values and for unsigned
// ones beyond its range.
std::optional<qlonglong> integerOf(const QVariant &value)
{
    if (value.isNull())
        return 0;
    if (!values::isInteger(value))
        return std::nullopt;
    // Unsigned values are checked before conversion, since one above the signed maximum would
    // otherwise turn negative.
    if (value.typeId() == QMetaType::ULongLong || value.typeId() == QMetaType::ULong) {
        const qulonglong u = value.toULongLong();
        return u <= qulonglong(std::numeric_limits<qlonglong>::max()) ? std::optional<qlonglong>(qlonglong(u))
                                                                      : std::nullopt;
    }
    return value.toLongLong();
}

// Integers add, subtract and multiply exactly while the result fits in 64 bits; one that
// would not goes on in floating point, a rounded result rather than a wrapped one.
std::optional<qlonglong> exactly(Op op, const QVariant &a, const QVariant &b)
{
    const auto x = integerOf(a);
    const auto y = integerOf(b);
    qlonglong r = 0;
    if (!x || !y)
        return std::nullopt;
    // The builtins return true when the result does not fit. 9223372036854775807 + 1 does so, and
    // arithmetic then adds the two as doubles.
    const bool overflows = op == Op::Add        ? __builtin_add_overflow(*x, *y, &r)
                           : op == Op::Subtract ? __builtin_sub_overflow(*x, *y, &r)
                                                : __builtin_mul_overflow(*x, *y, &r);
    return overflows ? std::nullopt : std::optional<qlonglong>(r);
}

Result<QVariant> arithmetic(Op op, const QVariant &a, const QVariant &b)
{
    // One text operand is enough to make + join instead of add, even when the text holds digits.
    // The other operators try to read texts as numbers.
    if (op == Op::Add && (values::isText(a) || values::isText(b)))
        return QVariant(values::text(a) + values::text(b));
    // Both operands are converted before the exact path is tried, so a value that is no number
    // fails here, the left one being reported first.
    const auto x = numberOf(a);
    const auto y = numberOf(b);
    if (!x || !y)
        return failure(!x ? x.error() : y.error());
    // Division stays in floating point even for integers: 7 / 2 gives 3.5.
    if (op != Op::Divide) {
        if (const auto exact = exactly(op, a, b))
            return QVariant(*exact);
    }
    switch (op) {
    case Op::Add:
        return QVariant(*x + *y);
    case Op::Subtract:
        return QVariant(*x - *y);
    case Op::Multiply:
        return QVariant(*x * *y);
    default:
        if (*y == 0)
            return failure(QStringLiteral("division by zero"));
        return QVariant(*x / *y);
    }
}

bool compare(Op op, const QVariant &a, const QVariant &b)
{
    const int order = db::compareValues(a, b);
    switch (op) {
    case Op::Equal: return order == 0;
    case Op::NotEqual: return order != 0;
    case Op::Less: return order < 0;
    case Op::LessEqual: return order <= 0;
    case Op::Greater: return order > 0;
    default: return order >= 0;
    }
}

// Text must be an ISO date or date and time. Anything unreadable comes back as an invalid moment,
// which builtIn turns into a failure.
QDateTime momentOf(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().startOfDay();
    if (values::isText(value))
        return QDateTime::fromString(value.toString().trimmed(), Qt::ISODate);
    return value.toDateTime();
}

// Expects the name in upper case; nullopt tells call to go on looking for another kind of
// function.
std::optional<AggregateKind> aggregateKind(const QString &upper)
{
    if (upper == u"SUM") return AggregateKind::Sum;
    if (upper == u"COUNT") return AggregateKind::Count;
    if (upper == u"AVG") return AggregateKind::Average;
    if (upper == u"MIN") return AggregateKind::Minimum;
    if (upper == u"MAX") return AggregateKind::Maximum;
    return std::nullopt;
}

// Runs FORMATFLOAT or, for any other name, FORMATDATETIME. The format is the first argument and
// the value the second; call has checked that there are two.
Result<QVariant> builtIn(const QString &upper, const QList<QVariant> &args)
{
    if (upper == u"FORMATFLOAT") {
        const auto n = numberOf(args.value(1));
        if (!n)
            return failure(n.error());
        return QVariant(grid::format::number(*n, args.value(0).toString()));
    }
    const QVariant &value = args.value(1);
    // A missing date prints as empty text instead of failing as an invalid one.
    if (value.isNull())
        return QVariant(QString());
    const QDateTime moment = momentOf(value);
    if (!moment.isValid())
        return failure(QStringLiteral("\"%1\" is not a date").arg(value.toString()));
    return QVariant(moment.toString(args.value(0).toString()));
}

// Collects from the whole tree, including both branches of an IIF, and lists a data set once
// however its case varies.
void collectDataSets(const Node &node, QStringList &out)
{
    if (node.type == Node::Type::Field && !out.contains(node.name, Qt::CaseInsensitive))
        out.append(node.name);
    for (const auto &arg : node.args)
        collectDataSets(*arg, out);
}

} // namespace

Result<Expression> Expression::parse(const QString &text)
{
    auto node = parseExpressionNode(text);
    if (!node)
        return Result<Expression>::failure(node.error());
    return Expression(*node);
}

Expression Expression::reference(const QString &content)
{
    return Expression(referenceNode(content));
}

Result<QVariant> Expression::evaluate(ExpressionScope &scope) const
{
    // An expression without a tree gives null, not a failure; BandScope relies on such an empty
    // one to mean COUNT without an argument.
    return m_node ? evaluate(*m_node, scope) : QVariant();
}

QStringList Expression::dataSets() const
{
    QStringList out;
    if (m_node)
        collectDataSets(*m_node, out);
    return out;
}

Result<QVariant> Expression::evaluate(const ExpressionNode &node, ExpressionScope &scope)
{
    // Constructed before the check, so the level that is refused is counted too and uncounted
    // again on return.
    const EvaluationLevel level;
    if (level.tooDeep())
        return failure(QStringLiteral("the expression and the variables it uses nest more than %1 levels deep")
                           .arg(MaxEvaluationDepth));
    switch (node.type) {
    case Node::Type::Literal:
        return node.literal;
    case Node::Type::Name:
        return scope.name(node.name);
    case Node::Type::Field:
        return scope.field(node.name, node.field);
    case Node::Type::Negate: {
        const auto operand = evaluate(*node.args.at(0), scope);
        if (!operand)
            return operand;
        // Negation is a subtraction from integer 0, so it shares the exact integer path and the
        // error messages: -5 is 0 - 5.
        return arithmetic(Op::Subtract, QVariant(0), *operand);
    }
    case Node::Type::Binary: {
        const auto a = evaluate(*node.args.at(0), scope);
        if (!a)
            return a;
        // Both sides are evaluated whatever the left one gives; only a failure on the left stops
        // the right.
        const auto b = evaluate(*node.args.at(1), scope);
        if (!b)
            return b;
        // Relies on the order of Op: the comparisons stand from Equal onwards and the arithmetic
        // operators before it. An operator added on the wrong side would be misread here.
        if (node.op >= Op::Equal)
            return QVariant(compare(node.op, *a, *b));
        return arithmetic(node.op, *a, *b);
    }
    case Node::Type::Call:
        return call(node, scope);
    }
    return QVariant();
}

Result<QVariant> Expression::call(const ExpressionNode &node, ExpressionScope &scope)
{
    const QString upper = node.name.toUpper();
    const auto argc = node.args.size();
    // Totals come before any argument is evaluated, because the scope has to evaluate the argument
    // anew for each row it adds up.
    if (const auto kind = aggregateKind(upper)) {
        const bool counting = *kind == AggregateKind::Count;
        if (argc > 1 || (argc == 0 && !counting))
            return failure(QStringLiteral("%1 takes %2 argument").arg(node.name, counting ? u"at most one" : u"one"));
        return scope.aggregate(*kind, argc == 0 ? Expression() : Expression(node.args.at(0)));
    }
    if (upper == u"IIF") {
        if (argc != 3)
            return failure(QStringLiteral("IIF takes three arguments"));
        const auto condition = evaluate(*node.args.at(0), scope);
        if (!condition)
            return condition;
        // Only the chosen branch is evaluated, so IIF([Qty] = 0, 0, 100 / [Qty]) gives 0 for a
        // zero quantity instead of failing on the division.
        return evaluate(*node.args.at(values::holds(*condition) ? 1 : 2), scope);
    }
    // The remaining functions get finished values, evaluated from left to right; the first failure
    // ends the call.
    QList<QVariant> args;
    for (const auto &arg : node.args) {
        const auto value = evaluate(*arg, scope);
        if (!value)
            return value;
        args.append(*value);
    }
    if (upper == u"FORMATFLOAT" || upper == u"FORMATDATETIME") {
        if (argc != 2)
            return failure(QStringLiteral("%1 takes two arguments").arg(node.name));
        return builtIn(upper, args);
    }
    // Asked last, so a function of the scope cannot replace a total, IIF or a formatting function
    // of the same name. It is looked up by the name as written, not in upper case.
    if (const ReportFunction *function = scope.function(node.name))
        return (*function)(args);
    return failure(QStringLiteral("there is no function %1").arg(node.name));
}

} // namespace tvx::report
