#include "platform/ui/GradientFill.h"

#include <QGradient>
#include <QPainter>

namespace tvx::ui {

namespace {

// The raster engine fills on the calling thread up to this many rows.
constexpr int BandRows = 64;

} // namespace

void FillGradient(QPainter &painter, const QRect &box, const QGradient &gradient)
{
    for (int top = box.top(); top <= box.bottom(); top += BandRows)
        painter.fillRect(QRect(box.left(), top, box.width(), qMin(BandRows, box.bottom() + 1 - top)), gradient);
}

QPixmap GradientPicture(const QSize &size, const QGradient &gradient)
{
    if (size.isEmpty())
        return {};
    QPixmap picture(size);
    QPainter painter(&picture);
    FillGradient(painter, picture.rect(), gradient);
    return picture;
}

} // namespace tvx::ui
