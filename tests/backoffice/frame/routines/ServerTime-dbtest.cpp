/*
 * Checks that GetServerTime gives a valid reading of the database server's clock that does not go
 * back between two calls, and that a closed connection ends in an error. The 26 hours allowed span
 * the zone offsets from -12 to +14.
 */
#include "backoffice/frame/routines/common/ServerTime.h"

#include "platform/db/Connection.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace tvx;

TEST(ServerTime, readsTheServersClock)
{
    test::ScratchCatalog catalog;
    const auto first = frame::GetServerTime(catalog.connection());
    ASSERT_TRUE(first) << first.error().toStdString();
    ASSERT_TRUE(first->isValid());
    // Same machine, but the server may keep another time zone: a day either way.
    EXPECT_LE(std::abs(first->secsTo(QDateTime::currentDateTime())), 26 * 3600);
    const auto second = frame::GetServerTime(catalog.connection());
    ASSERT_TRUE(second);
    // Two quick readings may be equal, so only a step back fails.
    EXPECT_GE(*second, *first);
}

TEST(ServerTime, aLostConnectionReachesTheCaller)
{
    test::ScratchCatalog catalog;
    catalog.connection().close();
    EXPECT_FALSE(frame::GetServerTime(catalog.connection()));
}
