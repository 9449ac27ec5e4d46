/*
 * Sizes and places one sub-window on a diagonal of equal steps that wraps around.
 */
#include "backoffice/frame/forms/base/SubWindowCascade.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>

namespace tvx::frame {

void PlaceInCascade(QMdiArea &area, QMdiSubWindow &sub, int index)
{
    sub.showNormal();
    const QSize room = area.viewport()->size();
    const QSize size = sub.size().boundedTo(room);
    const int step = qMax(1, sub.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &sub));
    // With 400 by 300 pixels to spare and a step of 30 there are 300 / 30 + 1 = 11 places, so
    // index 12 lands at offset 30.
    const int places = qMin(room.width() - size.width(), room.height() - size.height()) / step + 1;
    const int offset = (index % places) * step;
    sub.setGeometry(offset, offset, size.width(), size.height());
}

} // namespace tvx::frame
