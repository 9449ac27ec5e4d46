#pragma once

#include <QPixmap>

class QGradient;
class QPainter;
class QRect;
class QSize;

namespace tvx::ui {

// Fills `box` with `gradient` on the calling thread. Qt's raster engine spreads a fill of
// more than about a hundred rows over a pool of paint threads: for the few large gradients
// of the program that pool costs more to start (and to end with the program) than the fill
// itself, so the fill goes in bands below that size.
void FillGradient(QPainter &painter, const QRect &box, const QGradient &gradient);

// A picture of `size` filled with `gradient` (whose coordinates are the picture's), for the
// widgets that paint a large gradient over and over: they keep it and paint the picture.
QPixmap GradientPicture(const QSize &size, const QGradient &gradient);

} // namespace tvx::ui
