/*
 * Checks the rule that ties a running balance to its initial amount for suppliers, clients and
 * settlement accounts. A test first tells the invariant whether the record was loaded or newly
 * added, then changes the initial amount and applies the invariant, which writes the balance into
 * the record. The starting point taken by recordLoaded or recordAdded decides the result, so that
 * call has to come before apply.
 */
#include "backoffice/masterdata/rules/BalanceInvariant.h"

#include <gtest/gtest.h>

using namespace tvx;
using masterdata::BalanceInvariant;

namespace {

// Builds a single loaded row with two Double fields. The call to first makes that row current, as
// the later reads and writes name no row.
db::DataSet recordWith(const QString &initialField, double initial, const QString &balanceField, double balance)
{
    db::FieldInfo a;
    a.name = initialField;
    a.type = QMetaType::Double;
    db::FieldInfo b = a;
    b.name = balanceField;
    db::DataSet record({a, b});
    record.appendLoadedRow({initial, balance});
    record.first();
    return record;
}

// Works on a copy of the invariant but on the caller's record, so the new amounts remain in the
// record for the next call.
double balanceAfter(BalanceInvariant invariant, db::DataSet &record, double newInitial, const QString &initialField,
                    const QString &balanceField)
{
    EXPECT_TRUE(record.setValue(initialField, newInitial));
    const Status st = invariant.apply(record);
    EXPECT_TRUE(st) << st.error().toStdString();
    return record.value(balanceField).toDouble();
}

TEST(BalanceInvariant, aNewSupplierOwesItsInitialPayable)
{
    auto invariant = BalanceInvariant::supplier();
    invariant.recordAdded();
    db::DataSet record = recordWith(QStringLiteral("PreAmount"), 0, QStringLiteral("NeedPay"), 0);
    EXPECT_DOUBLE_EQ(balanceAfter(invariant, record, 500, QStringLiteral("PreAmount"), QStringLiteral("NeedPay")), 500);
}

// The postings of bills since the initial amount stay in the balance.
TEST(BalanceInvariant, editingTheInitialAmountMovesTheBalanceByTheDifference)
{
    auto supplier = BalanceInvariant::supplier();
    db::DataSet s = recordWith(QStringLiteral("PreAmount"), 500, QStringLiteral("NeedPay"), 800);
    supplier.recordLoaded(s);
    EXPECT_DOUBLE_EQ(balanceAfter(supplier, s, 600, QStringLiteral("PreAmount"), QStringLiteral("NeedPay")), 900);

    // The first post gives 1500 + (1200 - 1000) = 1700 and the second 1500 + (1100 - 1000) = 1600.
    // Adding the second difference to the posted 1700 would give 1800.
    auto account = BalanceInvariant::settlementAccount();
    db::DataSet a = recordWith(QStringLiteral("BeginAmount"), 1000, QStringLiteral("Amount"), 1500);
    account.recordLoaded(a);
    EXPECT_DOUBLE_EQ(balanceAfter(account, a, 1200, QStringLiteral("BeginAmount"), QStringLiteral("Amount")), 1700);

    // Posting twice keeps the difference to the values as loaded, not to the last post.
    EXPECT_DOUBLE_EQ(balanceAfter(account, a, 1100, QStringLiteral("BeginAmount"), QStringLiteral("Amount")), 1600);
}

// "Go on adding" starts the next record as a copy of the one just saved.
TEST(BalanceInvariant, aRecordAddedAfterAnEditCountsFromItsOwnInitialAmountAlone)
{
    auto client = BalanceInvariant::client();
    db::DataSet record = recordWith(QStringLiteral("PreAmount"), 500, QStringLiteral("NeedRecive"), 800);
    client.recordLoaded(record);
    balanceAfter(client, record, 600, QStringLiteral("PreAmount"), QStringLiteral("NeedRecive"));
    // Drops the loaded 500 and 800. Without it the copy would get 800 + (300 - 500) = 600 instead
    // of its own 300.
    client.recordAdded();
    EXPECT_DOUBLE_EQ(balanceAfter(client, record, 300, QStringLiteral("PreAmount"), QStringLiteral("NeedRecive")), 300);
}

// The exact results are 0.4, 0.20005 and -0.00005. Halves are rounded away from zero, which gives
// 0.2001 and -0.0001, and the comparison is exact on purpose.
TEST(BalanceInvariant, balancesAreKeptToFourDecimals)
{
    auto client = BalanceInvariant::client();
    db::DataSet record = recordWith(QStringLiteral("PreAmount"), 0.1, QStringLiteral("NeedRecive"), 0.3);
    client.recordLoaded(record);
    EXPECT_EQ(client.balanceFor(0.2), 0.4);
    EXPECT_EQ(client.balanceFor(0.00005), 0.2001);
    EXPECT_EQ(client.balanceFor(-0.20005), -0.0001);
}

// The record has the fields of a settlement account, while the supplier rule needs PreAmount and
// NeedPay. That ends in a failed status.
TEST(BalanceInvariant, aRecordWithoutTheFieldsIsRefused)
{
    db::DataSet record = recordWith(QStringLiteral("BeginAmount"), 1, QStringLiteral("Amount"), 1);
    EXPECT_FALSE(BalanceInvariant::supplier().apply(record));
}

} // namespace
