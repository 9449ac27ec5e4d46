#pragma once

#include <QString>

#include <vector>

namespace tvx::frame {

// The text of an ini file: sections of key=value lines. Section and key names compare
// without regard to letter case, and the first of repeated names counts, as with the
// Windows profile functions the files were made for. Setting a value changes only its own
// line, so other sections, keys, comments and blank lines stay as they were.
class IniDocument {
public:
    IniDocument() = default;
    explicit IniDocument(const QString &text);

    // Empty when the section or the key is missing.
    QString value(const QString &section, const QString &key) const;
    bool contains(const QString &section, const QString &key) const;
    // Names and values must not hold line breaks; see isValidEntry().
    void setValue(const QString &section, const QString &key, const QString &value);
    QString toText() const;

    // A name or value that would break the file's structure (a line break, a key with
    // "=" or starting like a section or comment, a section name with "]").
    static bool isValidEntry(const QString &section, const QString &key, const QString &value);

private:
    enum class Kind { Other, Section, Entry };
    struct Line {
        QString text;
        Kind kind = Kind::Other;
        QString name;   // section or key name
        QString value;  // Entry
    };
    static Line parseLine(const QString &text);
    static Line entryLine(const QString &key, const QString &value);
    // Index of the section's header line, or -1.
    qsizetype findSection(const QString &section) const;
    // Index of the key's line within the section starting at `header`, or -1.
    qsizetype findKey(qsizetype header, const QString &key) const;

    std::vector<Line> m_lines;
    QString m_lineEnd = QStringLiteral("\n");
};

} // namespace tvx::frame
