/*
 * Checks that an incomplete stock bill is refused on save with the message for the missing part,
 * and that no bill row is written. The test fills in a complete header, takes away the one thing
 * its case names, adds a line unless lines are what is missing, and then saves.
 */
#include "backoffice/trade/rules/StockBillSupport.h"

namespace tvx::test {
namespace {

// The first check a bill fails, on each side, and nothing saved.
struct Check {
    // Becomes part of the test's name, so it may hold only letters and digits.
    const char *name;
    TradeSide side;
    const char *clear;   // the header field emptied (or "lines", or "account" for a bill paid at once)
    const char *message;
};

class StockBillCheckTest : public StockBillTest, public ::testing::WithParamInterface<Check> {};

TEST_P(StockBillCheckTest, RefusesTheSaveWithItsMessage)
{
    const Check &c = GetParam();
    auto bill = document(c.side);
    ASSERT_TRUE(bill->startNew().ok());
    db::DataSet &header = bill->header;
    header.first();
    // Everything required is filled in first. With a second gap, an earlier check could answer and
    // hide the one under test.
    header.setValue(posting::tradeTables(c.side).partyKey, c.side == TradeSide::Purchase ? gb::Supplier : gb::Client);
    header.setValue(QStringLiteral("StoreNo"), gb::Warehouse);
    header.setValue(QStringLiteral("InOutTypeNo"), 1);
    const QString clear = QString::fromLatin1(c.clear);
    // "account" and "lines" are not header fields. For "account" the bill is switched to being
    // paid at once and no account is given; the other values name the field to empty.
    if (clear == QLatin1String("account"))
        header.setValue(QStringLiteral("CollateType"), 1);
    else if (clear != QLatin1String("lines"))
        header.setValue(clear, QVariant());
    ASSERT_TRUE(header.post().ok());
    if (clear != QLatin1String("lines"))
        ASSERT_TRUE(gb::AddLine(*bill, 1, gb::PlainGoods, 3, {}, 2).ok());
    const Status st = bill->save();
    // The whole text is compared, trailing and double blanks included: the purchase message for
    // empty lines ends in one blank, the sales one in two.
    EXPECT_EQ(st.error(), QString::fromUtf8(c.message));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM %1").arg(posting::tradeTables(c.side).stockBill)), 0);
}

// The two sides have separate texts even where the check is alike. Only purchase has a case for an
// empty date.
INSTANTIATE_TEST_SUITE_P(
    BothSides, StockBillCheckTest,
    ::testing::Values(
        Check{"PurchaseDate", TradeSide::Purchase, "OrderDate", "Billing date can not be empty!"},
        Check{"PurchaseSupplier", TradeSide::Purchase, "SupplierNo", "The supplier can not be empty! "},
        Check{"PurchaseWarehouse", TradeSide::Purchase, "StoreNo", "The warehouse can not be empty!"},
        Check{"PurchaseType", TradeSide::Purchase, "InOutTypeNo", "Please choose the Purchase Type!"},
        Check{"PurchaseLines", TradeSide::Purchase, "lines", "Bill list can not be empty! "},
        Check{"PurchaseAccount", TradeSide::Purchase, "account",
              "Please choose the payment account when you pay for the money! "},
        Check{"SalesClient", TradeSide::Sales, "ClientNo", "The client can not be empty! "},
        Check{"SalesWarehouse", TradeSide::Sales, "StoreNo", "The warehouse can not be empty! "},
        Check{"SalesType", TradeSide::Sales, "InOutTypeNo", "Please choose the Sales Type!"},
        Check{"SalesLines", TradeSide::Sales, "lines", "Bill list can not be empty!  "},
        Check{"SalesAccount", TradeSide::Sales, "account",
              "Please choose the Gathering account when you  receive the money! "}),
    [](const ::testing::TestParamInfo<Check> &info) { return std::string(info.param.name); });

} // namespace
} // namespace tvx::test
