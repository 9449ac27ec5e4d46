/*
 * Turns field values into the text that cells, editors and exports show. text() settles masks and
 * nulls first, then chooses by type; numbers with a format, and all floating-point ones, go to
 * number(). That function parses the pattern and then works on strings of decimal digits only:
 * round, trim or pad the decimals, pad and group the integer part, and add sign and literals last.
 * editText() bypasses the formats, so that editing starts from the full value.
 */
#include "platform/grid/DisplayFormat.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>

#include <algorithm>
#include <cmath>

namespace tvx::grid::format {

namespace {

// 1234.56789 shows as 1234.5679, and 0.5 keeps its leading zero.
const QString defaultNumberFormat = QStringLiteral("0.####");

// There is no upper limit for integer digits: a number wider than its pattern is shown in full.
struct NumberPattern {
    QString prefix;
    QString suffix;
    int minIntegerDigits = 0;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool grouped = false;
};

bool isPatternChar(QChar c) { return c == u'0' || c == u'#' || c == u',' || c == u'.'; }

// Only the first run of pattern characters counts; whatever follows it is literal suffix.
// "$#,##0.00 kg" gives prefix "$", suffix " kg", grouping, one integer digit at least and exactly
// two decimals.
NumberPattern parsePattern(const QString &format)
{
    NumberPattern p;
    int begin = 0;
    while (begin < format.size() && !isPatternChar(format.at(begin)))
        ++begin;
    int end = begin;
    while (end < format.size() && isPatternChar(format.at(end)))
        ++end;
    p.prefix = format.left(begin);
    p.suffix = format.mid(end);
    bool inDecimals = false;
    for (int i = begin; i < end; ++i) {
        const QChar c = format.at(i);
        if (c == u'.') {
            inDecimals = true;
        } else if (c == u',') {
            // A comma after the decimal point has no effect.
            p.grouped = p.grouped || !inDecimals;
        } else if (inDecimals) {
            ++p.maxDecimals;
            // The last '0' sets the minimum, including any '#' before it: "0.0##" gives one to
            // three decimals, "0.#0" exactly two.
            if (c == u'0')
                p.minDecimals = p.maxDecimals;
        } else if (c == u'0') {
            ++p.minIntegerDigits;
        }
    }
    return p;
}

// Rounds the decimal digits of a magnitude (shortest text that reads back as the same
// double) at `decimals` places, half away from zero. Working on the digits, not on the
// binary value, keeps 2.0005 from showing as 2.000.
void roundDigits(QString &integer, QString &fraction, int decimals)
{
    if (fraction.size() <= decimals)
        return;
    // The first dropped digit alone decides, as the text holds a magnitude without its sign.
    const bool up = fraction.at(decimals) >= u'5';
    fraction.truncate(decimals);
    if (!up)
        return;
    QString digits = integer + fraction;
    int i = digits.size() - 1;
    for (; i >= 0; --i) {
        if (digits.at(i) != u'9') {
            digits[i] = QChar(digits.at(i).unicode() + 1);
            break;
        }
        digits[i] = u'0';
    }
    // The carry ran through nines only. 9.996 at two decimals becomes "999", then "000", then
    // "1000", which splits into "10" and "00".
    if (i < 0)
        digits.prepend(u'1');
    integer = digits.left(digits.size() - decimals);
    fraction = digits.right(decimals);
}

bool allZeros(const QString &digits)
{
    return std::all_of(digits.begin(), digits.end(), [](QChar c) { return c == u'0'; });
}

QString grouped(const QString &integer)
{
    QString out;
    for (int i = 0; i < integer.size(); ++i) {
        // A comma goes in wherever the digits still to come are a multiple of three: 1234567
        // becomes 1,234,567.
        if (i > 0 && (integer.size() - i) % 3 == 0)
            out += u',';
        out += integer.at(i);
    }
    return out;
}

} // namespace

bool isMask(const QString &format)
{
    return !format.isEmpty() && format.count(QLatin1Char('*')) == format.size();
}

bool isNumberType(int typeId)
{
    switch (typeId) {
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Int: case QMetaType::UInt:
    case QMetaType::Long: case QMetaType::ULong: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

QString number(double value, const QString &format)
{
    if (isMask(format))
        return format;
    // Infinity and NaN have no digits to format, so they appear without the pattern's prefix and
    // suffix.
    if (!std::isfinite(value))
        return QString::number(value);
    const NumberPattern p = parsePattern(format);
    // Format 'f' avoids an exponent, which the digit steps below could not handle.
    const QString shortest = QString::number(std::abs(value), 'f', QLocale::FloatingPointShortest);
    const qsizetype dot = shortest.indexOf(u'.');
    QString integer = dot < 0 ? shortest : shortest.left(dot);
    QString fraction = dot < 0 ? QString() : shortest.mid(dot + 1);
    roundDigits(integer, fraction, p.maxDecimals);
    while (fraction.size() > p.minDecimals && fraction.endsWith(u'0'))
        fraction.chop(1);
    while (fraction.size() < p.minDecimals)
        fraction += u'0';
    while (integer.size() > 1 && integer.startsWith(u'0'))
        integer.remove(0, 1);
    // Tested after rounding, so -0.001 under "0.00" shows as 0.00 without a minus sign.
    const bool zero = allZeros(integer) && allZeros(fraction);
    // Without a '0' before the point, 0.5 under "#.##" shows as .5 and zero shows no digits.
    if (integer == u"0" && p.minIntegerDigits == 0)
        integer.clear();
    while (integer.size() < p.minIntegerDigits)
        integer.prepend(u'0');
    QString text = p.grouped ? grouped(integer) : integer;
    if (!fraction.isEmpty())
        text += u'.' + fraction;
    if (value < 0 && !zero)
        text.prepend(u'-');
    return p.prefix + text + p.suffix;
}

QString text(const QVariant &value, const QString &format)
{
    if (isMask(format))
        return format;
    if (value.isNull())
        return {};
    const int type = value.typeId();
    if (type == QMetaType::Double || type == QMetaType::Float)
        return number(value.toDouble(), format.isEmpty() ? defaultNumberFormat : format);
    // Whole numbers without a format keep their plain text; the four-decimal default is for
    // floating-point values.
    if (isNumberType(type))
        return format.isEmpty() ? value.toString() : number(value.toDouble(), format);
    switch (type) {
    case QMetaType::QDate:
        return value.toDate().toString(u"yyyy-MM-dd");
    case QMetaType::QDateTime:
        return value.toDateTime().toString(u"yyyy-MM-dd HH:mm:ss");
    case QMetaType::QTime:
        return value.toTime().toString(u"HH:mm:ss");
    default:
        return value.toString();
    }
}

QString editText(const QVariant &value)
{
    if (value.isNull())
        return {};
    const int type = value.typeId();
    // The shortest text that reads back as the same double, so opening and closing an editor loses
    // no decimals.
    if (type == QMetaType::Double || type == QMetaType::Float)
        return QString::number(value.toDouble(), 'f', QLocale::FloatingPointShortest);
    return value.toString();
}

} // namespace tvx::grid::format
