#pragma once

#include "platform/report/ReportFont.h"

#include <QByteArray>
#include <QColor>
#include <QRectF>
#include <QString>

namespace tvx::report {

enum class ObjectKind { Text, Line, Frame, Picture, Barcode };
enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };
enum class BarcodeType { Code128, Ean13, Code39, QrCode };

// One object on a band. Geometry is in millimetres: x from the left page margin, y from the
// top of the band. Which properties count depends on the kind:
// - Text: `text` with [expression] parts, `format`, font, alignment, word wrap, colour, fill
//   and borders (drawn `lineWidth` wide in `color`).
// - Line: from the rectangle's top-left to its bottom-right corner (a zero height gives a
//   horizontal line), `lineWidth` and `color`.
// - Frame: the rectangle outlined in `color`, filled with `fill` when that is valid.
// - Picture: the picture of the value of `text` (a blob field such as [Goods."Photo"]) when
//   `text` is set, else the stored `image` bytes (PNG or JPEG); scaled into the rectangle.
// - Barcode: `barcode` symbology of the value of `text`, bars in `color`, the human-readable
//   line below in `font` when `showText`.
struct ReportObject {
    ObjectKind kind = ObjectKind::Text;
    QString name;
    QRectF rect;
    QString text;
    QString format;  // number format ("#,##0.00") or date format ("yyyy-MM-dd") of each value
    ReportFont font;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Center;
    bool wordWrap = false;
    QColor color = Qt::black;
    QColor fill;  // invalid: not filled
    double lineWidth = 0.2;
    bool borderLeft = false;
    bool borderTop = false;
    bool borderRight = false;
    bool borderBottom = false;
    QByteArray image;
    bool keepAspect = true;
    BarcodeType barcode = BarcodeType::Code128;
    bool showText = true;

    bool hasBorder() const { return borderLeft || borderTop || borderRight || borderBottom; }
    bool operator==(const ReportObject &) const = default;
};

} // namespace tvx::report
