/*
 * Checks how a typed version number is read: CheckNewVersion trims and rounds it, then compares it
 * with the latest version, and gives either the number or a refusal text.
 */
#include "backoffice/frame/routines/books/UpgradePackage.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace tvx::frame;

namespace {

struct VersionCase {
    const char *name;
    const char *typed;
    double latest;
    const char *refusal;  // nullptr: accepted
    // Looked at only for accepted input; the refused cases carry 0.
    double version;
};

void PrintTo(const VersionCase &c, std::ostream *os) { *os << c.name; }

class NewVersion : public ::testing::TestWithParam<VersionCase> {};

TEST_P(NewVersion, isAboveTheLatestWithTwoDecimals)
{
    const VersionCase &c = GetParam();
    const auto checked = CheckNewVersion(QString::fromUtf8(c.typed), c.latest);
    if (c.refusal) {
        ASSERT_FALSE(checked);
        EXPECT_EQ(checked.error().toStdString(), c.refusal);
    } else {
        ASSERT_TRUE(checked) << checked.error().toStdString();
        EXPECT_DOUBLE_EQ(*checked, c.version);
    }
}

// Rounding to two decimals comes before the comparison: 14.014 becomes 14.01 and is refused as
// equal to the latest, while 14.026 is accepted as 14.03. Versions compare as numbers, so 1.1 is
// above 1.05.
INSTANTIATE_TEST_SUITE_P(Cases, NewVersion, ::testing::Values(
    VersionCase{"empty", "  ", 1.05, "版本号不能为空！", 0},
    VersionCase{"letters", "1.1a", 1.05, "版本号请输入数字！", 0},
    VersionCase{"decimalComma", "1,1", 1.05, "版本号请输入数字！", 0},
    VersionCase{"equal", "14.01", 14.01, "本次版本号必须大于上一次版本号！", 0},
    VersionCase{"equalAtTwoDecimals", "14.014", 14.01, "本次版本号必须大于上一次版本号！", 0},
    VersionCase{"lower", "1.04", 1.05, "本次版本号必须大于上一次版本号！", 0},
    VersionCase{"fewerDecimalsButHigher", " 1.1 ", 1.05, nullptr, 1.1},
    VersionCase{"roundedToTwoDecimals", "14.026", 14.01, nullptr, 14.03},
    VersionCase{"firstVersion", "1", 0, nullptr, 1}));

} // namespace
