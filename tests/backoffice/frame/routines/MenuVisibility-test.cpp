/*
 * Checks which menu items are shown for a given account book. VersionPrc takes the menu and a
 * login context and returns a flag for each item name, starting from the visibility set at design
 * and applying the book's USeOA, PosFlag and BirthAlarm. The menu itself is not changed, so one
 * model can serve several books in turn.
 */
#include "backoffice/frame/routines/desk/MenuVisibility.h"

#include "backoffice/frame/routines/desk/MainMenuModel.h"
#include "backoffice/frame/routines/session/LoginContext.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace tvx::frame;

namespace {

struct Book {
    bool useOA;
    bool pos;
    bool birthAlarm;
};

LoginContext loginTo(Book book)
{
    LoginContext login;
    login.USeOA = book.useOA;
    login.PosFlag = book.pos;
    login.BirthAlarm = book.birthAlarm;
    return login;
}

// Skipping empty parts makes an empty string an empty list. The everythingOn case thus checks only
// the AlwaysHidden names as hidden.
QStringList split(const char *names) { return QString::fromLatin1(names).split(u' ', Qt::SkipEmptyParts); }

// Production, the material bills and what was hidden at design stay hidden in every book.
const char *AlwaysHidden = "NSC NSCMaterail NSCMain NSCMainPlanOrder MRP2 NSCReport N292 NReportSC N285 N295 "
                           "NCKTakeMaterial NSCTakeOrder N21 NKH NQTShopTem N268 N269 NJBClientLevel NDesign";

} // namespace

struct VisibilityCase {
    const char *label;
    Book book;
    const char *shown;
    const char *hidden;
};

class VersionPrcRules : public ::testing::TestWithParam<VisibilityCase> {};

TEST_P(VersionPrcRules, showWhatTheBookUses)
{
    const MainMenuModel menu;
    const MenuVisibility visible = VersionPrc(menu, loginTo(GetParam().book));
    // Every item needs an entry, also one that no rule touches.
    EXPECT_EQ(visible.size(), qsizetype(menu.items().size()));
    // The fallback is the opposite of what is expected, here and in the loop below, so a misspelt
    // or absent name fails instead of passing unnoticed.
    for (const QString &name : split(GetParam().shown))
        EXPECT_TRUE(visible.value(name, false)) << qPrintable(name) << " should be shown";
    for (const QString &name : split(GetParam().hidden) + split(AlwaysHidden))
        EXPECT_FALSE(visible.value(name, true)) << qPrintable(name) << " should be hidden";
}

// Each case differs from everythingOn in one flag, so its hidden list shows what that flag does:
// BirthAlarm on, for instance, hides NCGroup and NSGroup but leaves Color1 and Size1. The label
// becomes part of the test name and may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Books, VersionPrcRules,
    ::testing::Values(
        VisibilityCase{"everythingOn", {true, true, false},
                       "NFZOA NOASend OA3 NQT NQTShop NQTCashierLog NReportQT Shopsalessummary1 N273 NCGroup NSGroup "
                       "Color1 Size1",
                       ""},
        VisibilityCase{"noOfficeMessages", {false, true, false}, "NFZ NFZMemory N55 NQT", "NFZOA NOASend OA3"},
        // the POS items are hidden one by one as well: the navigation pages show items
        VisibilityCase{"notThePosBook", {true, false, false}, "NReport NReportBankTotal NJBEmployee NFZOA",
                       "NQT NQTShop NQTEmployee NQTCards NQTDayCollate NQTCashierLog NReportQT Shopsalessummary1 "
                       "N259 N274 N273"},
        VisibilityCase{"groupsBelongToTheGoods", {true, true, true}, "ColorSize1 Color1 Size1", "NCGroup NSGroup"}),
    [](const ::testing::TestParamInfo<VisibilityCase> &info) { return std::string(info.param.label); });

TEST(VersionPrc, changesNothingElseThanItsRules)
{
    const MainMenuModel menu;
    const MenuVisibility visible = VersionPrc(menu, loginTo({true, true, false}));
    QStringList changed;
    // Names are collected in menu order, so the expected text must follow that order too. Items
    // already hidden at design, such as NKH, do not count as changed.
    for (const MenuItem &item : menu.items())
        if (visible.value(item.name) != item.visibleAtDesign)
            changed << item.name;
    // A book that uses everything else loses only production; the items of the sub-menus
    // hidden at design keep their flags.
    const char *expected = "NSCTakeOrder NSCTakeReOrder N16 N17 N19 N21 "
                           "NSC NSCMpalnChange N9 N12 NSCMainPlanOrder MRP2 N286 j1 N3 N291 N292 "
                           "NReportSC N285 N288 N289 N294 N295";
    EXPECT_EQ(changed.join(u' ').toStdString(), expected);
}

TEST(VersionPrc, anotherBookGetsItsOwnMenu)
{
    const MainMenuModel menu;
    const MenuVisibility before = VersionPrc(menu, loginTo({false, false, true}));
    // The same model gives the opposite answer for the second book, so nothing of the first call
    // is carried over.
    const MenuVisibility after = VersionPrc(menu, loginTo({true, true, false}));
    for (const char *name : {"NQT", "N273", "NFZOA", "NCGroup"}) {
        EXPECT_FALSE(before.value(name)) << name;
        EXPECT_TRUE(after.value(name)) << name;
    }
    EXPECT_FALSE(after.value("NQTShopTem"));
}
