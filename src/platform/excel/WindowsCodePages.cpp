#include "platform/excel/WindowsCodePages.h"

#include <QRegularExpression>

#include <array>
#include <utility>

namespace tvx::excel {

namespace {
// Names as iconv and Qt know them; the first name of a number is the one it reads back as.
constexpr std::array<std::pair<const char *, quint16>, 10> NamedCodePages{{
    {"GBK", 936},
    {"GB2312", 936},
    {"CP936", 936},
    {"GB18030", 54936},
    {"BIG5", 950},
    {"CP950", 950},
    {"SHIFT_JIS", 932},
    {"CP932", 932},
    {"EUC-KR", 949},
    {"CP949", 949},
}};
} // namespace

std::optional<quint16> windowsCodePageOf(const QString &codePage)
{
    const QString name = codePage.trimmed().toUpper();
    for (const auto &[known, number] : NamedCodePages) {
        if (name == QLatin1String(known))
            return number;
    }
    // The single-byte Windows code pages: "CP1252", "WINDOWS-1252".
    static const QRegularExpression windows(QRegularExpression::anchoredPattern(QStringLiteral("(?:CP|WINDOWS-)(125[0-8])")));
    if (const auto m = windows.match(name); m.hasMatch())
        return quint16(m.captured(1).toUInt());
    return std::nullopt;
}

std::optional<QString> codePageNameOf(quint16 windowsCodePage)
{
    for (const auto &[known, number] : NamedCodePages) {
        if (number == windowsCodePage)
            return QString::fromLatin1(known);
    }
    if (windowsCodePage >= 1250 && windowsCodePage <= 1258)
        return QStringLiteral("windows-%1").arg(windowsCodePage);
    return std::nullopt;
}

} // namespace tvx::excel
