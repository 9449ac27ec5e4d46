/*
 * Spells a number in Chinese financial numerals, as a money amount or as a plain number. The
 * double is first turned into decimal text, and all later work, rounding included, is done on
 * those digits, so no binary error creeps in. The integer part is then worded in groups of four
 * digits, and the fraction either as 角 and 分 or digit by digit. The order matters: rounding can
 * carry into the integer part or leave a zero fraction, so the digits are normalised after it and
 * before any wording or sign is chosen.
 */
#include "backoffice/frame/routines/printing/MoneyWords.h"

#include <charconv>
#include <cmath>

namespace tvx::frame {

namespace {

const QString kZero = QStringLiteral("零");

// Takes only '0' to '9'; the digit's value is the index into the word list.
QString digitWord(QChar digit)
{
    static const QString words = QStringLiteral("零壹贰叁肆伍陆柒捌玖");
    return QString(words.at(digit.unicode() - u'0'));
}

// The amount's shortest decimal text, split into its digits (no sign, no exponent).
struct DecimalDigits {
    QString integer;   // no leading zeros; "0" for a zero integer part
    QString fraction;  // empty when there is no fraction
};

DecimalDigits shortestDigits(double absAmount)
{
    char buffer[512];
    // Without a precision, to_chars gives the shortest text that reads back as the same double.
    // Even the extremes of a double stay under 350 characters in fixed form, so the buffer
    // suffices. No terminator is written, hence the length taken from ptr.
    const auto converted = std::to_chars(buffer, buffer + sizeof buffer, absAmount, std::chars_format::fixed);
    const QString text = QString::fromLatin1(buffer, converted.ptr - buffer);
    const qsizetype point = text.indexOf(u'.');
    return point < 0 ? DecimalDigits{text, {}} : DecimalDigits{text.left(point), text.mid(point + 1)};
}

// Rounds the decimal digits themselves, so 1.005 becomes 1.01 as written rather than as
// the binary double nearest to it.
void roundToCents(DecimalDigits &digits)
{
    if (digits.fraction.size() <= 2)
        return;
    const bool up = digits.fraction.at(2) >= u'5';
    digits.fraction.truncate(2);
    if (!up)
        return;
    // Integer and fraction are joined so that a carry runs through both. For 9.995 the digits
    // "999" become "000", a 1 is put in front, and "1000" splits into "10" and "00".
    QString all = digits.integer + digits.fraction;
    qsizetype i = all.size() - 1;
    for (; i >= 0 && all.at(i) == u'9'; --i)
        all[i] = u'0';
    if (i < 0)
        all.prepend(u'1');
    else
        all[i] = QChar(all.at(i).unicode() + 1);
    digits.integer = all.left(all.size() - 2);
    digits.fraction = all.right(2);
}

void normalise(DecimalDigits &digits)
{
    while (digits.integer.size() > 1 && digits.integer.startsWith(u'0'))
        digits.integer.remove(0, 1);
    if (digits.integer.isEmpty())
        digits.integer = QStringLiteral("0");
    // Also holds for an empty fraction. Clearing "00" lets callers test for a whole amount with
    // isEmpty alone.
    if (digits.fraction.count(u'0') == digits.fraction.size())
        digits.fraction.clear();
}

// Words of a group of four digits. Only the number's leading group may say a bare "拾"
// for a one in the tens: further down "零拾" would be misread, so it says "壹拾".
QString groupWords(QStringView four, bool leadingGroup)
{
    const QChar d1 = four[0], d2 = four[1], d3 = four[2], d4 = four[3];
    QString thousands = d1 != u'0' ? digitWord(d1) + QStringLiteral("仟") : QString();
    QString hundreds = d2 != u'0' ? digitWord(d2) + QStringLiteral("佰") : (d1 != u'0' ? kZero : QString());
    QString tens;
    if (d3 != u'0')
        tens = (leadingGroup && d1 == u'0' && d2 == u'0' && d3 == u'1') ? QStringLiteral("拾")
                                                                           : digitWord(d3) + QStringLiteral("拾");
    else if (d2 != u'0')
        tens = kZero;
    QString units = d4 != u'0' ? digitWord(d4) : QString();
    // A "零" is kept only when a non-zero digit follows it within the group: 1001 gives "壹仟零壹",
    // while 1000 gives just "壹仟".
    if (d2 == u'0' && d3 == u'0' && d4 == u'0')
        hundreds.clear();
    if (d3 == u'0' && d4 == u'0')
        tens.clear();
    if (d4 == u'0')
        units.clear();
    return thousands + hundreds + tens + units;
}

// Expects at most four digits; a longer view would make the fill count negative.
QString padded4(QStringView digits) { return QString(4 - digits.size(), u'0') + digits.toString(); }

// A non-zero group of four that follows a higher unit: "零" when it is below 1000.
QString followingGroupWords(QStringView four)
{
    return (four[0] == u'0' ? kZero : QString()) + groupWords(four, false);
}

const QString kZeroGroup = QStringLiteral("0000");

// Expects digits without leading zeros. Up to eight digits are worded directly; longer numbers
// recurse on everything above the last eight, so the part before 亿 may itself contain 万 or 亿. For
// example, "10050" splits into "1" and "0050" and gives "壹万零伍拾".
QString integerWords(const QString &digits)
{
    const qsizetype n = digits.size();
    if (digits == QStringLiteral("0"))
        return kZero;
    if (n <= 4)
        return groupWords(padded4(digits), true);
    const QString last = digits.right(4);
    if (n <= 8) {
        QString words = groupWords(padded4(digits.left(n - 4)), true) + QStringLiteral("万");
        if (last != kZeroGroup)
            words += followingGroupWords(last);
        return words;
    }
    QString words = integerWords(digits.left(n - 8)) + QStringLiteral("亿");
    const QString middle = digits.mid(n - 8, 4);
    // With an empty 万 group the gap still needs one "零". If the last group is below 1000,
    // followingGroupWords supplies it, so it is added here only for a full last group: 100001000
    // gives "壹亿零壹仟".
    if (middle != kZeroGroup)
        words += followingGroupWords(middle) + QStringLiteral("万");
    else if (last.at(0) != u'0')
        words += kZero;
    if (last != kZeroGroup)
        words += followingGroupWords(last);
    return words;
}

// Expects one or two digits, not all zero. A single digit is tenths, so "5" is read as "50" and
// gives "伍角". With no 角, "零" marks the gap after 元: 1.05 ends in "零伍分", but 0.05 is just "伍分".
QString centsWords(QString fraction, bool integerIsZero)
{
    if (fraction.size() == 1)
        fraction += u'0';
    QString words;
    if (fraction.at(0) != u'0')
        words = digitWord(fraction.at(0)) + QStringLiteral("角");
    else if (!integerIsZero)
        words = kZero;
    if (fraction.at(1) != u'0')
        words += digitWord(fraction.at(1)) + QStringLiteral("分");
    return words;
}

} // namespace

QString MoneyToChinese(double amount) { return MoneyToChineseEx(MoneyWordsMode::Money, amount); }

QString MoneyToChineseEx(MoneyWordsMode mode, double amount)
{
    // Infinity and NaN have no decimal digits to word, so the result is an empty string.
    if (!std::isfinite(amount))
        return {};
    DecimalDigits digits = shortestDigits(std::fabs(amount));
    // Only money is rounded; a plain number keeps every digit of its shortest text.
    if (mode == MoneyWordsMode::Money)
        roundToCents(digits);
    normalise(digits);
    // An amount that rounds to nothing has no sign: "负零元整" is not an amount.
    const bool isZero = digits.integer == QStringLiteral("0") && digits.fraction.isEmpty();
    const QString sign = amount < 0 && !isZero ? QStringLiteral("负") : QString();
    const QString integer = integerWords(digits.integer);

    if (mode == MoneyWordsMode::PlainNumber) {
        QString words = sign + integer;
        if (!digits.fraction.isEmpty()) {
            words += QStringLiteral("点");
            for (const QChar digit : digits.fraction)
                words += digitWord(digit);
        }
        return words;
    }
    if (digits.fraction.isEmpty())
        return sign + integer + QStringLiteral("元整");
    const bool integerIsZero = digits.integer == QStringLiteral("0");
    // A zero integer part is left out together with its 元, so 0.5 reads "伍角" and not "零元伍角".
    return sign + (integerIsZero ? QString() : integer + QStringLiteral("元")) +
           centsWords(digits.fraction, integerIsZero);
}

// A wrong argument count leaves isNumber false, so it fails the same way as a value that does not
// convert to a number.
Result<QVariant> ChangeToCh(const QList<QVariant> &arguments)
{
    bool isNumber = false;
    const double amount = arguments.size() == 1 ? arguments.first().toDouble(&isNumber) : 0;
    if (!isNumber)
        return Result<QVariant>::failure(QStringLiteral("ChangeToCh needs one amount."));
    return QVariant(MoneyToChinese(amount));
}

} // namespace tvx::frame
