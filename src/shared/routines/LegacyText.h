#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace tvx::frame {

// Text files of older installations were written in the Chinese legacy code page. Reads
// UTF-8 (a leading byte-order mark is skipped) and falls back to GBK for bytes that are
// not valid UTF-8. Nothing when the bytes are neither.
std::optional<QString> DecodeUtf8OrGbk(const QByteArray &bytes);
// Bytes of the legacy code page only; nothing when they are not GBK.
std::optional<QString> DecodeGbk(const QByteArray &bytes);

} // namespace tvx::frame
