#include "platform/excel/CodePageEncoder.h"

#include <algorithm>
#include <cerrno>

namespace tvx::excel {

namespace {
// Length of the UTF-8 sequence that starts with `lead`.
int utf8Length(unsigned char lead)
{
    if (lead < 0xC0)
        return 1;
    if (lead < 0xE0)
        return 2;
    return lead < 0xF0 ? 3 : 4;
}
} // namespace

CodePageEncoder::CodePageEncoder(const QString &codePage)
    : m_codePage(codePage.trimmed()), m_cd(invalid())
{
    // An empty name would make iconv pick the locale's encoding.
    if (!m_codePage.isEmpty())
        m_cd = iconv_open(m_codePage.toLatin1().constData(), "UTF-8");
}

CodePageEncoder::~CodePageEncoder()
{
    if (isValid())
        iconv_close(m_cd);
}

QByteArray CodePageEncoder::encode(const QString &text, int maxBytes)
{
    if (!isValid() || maxBytes <= 0)
        return {};
    iconv(m_cd, nullptr, nullptr, nullptr, nullptr);

    QByteArray in = text.toUtf8();
    char *src = in.data();
    size_t srcLeft = size_t(in.size());
    QByteArray out(maxBytes, Qt::Uninitialized);
    char *dst = out.data();
    size_t dstLeft = size_t(maxBytes);

    while (srcLeft > 0) {
        if (iconv(m_cd, &src, &srcLeft, &dst, &dstLeft) != size_t(-1))
            break;
        // E2BIG: iconv stops before a character that does not fit, which is where we cut.
        if (errno == E2BIG || dstLeft == 0)
            break;
        *dst++ = '?';
        --dstLeft;
        const size_t skip = std::min(size_t(utf8Length(static_cast<unsigned char>(*src))), srcLeft);
        src += skip;
        srcLeft -= skip;
    }
    // Stateful code pages end in their initial shift state.
    iconv(m_cd, nullptr, nullptr, &dst, &dstLeft);
    out.truncate(maxBytes - int(dstLeft));
    return out;
}

} // namespace tvx::excel
