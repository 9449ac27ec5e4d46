/*
 * Walks a terminal through getting its shop: list the free shops of the central book, read one
 * choice, then bind it, which takes the shop off the free list and writes shop and warehouse to
 * the ini file. Each test builds its own PosTerminal, so no binding carries over to the next. The
 * last test looks from the other side and asks whether settings already stored still count as
 * bound.
 */
#include "pos/rules/shop/ShopBinding.h"
#include "pos/support/PosTerminal.h"

#include <gtest/gtest.h>

using namespace tvx;
using namespace tvx::pos;

namespace {

QStringList shopNames(db::Connection &central)
{
    const auto shops = FreeShops(central);
    EXPECT_TRUE(shops);
    QStringList names;
    // A failed EXPECT_TRUE does not leave the function, so the loop tests shops again and a failed
    // query gives an empty list.
    for (int row = 0; shops && row < shops->rowCount(); ++row)
        names << shops->value(row, QStringLiteral("ShopName")).toString();
    return names;
}

TEST(ShopBinding, AShopGoesToTheFirstTerminalOnlyAndLeavesTheList)
{
    test::PosTerminal terminal;
    db::Connection &central = terminal.book().connection();
    EXPECT_EQ(shopNames(central), (QStringList{"First shop", "Second shop"}));
    const auto shop = ReadShopChoice(central, QStringLiteral("01"));
    ASSERT_TRUE(shop && *shop);
    EXPECT_EQ(ConfirmShopText(**shop),
              QStringLiteral("You are choosing the shop[First shop], it's warehouse is[North store]\r Do you confirm it?"));

    // Two terminals chose the same free shop; the second one's settings stay as they were.
    const QString otherIni = terminal.logFolder() + QStringLiteral("-other.ini");
    ASSERT_TRUE(WriteShopBinding(otherIni, QString(), QString()));
    // The outer result tells whether the call worked, the inner bool whether this terminal got the
    // shop; losing the race is therefore false and not an error.
    EXPECT_TRUE(*BindShop(central, terminal.iniFile(), **shop));
    EXPECT_FALSE(*BindShop(central, otherIni, **shop));
    EXPECT_TRUE(ReadShiftSettings(terminal.iniFile())->values.shopBound());
    EXPECT_FALSE(ReadShiftSettings(otherIni)->values.shopBound());
    EXPECT_EQ(shopNames(central), QStringList{"Second shop"});
}

TEST(ShopBinding, AShopWithoutItsWarehouseBindsWithTheWarehouseAsStored)
{
    test::PosTerminal terminal;
    // Shop 02 names warehouse S9 but JBStore holds S1 only, so the name is empty while the number
    // S9 is still bound.
    const auto shop = ReadShopChoice(terminal.book().connection(), QStringLiteral("02"));
    ASSERT_TRUE(shop && *shop);
    EXPECT_TRUE((*shop)->storeName.isEmpty());
    ASSERT_TRUE(*BindShop(terminal.book().connection(), terminal.iniFile(), **shop));
    EXPECT_EQ(ReadShiftSettings(terminal.iniFile())->values.storeNo, QStringLiteral("S9"));
}

TEST(ShopBinding, LinkedNetABoundShopMustStillBeInTheBook)
{
    test::PosTerminal terminal;
    auto stores = terminal.linkedStores();
    const struct {
        const char *shopNo;
        const char *storeNo;
        bool linked;
        bool bound;
    } cases[] = {
        {"01", "S1", true, true}, {"77", "S1", true, false}, {"77", "S1", false, true}, {"01", "", false, false},
    };
    // The linked cases must come first because goOffNet is not undone. Shop 77 is not in the book,
    // so it is unbound while linked, yet off net the settings alone decide and it passes; an empty
    // warehouse number fails even there.
    for (const auto &c : cases) {
        ShiftSettings settings;
        settings.shopNo = QString::fromLatin1(c.shopNo);
        settings.storeNo = QString::fromLatin1(c.storeNo);
        if (!c.linked)
            stores->goOffNet();
        EXPECT_EQ(*IsShopBound(*stores, settings), c.bound) << c.shopNo << " " << c.linked;
    }
}

} // namespace
