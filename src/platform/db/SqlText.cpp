/*
 * Scans SQL text character by character, without parsing it. Placeholder rewriting and script
 * splitting walk the text once and ask a shared helper at each position whether a quoted text,
 * comment or dollar-quoted body begins there, so a colon or semicolon inside one is never acted
 * on. The savepoint and schema checks start from the statement's first word, after leading blanks
 * and comments.
 */
#include "platform/db/SqlText.h"

#include <QRegularExpression>

namespace tvx::db {

namespace {

bool isNameStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// Length of the quoted text, comment or dollar-quoted body starting at i, or 0 when none
// starts there.
qsizetype skippable(const QString &s, qsizetype i)
{
    const qsizetype n = s.size();
    const QChar c = s[i];
    if (c == u'\'' || c == u'"') {
        qsizetype j = i + 1;
        while (j < n) {
            if (s[j] == c) {
                // In 'it''s' the quote at index 3 is followed by another, so the scan jumps to
                // index 5 and ends at index 6, a length of 7.
                if (j + 1 < n && s[j + 1] == c) { j += 2; continue; } // doubled quote
                return j + 1 - i;
            }
            ++j;
        }
        // An unclosed quote runs to the end of the text, so nothing behind it is taken for a
        // placeholder or a separator.
        return n - i;
    }
    if (c == u'-' && i + 1 < n && s[i + 1] == u'-') {
        qsizetype j = s.indexOf(u'\n', i);
        // The line break is not counted in; callers meet it next as an ordinary blank.
        return (j < 0 ? n : j) - i;
    }
    if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
        qsizetype j = s.indexOf(QStringLiteral("*/"), i + 2);
        return (j < 0 ? n : j + 2) - i;
    }
    if (c == u'$') {
        qsizetype j = i + 1;
        while (j < n && isNameChar(s[j]))
            ++j;
        // Both "$$" and "$body$" open a body that ends at the same tag; "$1 " has no second dollar
        // and stays ordinary text.
        if (j < n && s[j] == u'$') {
            const QString tag = s.mid(i, j - i + 1);
            qsizetype end = s.indexOf(tag, j + 1);
            return (end < 0 ? n : end + tag.size()) - i;
        }
    }
    return 0;
}

// Where the statement's first word starts, after leading blanks and comments.
qsizetype statementStart(const QString &sql)
{
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        if (sql[i].isSpace())
            ++i;
        else if (const qsizetype len = (sql[i] == u'-' || sql[i] == u'/') ? skippable(sql, i) : 0)
            i += len;
        else
            break;
    }
    return i;
}

bool startsWithWord(const QString &sql, qsizetype at, QLatin1StringView keyword)
{
    // The character behind the word must not continue a name: "DROP TABLE" starts with DROP,
    // "DROPPED" does not.
    const qsizetype end = at + keyword.size();
    return QStringView(sql).mid(at, keyword.size()).compare(keyword, Qt::CaseInsensitive) == 0
        && (end >= sql.size() || !isNameChar(sql[end]));
}

} // namespace

PositionalStatement toPositional(const QString &sql)
{
    PositionalStatement out;
    out.sql.reserve(sql.size());
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        if (qsizetype len = skippable(sql, i)) {
            out.sql += QStringView(sql).mid(i, len);
            i += len;
            continue;
        }
        const QChar c = sql[i];
        // Both colons are consumed together; otherwise the second one in "x::int" would turn "int"
        // into a placeholder.
        if (c == u':' && i + 1 < n && sql[i + 1] == u':') {
            out.sql += QStringLiteral("::");
            i += 2;
            continue;
        }
        // A digit cannot start a name, so the colon of a slice such as "[1:2]" is copied as it is.
        if (c == u':' && i + 1 < n && isNameStart(sql[i + 1])) {
            qsizetype j = i + 1;
            while (j < n && isNameChar(sql[j]))
                ++j;
            // A name used twice is listed twice, so that the list matches the question marks one
            // to one.
            out.names << sql.mid(i + 1, j - i - 1);
            out.sql += u'?';
            i = j;
            continue;
        }
        out.sql += c;
        ++i;
    }
    return out;
}

QStringList splitStatements(const QString &script)
{
    QStringList out;
    QString current;
    const qsizetype n = script.size();
    qsizetype i = 0;
    auto flush = [&] {
        const QString t = current.trimmed();
        if (!t.isEmpty())
            out << t;
        current.clear();
    };
    while (i < n) {
        if (qsizetype len = skippable(script, i)) {
            // Comments are dropped, so that a statement of comments only is no statement.
            const bool comment = script[i] == u'-' || script[i] == u'/';
            current += comment ? QStringView(u" ") : QStringView(script).mid(i, len);
            i += len;
            continue;
        }
        if (script[i] == u';') {
            flush();
            ++i;
            continue;
        }
        current += script[i];
        ++i;
    }
    // The last statement needs no semicolon behind it.
    flush();
    return out;
}

SavepointStatement savepointStatement(const QString &sql)
{
    const qsizetype at = statementStart(sql);
    const auto option = QRegularExpression::CaseInsensitiveOption;
    static const QRegularExpression take(QStringLiteral(R"re(SAVEPOINT\s+"?(\w+)"?\s*;?\s*$)re"), option);
    static const QRegularExpression rollBackTo(
        QStringLiteral(R"re(ROLLBACK\s+(?:WORK\s+|TRANSACTION\s+)?TO\s+(?:SAVEPOINT\s+)?"?(\w+)"?\s*;?\s*$)re"), option);
    static const QRegularExpression release(QStringLiteral(R"re(RELEASE\s+(?:SAVEPOINT\s+)?"?(\w+)"?\s*;?\s*$)re"), option);
    // The first word picks the pattern, so other statements never reach a regular expression.
    const QRegularExpression *pattern = startsWithWord(sql, at, QLatin1StringView("SAVEPOINT")) ? &take
        : startsWithWord(sql, at, QLatin1StringView("ROLLBACK"))                                ? &rollBackTo
        : startsWithWord(sql, at, QLatin1StringView("RELEASE"))                                 ? &release
                                                                                                : nullptr;
    if (!pattern)
        return {};
    const auto m = pattern->match(sql, at, QRegularExpression::NormalMatch,
                                   QRegularExpression::AnchorAtOffsetMatchOption);
    // A plain ROLLBACK has no TO and fails its pattern, which yields the action None.
    if (!m.hasMatch())
        return {};
    const SavepointAction action = pattern == &take ? SavepointAction::Take
        : pattern == &rollBackTo                    ? SavepointAction::RollBackTo
                                                    : SavepointAction::Release;
    return {action, m.captured(1).toLower()};
}

bool changesSchema(const QString &sql)
{
    const qsizetype at = statementStart(sql);
    return startsWithWord(sql, at, QLatin1StringView("CREATE")) || startsWithWord(sql, at, QLatin1StringView("ALTER"))
        || startsWithWord(sql, at, QLatin1StringView("DROP"));
}

} // namespace tvx::db
