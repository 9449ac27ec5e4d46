/*
 * Converts a colour to settings text and back: both directions search the same name table first,
 * then fall back to hexadecimal digits in which red and blue have changed places against QRgb.
 */
#include "platform/ui/ColorText.h"

#include <array>

namespace tvx::ui {

namespace {

struct NamedColor {
    const char *name;
    // Holds 0xRRGGBB with a zero alpha byte.
    QRgb rgb;
};

// The standard colours with names, in the order the names are preferred on writing.
constexpr std::array<NamedColor, 20> Named{{
    {"clBlack", 0x000000},  {"clMaroon", 0x800000}, {"clGreen", 0x008000},   {"clOlive", 0x808000},
    {"clNavy", 0x000080},   {"clPurple", 0x800080}, {"clTeal", 0x008080},    {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0}, {"clRed", 0xFF0000},    {"clLime", 0x00FF00},    {"clYellow", 0xFFFF00},
    {"clBlue", 0x0000FF},   {"clFuchsia", 0xFF00FF}, {"clAqua", 0x00FFFF},   {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xA6CAF0}, {"clCream", 0xFFFBF0}, {"clMedGray", 0xA0A0A4},
}};

} // namespace

QString ColorToText(const QColor &color)
{
    // QColor::rgb() fills the alpha byte with 0xFF, so without the mask no entry of the table
    // would match.
    const QRgb rgb = color.rgb() & 0xFFFFFF;
    for (const NamedColor &named : Named)
        if (named.rgb == rgb)
            return QString::fromLatin1(named.name);
    // Red 0x12, green 0x34 and blue 0x56 give 0x563412, written as "$00563412".
    const quint32 value = quint32(color.blue()) << 16 | quint32(color.green()) << 8 | quint32(color.red());
    return QStringLiteral("$%1").arg(value, 8, 16, QLatin1Char('0')).toUpper();
}

std::optional<QColor> TextToColor(const QString &text)
{
    const QString t = text.trimmed();
    for (const NamedColor &named : Named)
        if (t.compare(QLatin1String(named.name), Qt::CaseInsensitive) == 0)
            return QColor(named.rgb);
    // Accepts "$" followed by one to eight characters; shorter digit strings count as having
    // leading zeros.
    if (!t.startsWith(QLatin1Char('$')) || t.size() < 2 || t.size() > 9)
        return std::nullopt;
    bool ok = false;
    const quint32 value = t.mid(1).toUInt(&ok, 16);
    // the high byte selects system colours and palettes, which have no place here
    if (!ok || value > 0xFFFFFF)
        return std::nullopt;
    // Red comes from the lowest byte: "$00000080" gives red 128, which ColorToText writes back as
    // "clMaroon".
    return QColor(int(value & 0xFF), int(value >> 8 & 0xFF), int(value >> 16 & 0xFF));
}

} // namespace tvx::ui
