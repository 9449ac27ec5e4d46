/*
 * Turns the text of an expression into a tree by recursive descent: comparison calls additive,
 * then term, unary and primary, so the tighter an operator binds, the deeper it sits. For
 * parentheses and call arguments primary's side comes back to comparison. The steps share one
 * reading position and one recorded error. A nullptr travels up when a step fails, but some
 * failing steps still return a node, so it is the error that decides in parse. Depth is limited
 * twice: for the parser's own recursion and for the levels of the finished tree.
 */
#include "platform/report/ExpressionNode.h"

#include <QRegularExpression>

#include <algorithm>

namespace tvx::report {

namespace {

using Node = ExpressionNode;
using Op = ExpressionNode::Op;

// isLetter is true for Chinese characters too, so such names need no brackets. A digit cannot
// start a name: primary hands it to number.
bool isNameStart(QChar c) { return c.isLetter() || c == u'_' || c == u'#'; }
bool isNamePart(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'#'; }

std::shared_ptr<Node> makeNode(Node::Type type)
{
    auto node = std::make_shared<Node>();
    node->type = type;
    return node;
}

QString tooDeep()
{
    return QStringLiteral("the expression nests more than %1 levels of brackets, calls or operators")
        .arg(MaxExpressionDepth);
}

ExpressionNodePtr fieldNode(const QString &dataSet, const QString &field)
{
    auto node = makeNode(Node::Type::Field);
    node->name = dataSet;
    node->field = field;
    return node;
}

// Serves for one text: position and error are not reset by parse. The text is held by reference
// and must outlive the parser.
class Parser {
public:
    explicit Parser(const QString &text) : m_text(text) {}

    Result<ExpressionNodePtr> parse()
    {
        ExpressionNodePtr node = comparison();
        skipBlanks();
        // Leftover text counts only if nothing failed before, since a failure stops the reading
        // part way. Comparisons do not chain: of "a = b = c" the first is read and "= c" is
        // reported here.
        if (m_error.isEmpty() && m_pos < m_text.size())
            fail(QStringLiteral("unexpected \"%1\"").arg(excerpt(QStringView(m_text).mid(m_pos))));
        if (m_error.isEmpty() && !node)
            fail(QStringLiteral("no expression"));
        if (!m_error.isEmpty())
            return Result<ExpressionNodePtr>::failure(m_error);
        return node;
    }

private:
    // Counts the parser's own recursion: "((((1))))" nests without making tree levels.
    class Nesting {
    public:
        explicit Nesting(Parser &parser) : m_parser(parser) { ++m_parser.m_nesting; }
        ~Nesting() { --m_parser.m_nesting; }
        bool tooDeep() const { return m_parser.m_nesting > MaxExpressionDepth; }

    private:
        Parser &m_parser;
    };

    void fail(const QString &problem)
    {
        // The first problem is the one nearest the cause, so those met later while the callers
        // return are dropped.
        if (m_error.isEmpty())
            m_error = problem;
    }

    void skipBlanks()
    {
        while (m_pos < m_text.size() && m_text.at(m_pos).isSpace())
            ++m_pos;
    }

    bool take(QStringView token)
    {
        skipBlanks();
        if (!QStringView(m_text).mid(m_pos).startsWith(token))
            return false;
        m_pos += token.size();
        return true;
    }

    // A null QChar stands for the end of the text. Afterwards m_pos is on the character returned,
    // which number, quoted and bracketed rely on.
    QChar peek()
    {
        skipBlanks();
        return m_pos < m_text.size() ? m_text.at(m_pos) : QChar();
    }

    // The node over its arguments, or nullptr when that makes the tree too deep.
    ExpressionNodePtr over(std::shared_ptr<Node> node)
    {
        // A leaf has depth 1, so in 1+2*3 the product has 2 and the sum 3. A chain such as 1+1+1
        // grows by a level with each operator: 255 of them reach 256 and pass, one more is
        // refused.
        for (const auto &arg : node->args)
            node->depth = std::max(node->depth, arg->depth + 1);
        if (node->depth <= MaxExpressionDepth)
            return node;
        fail(tooDeep());
        return nullptr;
    }

    ExpressionNodePtr binary(Op op, ExpressionNodePtr left, ExpressionNodePtr right)
    {
        // The side that failed has already recorded why.
        if (!left || !right)
            return nullptr;
        auto node = makeNode(Node::Type::Binary);
        node->op = op;
        node->args = {std::move(left), std::move(right)};
        return over(std::move(node));
    }

    ExpressionNodePtr comparison()
    {
        // Parentheses and call arguments recurse through here. The outermost comparison counts as
        // one, so 255 nested parentheses reach 256 and pass, while the next is refused.
        const Nesting nesting(*this);
        if (nesting.tooDeep()) {
            fail(tooDeep());
            return nullptr;
        }
        ExpressionNodePtr left = additive();
        // Two-character operators first, so "<=" is not read as "<".
        static const std::pair<QStringView, Op> ops[] = {{u"<>", Op::NotEqual},  {u"<=", Op::LessEqual},
                                                         {u">=", Op::GreaterEqual}, {u"=", Op::Equal},
                                                         {u"<", Op::Less},       {u">", Op::Greater}};
        for (const auto &[token, op] : ops) {
            if (take(token))
                return binary(op, left, additive());
        }
        return left;
    }

    ExpressionNodePtr additive()
    {
        ExpressionNodePtr left = term();
        // The loop groups from the left: 10-4-3 becomes (10-4)-3. A failed operand makes left null
        // and ends it.
        while (left) {
            if (take(u"+"))
                left = binary(Op::Add, left, term());
            else if (take(u"-"))
                left = binary(Op::Subtract, left, term());
            else
                break;
        }
        return left;
    }

    ExpressionNodePtr term()
    {
        ExpressionNodePtr left = unary();
        while (left) {
            // The right side is a whole unary, so 2*-3 reads as 2*(-3).
            if (take(u"*"))
                left = binary(Op::Multiply, left, unary());
            else if (take(u"/"))
                left = binary(Op::Divide, left, unary());
            else
                break;
        }
        return left;
    }

    ExpressionNodePtr unary()
    {
        // Minus binds tighter than * and /, so -a*b negates a first. This recursion does not pass
        // through comparison, hence a count of its own for a long run of minus signs.
        if (take(u"-")) {
            const Nesting nesting(*this);
            if (nesting.tooDeep()) {
                fail(tooDeep());
                return nullptr;
            }
            ExpressionNodePtr operand = unary();
            if (!operand)
                return nullptr;
            auto node = makeNode(Node::Type::Negate);
            node->args = {std::move(operand)};
            return over(std::move(node));
        }
        return primary();
    }

    ExpressionNodePtr primary()
    {
        const QChar c = peek();
        if (c.isNull()) {
            fail(QStringLiteral("the expression ends too early"));
            return nullptr;
        }
        if (c == u'(') {
            ++m_pos;
            ExpressionNodePtr inner = comparison();
            // The inner node is returned even when the bracket is missing; the recorded error
            // makes parse fail.
            if (inner && !take(u")"))
                fail(QStringLiteral("a \")\" is missing"));
            return inner;
        }
        // A point starts a number only before a digit: .5 is a number, a lone point is unexpected.
        if (c.isDigit() || (c == u'.' && m_pos + 1 < m_text.size() && m_text.at(m_pos + 1).isDigit()))
            return number();
        if (c == u'\'' || c == u'"') {
            auto node = makeNode(Node::Type::Literal);
            node->literal = quoted(c);
            // Without a closing quote quoted still returns what it read, so the error has to be
            // asked.
            return m_error.isEmpty() ? node : nullptr;
        }
        if (c == u'[')
            return bracketed();
        if (isNameStart(c))
            return nameOrCall();
        fail(QStringLiteral("unexpected \"%1\"").arg(excerpt(QStringView(m_text).mid(m_pos))));
        return nullptr;
    }

    ExpressionNodePtr number()
    {
        const qsizetype start = m_pos;
        // Takes any run of digits and points and leaves the judging to the conversion, which
        // refuses 1.2.3. Exponents are not read: 1e5 stops before the e.
        while (m_pos < m_text.size() && (m_text.at(m_pos).isDigit() || m_text.at(m_pos) == u'.'))
            ++m_pos;
        bool ok = false;
        const QString digits = m_text.mid(start, m_pos - start);
        auto node = makeNode(Node::Type::Literal);
        if (!digits.contains(u'.'))
            node->literal = digits.toLongLong(&ok);
        // Whole numbers stay 64-bit integers; one too large for that fails above and becomes a
        // double here.
        if (!ok)
            node->literal = digits.toDouble(&ok);
        if (!ok) {
            fail(QStringLiteral("\"%1\" is not a number").arg(excerpt(digits)));
            return nullptr;
        }
        return node;
    }

    // A text between quotes; a doubled quote stands for one.
    QString quoted(QChar quote)
    {
        QString out;
        ++m_pos;
        while (m_pos < m_text.size()) {
            const QChar c = m_text.at(m_pos++);
            // In 'it''s' the first of the two inner quotes is kept and the second skipped, giving
            // it's. A single quote ends the text, with the position just behind it.
            if (c != quote) {
                out += c;
            } else if (m_pos < m_text.size() && m_text.at(m_pos) == quote) {
                out += c;
                ++m_pos;
            } else {
                return out;
            }
        }
        fail(QStringLiteral("a text has no closing quote"));
        return out;
    }

    ExpressionNodePtr bracketed()
    {
        const qsizetype close = m_text.indexOf(u']', m_pos);
        if (close < 0) {
            fail(QStringLiteral("a \"]\" is missing"));
            return nullptr;
        }
        // The content is taken as it stands, not parsed, so [unit-price] is one name and no
        // subtraction.
        const QString content = m_text.mid(m_pos + 1, close - m_pos - 1);
        m_pos = close + 1;
        if (content.trimmed().isEmpty()) {
            fail(QStringLiteral("\"[]\" names nothing"));
            return nullptr;
        }
        return referenceNode(content);
    }

    QString name()
    {
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() && isNamePart(m_text.at(m_pos)))
            ++m_pos;
        return m_text.mid(start, m_pos - start);
    }

    // What follows the name tells three forms apart: a point makes a field, an opening parenthesis
    // a call, and anything else leaves a plain name. take skips blanks, so "SUM (x)" is a call as
    // well.
    ExpressionNodePtr nameOrCall()
    {
        const QString first = name();
        if (take(u".")) {
            const QChar c = peek();
            if (c == u'"')
                return fieldNode(first, quoted(c));
            if (isNameStart(c))
                return fieldNode(first, name());
            fail(QStringLiteral("a field name must follow \"%1.\"").arg(first));
            return nullptr;
        }
        if (!take(u"(")) {
            auto node = makeNode(Node::Type::Name);
            node->name = first;
            return node;
        }
        auto call = makeNode(Node::Type::Call);
        call->name = first;
        if (take(u")"))
            return call;
        // Each comma must be followed by an argument: in f(a,) comparison meets the closing
        // parenthesis and fails.
        do {
            ExpressionNodePtr argument = comparison();
            if (!argument)
                return nullptr;
            call->args.push_back(std::move(argument));
        } while (take(u","));
        if (!take(u")")) {
            fail(QStringLiteral("a \")\" is missing after the arguments of %1").arg(first));
            return nullptr;
        }
        return over(std::move(call));
    }

    const QString &m_text;
    qsizetype m_pos = 0;
    int m_nesting = 0;
    QString m_error;
};

} // namespace

Result<ExpressionNodePtr> parseExpressionNode(const QString &text)
{
    return Parser(text).parse();
}

QString excerpt(QStringView text)
{
    constexpr qsizetype Shown = 40;
    return text.size() <= Shown ? text.toString() : text.first(Shown).toString() + QStringLiteral("...");
}

ExpressionNodePtr referenceNode(const QString &content)
{
    // An unquoted field may hold no blank and neither part a further point: [Lines.Unit price] and
    // [a.b.c] become names, [Lines."Unit price"] a field. The literal needs its own delimiter
    // because the pattern contains a parenthesis followed by a quote.
    static const QRegularExpression field(QStringLiteral(R"re(^\s*([^."]+?)\s*\.\s*(?:"([^"]*)"|([^\s."]+))\s*$)re"));
    const QRegularExpressionMatch m = field.match(content);
    // captured(2) is empty both for an empty quoted field and for the unquoted form; hasCaptured
    // tells them apart.
    if (m.hasMatch())
        return fieldNode(m.captured(1), m.hasCaptured(2) ? m.captured(2) : m.captured(3));
    auto node = makeNode(Node::Type::Name);
    node->name = content.trimmed();
    return node;
}

} // namespace tvx::report
