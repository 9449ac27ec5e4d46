#pragma once

#include "platform/db/Result.h"

#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

namespace tvx::report {

// A parsed expression: the tree that Expression evaluates.
struct ExpressionNode {
    enum class Type { Literal, Name, Field, Negate, Binary, Call };
    enum class Op { Add, Subtract, Multiply, Divide, Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };

    Type type = Type::Literal;
    QVariant literal;
    QString name;   // Name: the name; Field: the data set; Call: the function
    QString field;  // Field: the field
    Op op = Op::Add;
    std::vector<std::shared_ptr<const ExpressionNode>> args;
    int depth = 1;  // the levels of the tree from this node down
};

using ExpressionNodePtr = std::shared_ptr<const ExpressionNode>;

// Parsing, evaluating and freeing a tree recurse once a level: a deeper expression is
// refused before it can overflow the stack. Templates that people write stay far below.
inline constexpr int MaxExpressionDepth = 256;

// Parses the text of an expression: numbers, 'texts' ('' for a quote), names, [names with
// blanks], [DataSet."Field"] or DataSet."Field", calls f(a, b), unary minus, * /, + -, and
// one comparison (= <> < <= > >=), with parentheses; at most MaxExpressionDepth levels of
// parentheses, calls and operators.
Result<ExpressionNodePtr> parseExpressionNode(const QString &text);

// The start of a text that a message quotes, so that a long one does not fill the message.
QString excerpt(QStringView text);

// A [bracketed] reference: a field when it reads DataSet."Field" or DataSet.Field, else a name.
ExpressionNodePtr referenceNode(const QString &content);

} // namespace tvx::report
