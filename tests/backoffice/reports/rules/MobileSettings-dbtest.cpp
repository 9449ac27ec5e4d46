/*
 * Checks against a scratch catalog that saving the mobile settings leaves one row in MB_SysSet,
 * whether or not a row was there before, and that a refused save leaves nothing behind. The
 * catalog is an ordinary fixture member, so each test starts with a newly built schema and may
 * delete rows or alter the table without disturbing the others.
 */
#include "backoffice/reports/rules/pda/MobileSettings.h"

#include "accountdb/Schema.h"
#include "platform/db/Connection.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

using namespace tvx;
using namespace tvx::reports;

namespace {

std::string str(const QString &s) { return s.toStdString(); }

class MobileSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const Status created = accountdb::createBookSchema(db());
        ASSERT_TRUE(created) << str(created.error());
    }
    db::Connection &db() { return m_catalog.connection(); }
    QVariant count() { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM MB_SysSet")).valueOr(QVariant()); }
    test::ScratchCatalog m_catalog{QStringLiteral("mobileset")};
};

TEST_F(MobileSettingsTest, theShippedRowIsReplacedAndFlagsStoredAsOneOrZero)
{
    const Result<MobileSettings> shipped = ReadMobileSettings(db());
    ASSERT_TRUE(shipped) << str(shipped.error());
    EXPECT_EQ(shipped->addGoodsCount, 10);
    EXPECT_TRUE(shipped->chartBar);

    const MobileSettings changed{5, 30, true, true, false, true};
    ASSERT_TRUE(SaveMobileSettings(db(), changed));
    EXPECT_EQ(count().toInt(), 1);
    EXPECT_EQ(*ReadMobileSettings(db()), changed);
    // The flags are joined into one text by SQL, so a stored value other than 1 or 0 would show:
    // true, true, false, true must read 1101.
    const auto flags = db().queryTexts(QStringLiteral("SELECT Chart3D || ChartQuantityTotal || ChartBar || ChartMonth FROM MB_SysSet"));
    ASSERT_TRUE(flags) << str(flags.error());
    EXPECT_EQ(str(flags->join(',')), "1101");
}

TEST_F(MobileSettingsTest, anEmptyTableGetsItsRow)
{
    ASSERT_TRUE(db().execute(QStringLiteral("DELETE FROM MB_SysSet")));
    // With no row to read, the result is a default-constructed MobileSettings and not an error.
    EXPECT_EQ(*ReadMobileSettings(db()), MobileSettings{});
    const MobileSettings settings{3, 4, false, false, true, false};
    ASSERT_TRUE(SaveMobileSettings(db(), settings));
    EXPECT_EQ(count().toInt(), 1);
    EXPECT_EQ(*ReadMobileSettings(db()), settings);
}

TEST_F(MobileSettingsTest, aFailedInsertLeavesTheTableAsItWas)
{
    ASSERT_TRUE(db().execute(QStringLiteral("DELETE FROM MB_SysSet")));
    // A table that refuses the row: the update found nothing and the insert fails.
    ASSERT_TRUE(db().execute(QStringLiteral("ALTER TABLE MB_SysSet ADD COLUMN Required INTEGER NOT NULL DEFAULT 1 CHECK (Required = 0)")));
    EXPECT_FALSE(SaveMobileSettings(db(), MobileSettings{1, 1, true, true, true, true}));
    EXPECT_EQ(count().toInt(), 0);
    // A failed save must also end its transaction, or the caller's next statements would run
    // inside it.
    EXPECT_FALSE(db().inTransaction());
}

} // namespace
