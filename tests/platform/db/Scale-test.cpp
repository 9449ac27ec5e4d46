/*
 * Checks rounding to a number of decimals and comparison of the rounded values.
 */
#include "platform/db/Scale.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace tvx::db;

class RoundToScale : public ::testing::TestWithParam<std::tuple<double, int, double>> {};

TEST_P(RoundToScale, roundsHalfAwayFromZero)
{
    const auto [value, decimals, expected] = GetParam();
    EXPECT_DOUBLE_EQ(roundToScale(value, decimals), expected);
}

// Halves are judged by the decimal number as written: 1.005 is stored slightly below the half, so
// scaling by 100 gives 100.49999999999999, yet 1.01 is expected.
INSTANTIATE_TEST_SUITE_P(Cases, RoundToScale, ::testing::Values(
    std::make_tuple(2.00005, 4, 2.0001), std::make_tuple(-2.00005, 4, -2.0001),
    std::make_tuple(1.0005, 3, 1.001), std::make_tuple(0.12344, 4, 0.1234),
    std::make_tuple(1.005, 2, 1.01), std::make_tuple(-0.00004, 4, 0.0),
    std::make_tuple(123456789.12345, 4, 123456789.1235)));

TEST(EqualAtScale, comparesRoundedValues)
{
    EXPECT_TRUE(equalAtScale(0.1 + 0.2, 0.3, 4));
    EXPECT_FALSE(equalAtScale(1.0001, 1.0002, 4));
}
