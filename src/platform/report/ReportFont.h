#pragma once

#include <QFont>
#include <QString>

namespace tvx::report {

// The font of a text or of a barcode's human-readable line. The default family holds the
// Chinese glyphs, so that bills print the same on every machine that has the Noto CJK fonts.
struct ReportFont {
    static inline const QString DefaultFamily = QStringLiteral("Noto Sans CJK SC");

    QString family = DefaultFamily;
    double size = 9;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;

    QFont toFont() const;
    bool operator==(const ReportFont &) const = default;
};

} // namespace tvx::report
