#pragma once

#include "platform/db/Result.h"
#include "platform/report/ReportObject.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QPainter;

namespace tvx::report {

// A barcode encoded by zint, kept as vector shapes: bars and the human-readable line,
// in zint's units, drawn scaled into any rectangle.
class BarcodeSymbol {
public:
    // Refuses data the symbology cannot hold (an EAN-13 with a wrong check digit, letters
    // in an EAN) with zint's message.
    static Result<BarcodeSymbol> encode(BarcodeType type, const QString &data, bool showText);

    bool isTwoDimensional() const { return m_twoDimensional; }
    const QList<QRectF> &bars() const { return m_bars; }
    QSizeF size() const { return m_size; }

    // Linear symbols stretch to the rectangle; two-dimensional ones keep their square shape,
    // centred. Text is drawn in `font`'s family at the size zint lays it out for.
    void paint(QPainter &painter, const QRectF &target, const QColor &color, const QFont &font) const;

private:
    struct Caption {
        QPointF baseline;
        double size = 0;
        int align = 0;  // zint's: 0 centred, 1 left, 2 right of the point
        QString text;
    };

    QList<QRectF> m_bars;
    QList<Caption> m_captions;
    QSizeF m_size;
    bool m_twoDimensional = false;
};

} // namespace tvx::report
