/*
 * Checks typed text for numbers and dates. IsNumber splits at the point and has isInt32 test the
 * parts; TextToDate tries a fixed year-month-day pattern before the system's short format, and
 * IsDate accepts what TextToDate can turn into a valid date.
 */
#include "backoffice/frame/routines/common/InputChecks.h"

#include <QLocale>
#include <QRegularExpression>

namespace tvx::frame {

namespace {

bool isInt32(const QString &part, bool signAllowed)
{
    static const QRegularExpression withSign(QRegularExpression::anchoredPattern(QStringLiteral("[+-]?[0-9]+")));
    static const QRegularExpression digitsOnly(QRegularExpression::anchoredPattern(QStringLiteral("[0-9]+")));
    const QString trimmed = part.trimmed();
    if (!(signAllowed ? withSign : digitsOnly).match(trimmed).hasMatch())
        return false;
    bool ok = false;
    // The pattern sets no limit on length; toInt clears ok for a value beyond 32 bits, such as
    // 2147483648.
    trimmed.toInt(&ok);
    return ok;
}

} // namespace

bool IsNumber(const QString &text)
{
    const QStringList parts = text.split(u'.');
    if (parts.size() > 2)
        return false;
    return isInt32(parts.at(0), true) && (parts.size() == 1 || isInt32(parts.at(1), false));
}

QDate TextToDate(const QString &text)
{
    static const QRegularExpression yearMonthDay(
        QRegularExpression::anchoredPattern(QStringLiteral("([0-9]{4})([-/.])([0-9]{1,2})\\2([0-9]{1,2})")));
    const QString trimmed = text.trimmed();
    // A text of this shape is settled here: 2024-13-01 gives an invalid date and is not tried in
    // the system format.
    if (const auto match = yearMonthDay.match(trimmed); match.hasMatch())
        return QDate(match.captured(1).toInt(), match.captured(3).toInt(), match.captured(4).toInt());
    return QLocale::system().toDate(trimmed, QLocale::ShortFormat);
}

bool IsDate(const QString &text) { return TextToDate(text).isValid(); }

} // namespace tvx::frame
