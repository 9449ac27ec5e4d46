/*
 * Checks which typed texts IsNumber, TextToDate and IsDate accept, including spaces, signs and
 * impossible dates.
 */
#include "backoffice/frame/routines/common/InputChecks.h"

#include <gtest/gtest.h>

using namespace tvx::frame;

TEST(InputChecks, numbersAreWholeOrTwoWholePartsJoinedByOnePoint)
{
    for (const char *text : {"12", "-3", "+4", "12.50", "7 . 25", " 2147483647 ", "-2147483648", "0.0"})
        EXPECT_TRUE(IsNumber(QString::fromLatin1(text))) << text;
    // Each part has to fit a 32-bit integer: 2147483648 is one too large, and 1.99999999999 fails
    // on the part after the point.
    for (const char *text : {".5", "5.", "1.2.3", "1,000", "abc", "12345678901", "2147483648", "1.-5", "",
                             " ", "- 3", "1e5", "0x10", "1.99999999999"})
        EXPECT_FALSE(IsNumber(QString::fromLatin1(text))) << text;
}

TEST(InputChecks, datesAsYearMonthDayOrTheSystemFormat)
{
    EXPECT_EQ(TextToDate(QStringLiteral("2008-2-29")), QDate(2008, 2, 29));
    EXPECT_EQ(TextToDate(QStringLiteral(" 2008/02/05 ")), QDate(2008, 2, 5));
    EXPECT_EQ(TextToDate(QStringLiteral("2008.12.31")), QDate(2008, 12, 31));
    // Formatted with the machine's own locale, so the check holds under any regional setting.
    const QString systemShort = QLocale::system().toString(QDate(2011, 10, 9), QLocale::ShortFormat);
    EXPECT_TRUE(IsDate(systemShort)) << systemShort.toStdString();
    for (const char *text : {"2009-2-29", "2008-13-1", "2008-2/5", "abc", "", "12", "20080205"})
        EXPECT_FALSE(IsDate(QString::fromLatin1(text))) << text;
}
