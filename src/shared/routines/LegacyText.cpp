/*
 * Converts bytes to text strictly: bytes that do not fit the encoding give no result instead of
 * replacement characters. UTF-8 goes through Qt's decoder and GBK through iconv.
 */
#include "shared/routines/LegacyText.h"

#include <QStringDecoder>

#include <iconv.h>

#include <vector>

namespace tvx::frame {

namespace {

std::optional<QString> decodeUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    // Meaningful only after the assignment above: decode() returns a proxy, and its conversion to
    // QString does the decoding. Stateless makes a sequence cut off at the end an error too.
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

std::optional<QString> decodeGbk(QByteArrayView bytes)
{
    const iconv_t cd = iconv_open("UTF-8", "GBK");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    // No GBK byte grows to more than three bytes of UTF-8.
    std::vector<char> out(static_cast<size_t>(bytes.size()) * 3 + 4);
    char *in = const_cast<char *>(bytes.data());
    size_t inLeft = static_cast<size_t>(bytes.size());
    char *outPtr = out.data();
    size_t outLeft = out.size();
    const size_t done = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (done == static_cast<size_t>(-1) || inLeft != 0)
        return std::nullopt;
    return QString::fromUtf8(out.data(), static_cast<qsizetype>(outPtr - out.data()));
}

} // namespace

std::optional<QString> DecodeUtf8OrGbk(const QByteArray &bytes)
{
    QByteArrayView view(bytes);
    // A byte-order mark settles the encoding: invalid bytes after it give nothing, without a try
    // at GBK.
    if (view.startsWith("\xEF\xBB\xBF"))
        return decodeUtf8(view.sliced(3));
    if (auto text = decodeUtf8(view))
        return text;
    return decodeGbk(view);
}

std::optional<QString> DecodeGbk(const QByteArray &bytes) { return decodeGbk(QByteArrayView(bytes)); }

} // namespace tvx::frame
