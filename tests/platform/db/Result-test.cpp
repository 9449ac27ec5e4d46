#include "platform/db/Result.h"

#include <gtest/gtest.h>

using namespace tvx;

namespace {

Result<QString> failed() { return Result<QString>::failure(QStringLiteral("disk full")); }

} // namespace

// A failure has no value to read: every way of reading one ends the program with the error.
TEST(ResultDeathTest, readingTheValueOfAFailureEndsTheProgramWithTheError)
{
    const Result<QString> kept = failed();
    EXPECT_DEATH(kept.value(), "disk full");
    EXPECT_DEATH(*kept, "disk full");
    EXPECT_DEATH(kept->size(), "disk full");
    EXPECT_DEATH(failed().value(), "disk full");
    EXPECT_EQ(kept.valueOr(QStringLiteral("none")), QStringLiteral("none"));
}
