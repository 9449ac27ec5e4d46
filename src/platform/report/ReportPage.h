#pragma once

#include <QMarginsF>
#include <QPageLayout>
#include <QRectF>
#include <QSizeF>

namespace tvx::report {

// Paper and margins in millimetres. The paper is given upright; landscape turns it.
struct ReportPage {
    double paperWidth = 210;
    double paperHeight = 297;
    bool landscape = false;
    QMarginsF margins{10, 10, 10, 10};

    // The sheet as printed, turned when landscape.
    QSizeF size() const;
    // The area inside the margins, in page coordinates.
    QRectF printable() const;
    QPageLayout pageLayout() const;
    bool operator==(const ReportPage &) const = default;
};

} // namespace tvx::report
