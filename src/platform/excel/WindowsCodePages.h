#pragma once

#include <QString>

#include <optional>

namespace tvx::excel {

// The number a worksheet's CODEPAGE record gives a legacy code page (936 for GBK), so that
// other spreadsheet programs decode its texts; none for a code page without such a number.
std::optional<quint16> windowsCodePageOf(const QString &codePage);

// The code page name (for iconv and QStringDecoder) of a CODEPAGE record's number.
std::optional<QString> codePageNameOf(quint16 windowsCodePage);

} // namespace tvx::excel
