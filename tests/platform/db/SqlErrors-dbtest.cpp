/*
 * Checks that the text of a database error is enough to tell a broken reference, a duplicate key
 * and other failures apart. One scratch catalog provides a parent row with a child, and three
 * failing statements supply the messages.
 */
#include "platform/db/Connection.h"
#include "platform/db/SqlErrors.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

using namespace tvx;

namespace {

TEST(SqlErrorsTest, aDeleteOfAReferredRowIsToldFromOtherFailures)
{
    test::ScratchCatalog catalog;
    db::Connection &db = catalog.connection();
    ASSERT_TRUE(db.executeScript(db.dialect().translateDdl(QStringLiteral(
        "CREATE TABLE Parents (ParentNo VARCHAR(20) PRIMARY KEY);"
        "CREATE TABLE Children (ChildNo VARCHAR(20) PRIMARY KEY, "
        "ParentNo VARCHAR(20) REFERENCES Parents (ParentNo) DEFERRABLE INITIALLY DEFERRED);"
        "INSERT INTO Parents (ParentNo) VALUES ('P1');"
        "INSERT INTO Children (ChildNo, ParentNo) VALUES ('C1', 'P1')"))));

    // The constraint is deferred, so it is checked at commit and not at the delete itself. Outside
    // a transaction the statement commits at once, and execute reports the failure.
    const auto referred = db.execute(QStringLiteral("DELETE FROM Parents WHERE ParentNo = 'P1'"));
    ASSERT_FALSE(referred);
    EXPECT_TRUE(db::isReferenceViolation(referred.error())) << referred.error().toStdString();

    const auto duplicate = db.execute(QStringLiteral("INSERT INTO Parents (ParentNo) VALUES ('P1')"));
    ASSERT_FALSE(duplicate);
    EXPECT_FALSE(db::isReferenceViolation(duplicate.error())) << duplicate.error().toStdString();
    EXPECT_TRUE(db::isDuplicateKey(duplicate.error())) << duplicate.error().toStdString();
    EXPECT_FALSE(db::isDuplicateKey(referred.error()));
    // A missing table belongs to neither kind, so both tests must say no.
    const auto missing = db.execute(QStringLiteral("DELETE FROM NoSuchTable"));
    ASSERT_FALSE(missing);
    EXPECT_FALSE(db::isReferenceViolation(missing.error()));
    EXPECT_FALSE(db::isDuplicateKey(missing.error()));
}

} // namespace
