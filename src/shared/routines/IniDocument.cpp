/*
 * Parses ini text into a list of lines, each kept as read beside the section or key found in it,
 * and joins the list into text again. Lookups take two steps, first the section's header line,
 * then a key between it and the next header, with -1 for a miss at either. A change replaces one
 * entry or inserts new lines, so toText() returns the other lines as they were, apart from their
 * line ends.
 */
#include "shared/routines/IniDocument.h"

#include <QStringList>

namespace tvx::frame {

IniDocument::IniDocument(const QString &text)
{
    // One CRLF anywhere makes toText() end every line with CRLF, so a file with mixed line ends
    // comes out uniform.
    if (text.contains(QStringLiteral("\r\n")))
        m_lineEnd = QStringLiteral("\r\n");
    QStringList lines = text.split(u'\n');
    // "a=1\n" splits into "a=1" and an empty piece; keeping that piece would add a blank line with
    // each load and save.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the final line end
    for (QString &line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        m_lines.push_back(parseLine(line));
    }
}

IniDocument::Line IniDocument::parseLine(const QString &text)
{
    Line line{text, Kind::Other, {}, {}};
    const QString trimmed = text.trimmed();
    if (trimmed.startsWith(u'[')) {
        const qsizetype close = trimmed.indexOf(u']');
        // Without a closing bracket the line stays Other and does not end the section above it.
        if (close > 0) {
            line.kind = Kind::Section;
            line.name = trimmed.mid(1, close - 1).trimmed();
        }
        return line;
    }
    if (trimmed.startsWith(u';') || trimmed.startsWith(u'#'))
        return line;
    const qsizetype equals = trimmed.indexOf(u'=');
    // Only the first "=" splits: "a=b=c" is key "a" with value "b=c". A line starting with "=" has
    // no key and stays Other.
    if (equals > 0) {
        line.kind = Kind::Entry;
        line.name = trimmed.left(equals).trimmed();
        line.value = trimmed.mid(equals + 1).trimmed();
    }
    return line;
}

IniDocument::Line IniDocument::entryLine(const QString &key, const QString &value)
{
    return {key + u'=' + value, Kind::Entry, key, value.trimmed()};
}

qsizetype IniDocument::findSection(const QString &section) const
{
    for (size_t i = 0; i < m_lines.size(); ++i)
        if (m_lines[i].kind == Kind::Section &&
            m_lines[i].name.compare(section.trimmed(), Qt::CaseInsensitive) == 0)
            return static_cast<qsizetype>(i);
    return -1;
}

qsizetype IniDocument::findKey(qsizetype header, const QString &key) const
{
    // The search stops at the next header, so keys under a repeated section of the same name are
    // not found.
    for (size_t i = static_cast<size_t>(header) + 1; i < m_lines.size(); ++i) {
        if (m_lines[i].kind == Kind::Section)
            break;
        if (m_lines[i].kind == Kind::Entry && m_lines[i].name.compare(key.trimmed(), Qt::CaseInsensitive) == 0)
            return static_cast<qsizetype>(i);
    }
    return -1;
}

QString IniDocument::value(const QString &section, const QString &key) const
{
    const qsizetype header = findSection(section);
    const qsizetype line = header < 0 ? -1 : findKey(header, key);
    return line < 0 ? QString() : m_lines[static_cast<size_t>(line)].value;
}

bool IniDocument::contains(const QString &section, const QString &key) const
{
    const qsizetype header = findSection(section);
    return header >= 0 && findKey(header, key) >= 0;
}

void IniDocument::setValue(const QString &section, const QString &key, const QString &value)
{
    const qsizetype header = findSection(section);
    if (header < 0) {
        if (!m_lines.empty() && !m_lines.back().text.trimmed().isEmpty())
            m_lines.push_back({});
        m_lines.push_back({u'[' + section.trimmed() + u']', Kind::Section, section.trimmed(), {}});
        m_lines.push_back(entryLine(key.trimmed(), value));
        return;
    }
    if (const qsizetype line = findKey(header, key); line >= 0) {
        Line &entry = m_lines[static_cast<size_t>(line)];
        // Keeps the key's spelling from the file, not the caller's; spaces around the "=" are
        // lost.
        entry = entryLine(entry.name, value);
        return;
    }
    // After the section's last entry, so blank lines before the next section stay there.
    size_t insertAt = static_cast<size_t>(header) + 1;
    // With the header at 0, entries at 1 and 2, a blank line at 3 and the next header at 4,
    // insertAt ends as 3. A section without entries gets the key right under its header.
    for (size_t i = insertAt; i < m_lines.size() && m_lines[i].kind != Kind::Section; ++i)
        if (m_lines[i].kind == Kind::Entry)
            insertAt = i + 1;
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(insertAt), entryLine(key.trimmed(), value));
}

QString IniDocument::toText() const
{
    QString text;
    for (const Line &line : m_lines)
        text += line.text + m_lineEnd;
    return text;
}

bool IniDocument::isValidEntry(const QString &section, const QString &key, const QString &value)
{
    const auto hasLineBreak = [](const QString &s) { return s.contains(u'\n') || s.contains(u'\r'); };
    if (hasLineBreak(section) || hasLineBreak(key) || hasLineBreak(value))
        return false;
    // Names are judged trimmed because setValue() writes them trimmed: " ;x" would become a
    // comment line.
    const QString s = section.trimmed();
    const QString k = key.trimmed();
    if (s.isEmpty() || s.contains(u']') || k.isEmpty() || k.contains(u'='))
        return false;
    return !k.startsWith(u'[') && !k.startsWith(u';') && !k.startsWith(u'#');
}

} // namespace tvx::frame
