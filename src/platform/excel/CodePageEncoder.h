#pragma once

#include <QByteArray>
#include <QString>

#include <iconv.h>

namespace tvx::excel {

// Turns texts into the bytes of a legacy code page ("GBK", "CP1252", ...) through iconv.
class CodePageEncoder {
public:
    explicit CodePageEncoder(const QString &codePage);
    ~CodePageEncoder();
    CodePageEncoder(const CodePageEncoder &) = delete;
    CodePageEncoder &operator=(const CodePageEncoder &) = delete;

    // False when iconv does not know the code page.
    bool isValid() const { return m_cd != invalid(); }
    const QString &codePage() const { return m_codePage; }

    // Characters the code page lacks become '?'. A text longer than maxBytes is cut at the
    // last whole character that fits, so no multi-byte character is split.
    QByteArray encode(const QString &text, int maxBytes);

private:
    static iconv_t invalid() { return reinterpret_cast<iconv_t>(-1); }

    QString m_codePage;
    iconv_t m_cd;
};

} // namespace tvx::excel
