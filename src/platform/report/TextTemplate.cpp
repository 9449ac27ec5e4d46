/*
 * Splits an object's text into literal and expression parts once, in parse(), and fills in the
 * values at each render(). Literal text is gathered until an expression follows, so two literal
 * parts never stand side by side. The order of the parts is the order of the printed text, and the
 * first expression that fails to evaluate fails the whole text.
 */
#include "platform/report/TextTemplate.h"

#include "platform/report/ReportValues.h"

namespace tvx::report {

namespace {

// The position of the "]" that closes the "[" at `open`, skipping nested brackets and
// quoted texts; -1 when it is not closed.
qsizetype closingBracket(const QString &text, qsizetype open)
{
    int depth = 0;
    QChar quote;
    // Starts on the "[" itself, which brings depth to 1, so the matching "]" is the one that
    // returns it to 0. Brackets inside quotes do not count: in "['a]b']" the last one closes. A
    // quote left open hides the rest of the text and gives -1.
    for (qsizetype i = open; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'[') {
            ++depth;
        } else if (c == u']' && --depth == 0) {
            return i;
        }
    }
    return -1;
}

bool isPlainName(const QString &content)
{
    static const QString operators = QStringLiteral("[]'\"()+-*/=<>,");
    return std::none_of(content.begin(), content.end(), [](QChar c) { return operators.contains(c); });
}

} // namespace

Result<TextTemplate> TextTemplate::parse(const QString &text)
{
    TextTemplate out;
    QString literal;
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype open = text.indexOf(u'[', pos);
        const qsizetype close = open < 0 ? -1 : closingBracket(text, open);
        // One unclosed "[" makes the whole rest literal, later pairs included: in "a [b and [c]"
        // the depth never returns to 0, so nothing is evaluated.
        if (close < 0) {
            literal += text.mid(pos);
            break;
        }
        literal += text.mid(pos, open - pos);
        const QString content = text.mid(open + 1, close - open - 1);
        auto expression = Expression::parse(content);
        // Names are the second choice: "[Cashier name]" becomes a reference only after it fails to
        // parse. With an operator or quote in it, the failure is reported as a mistake in an
        // expression.
        if (!expression && !isPlainName(content))
            return Result<TextTemplate>::failure(
                QStringLiteral("[%1] cannot be read: %2").arg(excerpt(content), expression.error()));
        if (!literal.isEmpty())
            out.m_parts.append({literal, {}, false});
        literal.clear();
        out.m_parts.append({{}, expression ? *expression : Expression::reference(content), true});
        pos = close + 1;
    }
    if (!literal.isEmpty())
        out.m_parts.append({literal, {}, false});
    return out;
}

QStringList TextTemplate::dataSets() const
{
    QStringList out;
    for (const Part &part : m_parts) {
        for (const QString &name : part.expression.dataSets()) {
            // The first spelling met is the one kept.
            if (!out.contains(name, Qt::CaseInsensitive))
                out.append(name);
        }
    }
    return out;
}

Result<TextTemplate::Rendered> TextTemplate::render(ExpressionScope &scope, const QString &format) const
{
    Rendered out;
    for (const Part &part : m_parts) {
        if (!part.isExpression) {
            out.text += part.literal;
            continue;
        }
        const auto value = part.expression.evaluate(scope);
        if (!value)
            return Result<Rendered>::failure(value.error());
        out.text += values::text(*value, format);
        // "[Amount]" passes its typed value on; "[Amount] pcs" has two parts and leaves value
        // invalid, as there is only text to give.
        if (m_parts.size() == 1)
            out.value = *value;
    }
    return out;
}

} // namespace tvx::report
