/*
 * Turns a ReportTemplate into its JSON document, working from the bands down to objects and fonts
 * and putting the pieces together in write(). It is the counterpart of the reader: keys, enum
 * names and the order of borders and margins must agree on both sides. Members are written even
 * when they equal their defaults, so a stored design does not depend on what the defaults are; an
 * empty image is the exception. Limits are checked on reading only.
 */
#include "platform/report/TemplateJson.h"

#include <QJsonArray>

namespace tvx::report::json {

namespace {

// The enum value is the index into the list, so the names must stay in enum order. at() throws
// std::out_of_range for a value beyond the list.
template <typename Enum, std::size_t N>
QString nameOf(Enum value, const std::array<QString, N> &names)
{
    return names.at(std::size_t(value));
}

// Opaque colours take the short form and others carry their alpha in front: red is "#ff0000", and
// with an alpha of 128 "#80ff0000". An invalid colour becomes an empty text, which the reader
// turns back into an invalid one.
QString colorName(const QColor &color)
{
    return color.isValid() ? color.name(color.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb) : QString();
}

QJsonObject writeFont(const ReportFont &font)
{
    return {{QStringLiteral("family"), font.family},
            {QStringLiteral("size"), font.size},
            {QStringLiteral("bold"), font.bold},
            {QStringLiteral("italic"), font.italic},
            {QStringLiteral("underline"), font.underline}};
}

// The kind has to be written even for a plain text object, because the reader refuses an object
// without it.
QJsonObject writeObject(const ReportObject &o)
{
    QJsonObject out{{QStringLiteral("kind"), nameOf(o.kind, ObjectKindNames)},
                    {QStringLiteral("name"), o.name},
                    {QStringLiteral("x"), o.rect.x()},
                    {QStringLiteral("y"), o.rect.y()},
                    {QStringLiteral("width"), o.rect.width()},
                    {QStringLiteral("height"), o.rect.height()},
                    {QStringLiteral("text"), o.text},
                    {QStringLiteral("format"), o.format},
                    {QStringLiteral("font"), writeFont(o.font)},
                    {QStringLiteral("hAlign"), nameOf(o.hAlign, HAlignNames)},
                    {QStringLiteral("vAlign"), nameOf(o.vAlign, VAlignNames)},
                    {QStringLiteral("wordWrap"), o.wordWrap},
                    {QStringLiteral("color"), colorName(o.color)},
                    {QStringLiteral("fill"), colorName(o.fill)},
                    {QStringLiteral("lineWidth"), o.lineWidth},
                    {QStringLiteral("borders"), QJsonArray{o.borderLeft, o.borderTop, o.borderRight, o.borderBottom}},
                    {QStringLiteral("keepAspect"), o.keepAspect},
                    {QStringLiteral("barcode"), nameOf(o.barcode, BarcodeNames)},
                    {QStringLiteral("showText"), o.showText}};
    // An absent image reads back as empty bytes, so leaving it out loses nothing. Base64 is plain
    // ASCII, which makes the Latin-1 conversion exact.
    if (!o.image.isEmpty())
        out.insert(QStringLiteral("image"), QString::fromLatin1(o.image.toBase64()));
    return out;
}

QJsonObject writeBand(const ReportBand &band)
{
    QJsonArray objects;
    for (const ReportObject &o : band.objects)
        objects.append(writeObject(o));
    // Members that a band does not use are written as empty texts. The objects keep their order in
    // the list.
    return {{QStringLiteral("kind"), nameOf(band.kind, BandKindNames)},
            {QStringLiteral("name"), band.name},
            {QStringLiteral("height"), band.height},
            {QStringLiteral("dataSet"), band.dataSet},
            {QStringLiteral("masterKey"), band.masterKey},
            {QStringLiteral("detailKey"), band.detailKey},
            {QStringLiteral("condition"), band.condition},
            {QStringLiteral("objects"), objects}};
}

} // namespace

QJsonObject write(const ReportTemplate &report)
{
    const ReportPage &p = report.page;
    QJsonObject page{{QStringLiteral("paperWidth"), p.paperWidth},
                     {QStringLiteral("paperHeight"), p.paperHeight},
                     {QStringLiteral("landscape"), p.landscape},
                     {QStringLiteral("margins"),
                      QJsonArray{p.margins.left(), p.margins.top(), p.margins.right(), p.margins.bottom()}}};
    // An array, not an object keyed by name, so the order of declaration and repeated names
    // survive.
    QJsonArray variables;
    for (const ReportVariable &v : report.variables)
        variables.append(QJsonObject{{QStringLiteral("name"), v.name}, {QStringLiteral("expression"), v.expression}});
    QJsonArray bands;
    for (const ReportBand &band : report.bands)
        bands.append(writeBand(band));
    return {{QStringLiteral("page"), page},
            {QStringLiteral("variables"), variables},
            {QStringLiteral("bands"), bands}};
}

} // namespace tvx::report::json
