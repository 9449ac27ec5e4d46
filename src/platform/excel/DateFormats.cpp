#include "platform/excel/DateFormats.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cmath>

namespace tvx::excel {

namespace {

DateKind builtInKind(int id)
{
    switch (id) {
    case 14: case 15: case 16: case 17:
    case 27: case 28: case 29: case 30: case 31: case 36:
    case 50: case 51: case 52: case 53: case 54: case 57: case 58:
        return DateKind::Date;
    case 18: case 19: case 20: case 21:
    case 32: case 33: case 34: case 35:
    case 45: case 47: case 55: case 56:
        return DateKind::Time;
    case 22:
        return DateKind::DateTime;
    default:
        return DateKind::None;
    }
}

// The letters of a format that are codes: quoted texts, escaped characters, the characters
// after the fill and space codes and bracketed parts (colours, locales) are left out. A
// bracketed [h], [m] or [s] is an elapsed time, a duration rather than a date: nothing is kept.
QString codeLetters(const QString &code)
{
    QString letters;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i).toLower();
        if (c == u'"') {
            i = code.indexOf(u'"', i + 1);
            if (i < 0)
                break;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            ++i;
        } else if (c == u'[') {
            const qsizetype end = code.indexOf(u']', i);
            const QString inside = code.mid(i + 1, end < 0 ? -1 : end - i - 1).toLower();
            if (!inside.isEmpty() && QStringLiteral("hms").contains(inside.at(0)) && inside.count(inside.at(0)) == inside.size())
                return {};
            if (end < 0)
                break;
            i = end;
        } else if (c.isLetter()) {
            letters += c;
        }
    }
    return letters;
}

} // namespace

DateKind dateKindOfFormat(int formatId, const QString &formatCode)
{
    if (formatCode.isEmpty())
        return builtInKind(formatId);
    const QString letters = codeLetters(formatCode);
    const bool time = letters.contains(u'h') || letters.contains(u's');
    // "m" is the month unless hours or seconds make it the minute.
    const bool date = letters.contains(u'd') || letters.contains(u'y') || (letters.contains(u'm') && !time);
    return date && time ? DateKind::DateTime : date ? DateKind::Date : time ? DateKind::Time : DateKind::None;
}

QVariant dateFromSerial(double serial, DateKind kind, bool date1904)
{
    constexpr double LastSerial = 2958465.0; // 9999-12-31 in the 1900 system
    constexpr qint64 MsPerDay = 86'400'000;
    if (kind == DateKind::None || !std::isfinite(serial) || serial < 0 || serial >= LastSerial + 1)
        return {};
    const qint64 ms = std::llround(serial * double(MsPerDay));
    const qint64 days = ms / MsPerDay;
    const QTime time = QTime::fromMSecsSinceStartOfDay(int(ms % MsPerDay));
    // The 1900 system counts a 29 February 1900 that never was: from 1 March 1900 on, the
    // serial number is one day ahead of the calendar.
    const QDate base = date1904 ? QDate(1904, 1, 1) : days < 60 ? QDate(1899, 12, 31) : QDate(1899, 12, 30);
    const QDate date = base.addDays(days);
    switch (kind) {
    case DateKind::Date:
        return date;
    case DateKind::Time:
        return time;
    default:
        return QDateTime(date, time);
    }
}

} // namespace tvx::excel
