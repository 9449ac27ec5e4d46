#pragma once

#include "platform/db/Result.h"
#include "platform/report/Expression.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace tvx::report {

class ExpressionScope;

// The text of an object: literal text with [expression] parts, such as
// "Total: [SUM([Lines."Amount"])]" or "[Cashier name]". Brackets may nest inside an
// expression; a "[" without its "]" is literal text. Bracketed text that does not read as an
// expression but has no operators or quotes is a name (variables may have blanks in theirs).
class TextTemplate {
public:
    struct Rendered {
        QString text;
        QVariant value;  // the value itself when the text is exactly one expression
    };

    TextTemplate() = default;
    static Result<TextTemplate> parse(const QString &text);

    bool isEmpty() const { return m_parts.isEmpty(); }
    QStringList dataSets() const;
    // Every expression's value in its text, numbers and dates in `format`.
    Result<Rendered> render(ExpressionScope &scope, const QString &format) const;

private:
    struct Part {
        QString literal;
        Expression expression;
        bool isExpression = false;
    };
    QList<Part> m_parts;
};

} // namespace tvx::report
