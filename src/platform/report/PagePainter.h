#pragma once

#include "platform/report/PreparedReport.h"

#include <QImage>

class QPainter;

namespace tvx::report {

// Draws prepared pages. The painter's origin is the paper's top-left corner and its device
// has `dpi` dots per inch (fonts are sized by the device's own resolution, which must match).
class PagePainter {
public:
    static void paint(QPainter &painter, const PreparedReport &report, int page, double dpi);
    // The page on white, as a picture of `dpi` dots per inch.
    static QImage image(const PreparedReport &report, int page, double dpi);
};

} // namespace tvx::report
