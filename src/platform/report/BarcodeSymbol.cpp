/*
 * Turns barcode data into rectangles and captions through zint, then draws them at any size.
 * Encoding copies the shapes out of zint's symbol, so the result no longer depends on the
 * library's memory. Painting maps those units onto the target rectangle and leaves the painter's
 * state as it found it.
 */
#include "platform/report/BarcodeSymbol.h"

#include <QPainter>

#include <zint.h>

#include <algorithm>
#include <memory>

namespace tvx::report {

namespace {

int symbology(BarcodeType type)
{
    switch (type) {
    case BarcodeType::Code128: return BARCODE_CODE128;
    // EANX is zint's type for the whole EAN family and picks the variant by the number of digits,
    // which is why encode checks the length first.
    case BarcodeType::Ean13: return BARCODE_EANX;
    case BarcodeType::Code39: return BARCODE_CODE39;
    case BarcodeType::QrCode: return BARCODE_QRCODE;
    }
    return BARCODE_CODE128;
}

// Lets unique_ptr free the symbol, with the vector shapes it owns, on every way out of encode.
struct SymbolDeleter {
    void operator()(zint_symbol *symbol) const { ZBarcode_Delete(symbol); }
};

} // namespace

Result<BarcodeSymbol> BarcodeSymbol::encode(BarcodeType type, const QString &data, bool showText)
{
    if (data.isEmpty())
        return Result<BarcodeSymbol>::failure(QStringLiteral("no barcode data"));
    // An EAN-13 of twelve digits gets its check digit from zint; one of thirteen must carry
    // the right one.
    if (type == BarcodeType::Ean13 && (data.size() < 12 || data.size() > 13))
        return Result<BarcodeSymbol>::failure(QStringLiteral("an EAN-13 barcode has 12 or 13 digits"));
    std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol)
        return Result<BarcodeSymbol>::failure(QStringLiteral("no memory for a barcode"));
    symbol->symbology = symbology(type);
    // Tells zint that the input is UTF-8, matching the conversion below; the length passed with it
    // counts bytes, not characters.
    symbol->input_mode = UNICODE_MODE;
    symbol->show_hrt = showText ? 1 : 0;
    const QByteArray utf8 = data.toUtf8();
    const int status = ZBarcode_Encode_and_Buffer_Vector(
        symbol.get(), reinterpret_cast<const unsigned char *>(utf8.constData()), int(utf8.size()), 0);
    // Statuses below ZINT_ERROR are warnings and the symbol is still used. The error text is
    // copied into the result before the symbol is freed.
    if (status >= ZINT_ERROR || !symbol->vector)
        return Result<BarcodeSymbol>::failure(QString::fromUtf8(symbol->errtxt));

    BarcodeSymbol out;
    out.m_twoDimensional = type == BarcodeType::QrCode;
    out.m_size = QSizeF(symbol->vector->width, symbol->vector->height);
    for (const zint_vector_rect *r = symbol->vector->rectangles; r; r = r->next)
        out.m_bars.append(QRectF(r->x, r->y, r->width, r->height));
    for (const zint_vector_string *s = symbol->vector->strings; s; s = s->next)
        out.m_captions.append({QPointF(s->x, s->y), s->fsize, s->halign,
                               QString::fromUtf8(reinterpret_cast<const char *>(s->text), s->length)});
    return out;
}

void BarcodeSymbol::paint(QPainter &painter, const QRectF &target, const QColor &color, const QFont &font) const
{
    // An empty symbol has nothing to draw and would make the scales below divide by zero.
    if (m_size.isEmpty() || target.isEmpty())
        return;
    double sx = target.width() / m_size.width();
    double sy = target.height() / m_size.height();
    QPointF origin = target.topLeft();
    if (m_twoDimensional) {
        // A 50 by 50 symbol in a 200 by 100 target has scales 4 and 2; taking 2 for both draws it
        // 100 wide, moved 50 to the right to centre it.
        sx = sy = std::min(sx, sy);
        origin += QPointF((target.width() - m_size.width() * sx) / 2, (target.height() - m_size.height() * sy) / 2);
    }
    painter.save();
    // Bars are filled without an outline, as a pen would widen them and narrow the gaps a scanner
    // reads.
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    for (const QRectF &bar : m_bars)
        painter.drawRect(QRectF(origin.x() + bar.x() * sx, origin.y() + bar.y() * sy, bar.width() * sx,
                                bar.height() * sy));
    // Text keeps its shape when the symbol is stretched: it scales with the narrower way.
    const double textScale = std::min(sx, sy);
    painter.setPen(color);
    for (const Caption &c : m_captions) {
        QFont f = font;
        // Small targets can round the size down to 0, which QFont does not accept, so one pixel is
        // the least.
        f.setPixelSize(std::max(1, int(c.size * textScale)));
        painter.setFont(f);
        const double width = painter.fontMetrics().horizontalAdvance(c.text);
        const QPointF at(origin.x() + c.baseline.x() * sx, origin.y() + c.baseline.y() * sy);
        // drawText starts at the left end of the baseline, so the anchor is shifted by the
        // measured width: a centred caption 40 wide at x = 100 starts at 80.
        const double left = c.align == 1 ? at.x() : c.align == 2 ? at.x() - width : at.x() - width / 2;
        painter.drawText(QPointF(left, at.y()), c.text);
    }
    painter.restore();
}

} // namespace tvx::report
