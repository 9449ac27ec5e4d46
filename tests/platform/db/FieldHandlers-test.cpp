/*
 * Checks when handlers attached to single fields run on a DataSet change and what they can read
 * meanwhile. A change travels from setValue through the set's onFieldChange hook, which
 * FieldHandlers occupies for its lifetime, to the handler of that field. The tests declare the
 * handlers after the set, so they are destroyed first and the hook is cleared while the set still
 * exists.
 */
#include "platform/db/FieldHandlers.h"

#include "platform/db/DataSet.h"

#include <gtest/gtest.h>

using namespace tvx::db;

namespace {

DataSet twoNumbers()
{
    FieldInfo a;
    a.name = QStringLiteral("A");
    a.type = QMetaType::Double;
    FieldInfo b = a;
    b.name = QStringLiteral("B");
    DataSet ds({a, b});
    ds.appendLoadedRow({1.0, 2.0});
    ds.first();
    return ds;
}

TEST(FieldHandlers, detachedFieldsAreSkippedUntilTheLastGuardEnds)
{
    DataSet ds = twoNumbers();
    FieldHandlers handlers(ds);
    QStringList ran;
    handlers.attach(QStringLiteral("A"), [&](DataSet &, const QString &f) { ran << f; });
    {
        const auto outer = handlers.detach({QStringLiteral("a")});
        {
            const auto inner = handlers.detach({QStringLiteral("A")});
            // Two guards cover the field here and one covers it at 4.0, so only the change to 5.0
            // reaches the handler.
            ASSERT_TRUE(ds.setValue(QStringLiteral("A"), 3.0));
        }
        ASSERT_TRUE(ds.setValue(QStringLiteral("A"), 4.0));
        EXPECT_FALSE(handlers.isAttached(QStringLiteral("A")));
    }
    ASSERT_TRUE(ds.setValue(QStringLiteral("a"), 5.0));
    EXPECT_EQ(ran, QStringList({QStringLiteral("A")}));
    EXPECT_TRUE(handlers.isAttached(QStringLiteral("A")));
}

TEST(FieldHandlers, aHandlerSeesThePreviousValueOfItsOwnChangeAcrossNestedChanges)
{
    DataSet ds = twoNumbers();
    FieldHandlers handlers(ds);
    QList<QVariant> seen;
    handlers.attach(QStringLiteral("A"), [&](DataSet &rows, const QString &) {
        ASSERT_TRUE(rows.setValue(QStringLiteral("B"), 20.0));
        seen << rows.previousValue();
    });
    handlers.attach(QStringLiteral("B"), [&](DataSet &rows, const QString &) { seen << rows.previousValue(); });
    ASSERT_TRUE(ds.setValue(QStringLiteral("A"), 10.0));
    // B's handler runs inside A's and records 2.0 first; A's handler then still reads its own 1.0,
    // not B's 2.0.
    EXPECT_EQ(seen, QList<QVariant>({2.0, 1.0}));
    EXPECT_FALSE(ds.previousValue().isValid());
}

TEST(FieldHandlers, releasesTheHookWhenDestroyed)
{
    DataSet ds = twoNumbers();
    {
        FieldHandlers handlers(ds);
        EXPECT_TRUE(bool(ds.onFieldChange));
    }
    EXPECT_FALSE(bool(ds.onFieldChange));
}

} // namespace
