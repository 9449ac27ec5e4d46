/*
 * Builds a ReportTemplate from its JSON document, checking types and ranges on the way. read()
 * goes through page, variables and bands, and the helper for each level passes a shared Reader and
 * the path of the element down to the next. Reader methods never stop the run: they note a problem
 * and hand back a usable value, so the helpers need no error handling of their own. The loops end
 * once an error is noted, and read() then returns that error in place of the partly filled
 * template.
 */
#include "platform/report/TemplateJson.h"

#include <QJsonArray>

#include <cmath>

namespace tvx::report::json {

namespace {

// Largest length in millimetres a template may give (a long roll of labels).
constexpr double MaxLength = 10000;

// Reads members with their defaults when absent and notes the first member of a wrong type
// or out of range, named by its path in the document.
class Reader {
public:
    // Joins the names for a message, as in "bands[2].objects[0].width"; members of the document
    // itself have an empty path and show their key alone.
    static QString at(const QString &path, const QString &key) { return path.isEmpty() ? key : path + u'.' + key; }

    bool failed() const { return !m_error.isEmpty(); }
    const QString &error() const { return m_error; }

    // Keeps the first problem only. Later ones may merely follow from the fallback values that
    // reading goes on with. The text must not be empty, since failed() goes by m_error alone.
    void fail(const QString &path, const QString &problem)
    {
        if (m_error.isEmpty())
            m_error = QStringLiteral("%1 %2").arg(path, problem);
    }

    double number(const QJsonObject &o, const QString &path, const QString &key, double fallback, double min,
                  double max)
    {
        // value() gives Undefined for an absent key, which is how the reading methods tell "not
        // given" from "given wrongly". A JSON null is not Undefined, so it is refused as a wrong
        // type.
        const QJsonValue v = o.value(key);
        if (v.isUndefined())
            return fallback;
        // The NaN default keeps a member of another type from passing as 0. Both limits are
        // allowed values: with 1 to 500, 1 and 500 pass and 0.5 is refused.
        const double d = v.toDouble(std::nan(""));
        if (!v.isDouble() || !std::isfinite(d) || d < min || d > max) {
            fail(at(path, key), QStringLiteral("is not a number from %1 to %2").arg(min).arg(max));
            return fallback;
        }
        return d;
    }

    // There is no fallback here: an absent text reads as empty. A caller with another default must
    // look for the key first, as readFont() does.
    QString text(const QJsonObject &o, const QString &path, const QString &key)
    {
        const QJsonValue v = o.value(key);
        if (v.isUndefined())
            return {};
        if (!v.isString())
            fail(at(path, key), QStringLiteral("is not a text"));
        return v.toString();
    }

    bool flag(const QJsonObject &o, const QString &path, const QString &key, bool fallback)
    {
        const QJsonValue v = o.value(key);
        if (v.isUndefined())
            return fallback;
        if (!v.isBool())
            fail(at(path, key), QStringLiteral("is not true or false"));
        return v.toBool(fallback);
    }

    QColor color(const QJsonObject &o, const QString &path, const QString &key, const QColor &fallback)
    {
        const QJsonValue v = o.value(key);
        if (v.isUndefined())
            return fallback;
        const QString name = v.toString();
        // An empty name stands for "no colour" and gives an invalid QColor, while an absent member
        // gives the fallback. The writer relies on this to store a colour that is not set.
        if (v.isString() && name.isEmpty())
            return {};
        const QColor c = QColor::fromString(name);
        if (!v.isString() || !c.isValid())
            fail(at(path, key), QStringLiteral("is not a colour"));
        return c;
    }

    // The position of the name in the list becomes the enum value, so "right" in HAlignNames, at
    // index 2, gives HAlign value 2. Names match exactly, letter case included; a value that is
    // not a string reads as an empty name and is refused.
    template <typename Enum, std::size_t N>
    Enum choice(const QJsonObject &o, const QString &path, const QString &key, const std::array<QString, N> &names,
                Enum fallback)
    {
        const QJsonValue v = o.value(key);
        if (v.isUndefined())
            return fallback;
        for (std::size_t i = 0; i < N; ++i) {
            if (v.toString() == names[i])
                return Enum(i);
        }
        fail(at(path, key), QStringLiteral("has an unknown value \"%1\"").arg(v.toString()));
        return fallback;
    }

    // An absent object comes back empty, so reading its members yields their defaults.
    QJsonObject object(const QJsonObject &o, const QString &path, const QString &key)
    {
        const QJsonValue v = o.value(key);
        if (!v.isUndefined() && !v.isObject())
            fail(at(path, key), QStringLiteral("is not an object"));
        return v.toObject();
    }

    // Absent and empty lists look the same to the caller, and so does a wrong type, apart from the
    // error it notes.
    QJsonArray array(const QJsonObject &o, const QString &path, const QString &key)
    {
        const QJsonValue v = o.value(key);
        if (!v.isUndefined() && !v.isArray())
            fail(at(path, key), QStringLiteral("is not a list"));
        return v.toArray();
    }

    // Elements of a list that must all be objects.
    QJsonObject element(const QJsonArray &list, qsizetype i, const QString &path)
    {
        if (!list.at(i).isObject())
            fail(path, QStringLiteral("is not an object"));
        return list.at(i).toObject();
    }

private:
    QString m_error;
};

ReportFont readFont(Reader &r, const QJsonObject &o, const QString &path)
{
    // A new ReportFont supplies the fallbacks, which leaves the defaults defined in one place, the
    // type itself. The same pattern serves objects, bands and the page.
    ReportFont f;
    // Without this test an absent family would overwrite the default one with an empty text.
    if (o.contains(QStringLiteral("family")))
        f.family = r.text(o, path, QStringLiteral("family"));
    f.size = r.number(o, path, QStringLiteral("size"), f.size, 1, 500);
    f.bold = r.flag(o, path, QStringLiteral("bold"), f.bold);
    f.italic = r.flag(o, path, QStringLiteral("italic"), f.italic);
    f.underline = r.flag(o, path, QStringLiteral("underline"), f.underline);
    return f;
}

// The flags come as left, top, right, bottom, the order in which the writer puts them. An absent
// or empty list leaves the borders of the object as they are; a list of another length is refused
// whole, before a flag is set.
void readBorders(Reader &r, const QJsonObject &o, const QString &path, ReportObject &out)
{
    const QJsonArray borders = r.array(o, path, QStringLiteral("borders"));
    if (borders.isEmpty())
        return;
    if (borders.size() != 4 || !std::all_of(borders.begin(), borders.end(), [](const QJsonValue &v) { return v.isBool(); })) {
        r.fail(path + QStringLiteral(".borders"), QStringLiteral("is not four flags (left, top, right, bottom)"));
        return;
    }
    out.borderLeft = borders.at(0).toBool();
    out.borderTop = borders.at(1).toBool();
    out.borderRight = borders.at(2).toBool();
    out.borderBottom = borders.at(3).toBool();
}

ReportObject readObject(Reader &r, const QJsonObject &o, const QString &path)
{
    ReportObject out;
    out.kind = r.choice(o, path, QStringLiteral("kind"), ObjectKindNames, out.kind);
    out.name = r.text(o, path, QStringLiteral("name"));
    // Positions may be negative, so an object can start left of or above its origin, but sizes
    // start at 0.
    out.rect = QRectF(r.number(o, path, QStringLiteral("x"), 0, -MaxLength, MaxLength),
                      r.number(o, path, QStringLiteral("y"), 0, -MaxLength, MaxLength),
                      r.number(o, path, QStringLiteral("width"), 0, 0, MaxLength),
                      r.number(o, path, QStringLiteral("height"), 0, 0, MaxLength));
    out.text = r.text(o, path, QStringLiteral("text"));
    out.format = r.text(o, path, QStringLiteral("format"));
    out.font = readFont(r, r.object(o, path, QStringLiteral("font")), path + QStringLiteral(".font"));
    out.hAlign = r.choice(o, path, QStringLiteral("hAlign"), HAlignNames, out.hAlign);
    out.vAlign = r.choice(o, path, QStringLiteral("vAlign"), VAlignNames, out.vAlign);
    out.wordWrap = r.flag(o, path, QStringLiteral("wordWrap"), out.wordWrap);
    out.color = r.color(o, path, QStringLiteral("color"), out.color);
    out.fill = r.color(o, path, QStringLiteral("fill"), out.fill);
    out.lineWidth = r.number(o, path, QStringLiteral("lineWidth"), out.lineWidth, 0, 100);
    readBorders(r, o, path, out);
    const QString image = r.text(o, path, QStringLiteral("image"));
    if (!image.isEmpty()) {
        // Decoding is strict: a character outside the base64 alphabet refuses the image, where a
        // lenient decoder would skip it and yield altered bytes.
        auto decoded = QByteArray::fromBase64Encoding(image.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            r.fail(path + QStringLiteral(".image"), QStringLiteral("is not base64 data"));
        out.image = *decoded;
    }
    out.keepAspect = r.flag(o, path, QStringLiteral("keepAspect"), out.keepAspect);
    out.barcode = r.choice(o, path, QStringLiteral("barcode"), BarcodeNames, out.barcode);
    out.showText = r.flag(o, path, QStringLiteral("showText"), out.showText);
    return out;
}

ReportBand readBand(Reader &r, const QJsonObject &o, const QString &path)
{
    ReportBand band;
    // Checked apart from choice(), which takes an absent kind for the default and would turn the
    // band into one the document never named.
    if (!o.contains(QStringLiteral("kind")))
        r.fail(path, QStringLiteral("has no kind"));
    band.kind = r.choice(o, path, QStringLiteral("kind"), BandKindNames, band.kind);
    band.name = r.text(o, path, QStringLiteral("name"));
    band.height = r.number(o, path, QStringLiteral("height"), band.height, 0, MaxLength);
    band.dataSet = r.text(o, path, QStringLiteral("dataSet"));
    band.masterKey = r.text(o, path, QStringLiteral("masterKey"));
    band.detailKey = r.text(o, path, QStringLiteral("detailKey"));
    band.condition = r.text(o, path, QStringLiteral("condition"));
    const QJsonArray objects = r.array(o, path, QStringLiteral("objects"));
    // The error test in the condition ends the loop at the first bad object, so a long damaged
    // list is not read to its end.
    for (qsizetype i = 0; i < objects.size() && !r.failed(); ++i) {
        const QString at = QStringLiteral("%1.objects[%2]").arg(path).arg(i);
        if (!objects.at(i).toObject().contains(QStringLiteral("kind")))
            r.fail(at, QStringLiteral("has no kind"));
        band.objects.append(readObject(r, r.element(objects, i, at), at));
    }
    return band;
}

ReportPage readPage(Reader &r, const QJsonObject &o)
{
    const QString path = QStringLiteral("page");
    ReportPage page;
    page.paperWidth = r.number(o, path, QStringLiteral("paperWidth"), page.paperWidth, 10, MaxLength);
    page.paperHeight = r.number(o, path, QStringLiteral("paperHeight"), page.paperHeight, 10, MaxLength);
    page.landscape = r.flag(o, path, QStringLiteral("landscape"), page.landscape);
    const QJsonArray margins = r.array(o, path, QStringLiteral("margins"));
    if (!margins.isEmpty()) {
        // Only the sign is checked here; margins too large for the paper are caught below, once
        // the page is complete.
        const bool numbers = std::all_of(margins.begin(), margins.end(),
                                         [](const QJsonValue &v) { return v.isDouble() && v.toDouble() >= 0; });
        if (margins.size() != 4 || !numbers)
            r.fail(path + QStringLiteral(".margins"), QStringLiteral("is not four lengths (left, top, right, bottom)"));
        else
            page.margins = QMarginsF(margins.at(0).toDouble(), margins.at(1).toDouble(), margins.at(2).toDouble(),
                                     margins.at(3).toDouble());
    }
    // Needs the paper size, orientation and margins set first. A printable area of exactly zero is
    // refused as well as a negative one. After an earlier error the page may hold fallbacks, so
    // judging it would say nothing about the document.
    if (!r.failed() && (page.printable().width() <= 0 || page.printable().height() <= 0))
        r.fail(path + QStringLiteral(".margins"), QStringLiteral("leave no room on the paper"));
    return page;
}

} // namespace

// Members that no helper asks for are ignored without an error.
Result<ReportTemplate> read(const QJsonObject &document)
{
    Reader r;
    ReportTemplate report;
    report.page = readPage(r, r.object(document, QString(), QStringLiteral("page")));
    const QJsonArray variables = r.array(document, QString(), QStringLiteral("variables"));
    for (qsizetype i = 0; i < variables.size() && !r.failed(); ++i) {
        const QString at = QStringLiteral("variables[%1]").arg(i);
        const QJsonObject v = r.element(variables, i, at);
        report.variables.append({r.text(v, at, QStringLiteral("name")), r.text(v, at, QStringLiteral("expression"))});
        // A name of blanks alone is refused, but an accepted name is stored as written, outer
        // blanks included. Repeated names are not checked for.
        if (report.variables.last().name.trimmed().isEmpty())
            r.fail(at, QStringLiteral("has no name"));
    }
    const QJsonArray bands = r.array(document, QString(), QStringLiteral("bands"));
    for (qsizetype i = 0; i < bands.size() && !r.failed(); ++i) {
        const QString at = QStringLiteral("bands[%1]").arg(i);
        // element() runs before readBand(), so an entry that is not an object is reported as such
        // and not as a band without a kind.
        report.bands.append(readBand(r, r.element(bands, i, at), at));
    }
    // The one place where noted errors take effect. Whatever was read into report up to here is
    // dropped.
    if (r.failed())
        return Result<ReportTemplate>::failure(r.error());
    return report;
}

} // namespace tvx::report::json
