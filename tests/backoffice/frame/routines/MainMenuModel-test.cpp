/*
 * Pins down the main menu as a table of items: names, order, nesting, captions, and what each item
 * opens or runs. Items refer to their parent by index, with -1 for the menu bar, and the helpers
 * translate between names and indexes so that the tests can speak in names. The model is only read
 * here, so all tests use the same one, whatever their order.
 */
#include "backoffice/frame/routines/desk/MainMenuModel.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QStringList>

using namespace tvx::frame;

namespace {

// Static, so the references that item() returns into the model stay valid for the whole run.
const MainMenuModel &menu()
{
    static const MainMenuModel model;
    return model;
}

// An unknown name fails the expectation and gives an empty item, so the test goes on without
// indexing at -1. That item is static because a reference to it is returned.
const MenuItem &item(const char *name)
{
    const int index = menu().indexOf(QString::fromLatin1(name));
    EXPECT_GE(index, 0) << name;
    static const MenuItem none;
    return index < 0 ? none : menu().items()[index];
}

QStringList namesOf(const std::vector<int> &indexes)
{
    QStringList names;
    for (int i : indexes)
        names << menu().items()[i].name;
    return names;
}

} // namespace

TEST(MainMenuModel, namesAreUniqueAndPresent)
{
    QSet<QString> seen;
    for (const MenuItem &i : menu().items()) {
        EXPECT_FALSE(i.name.isEmpty());
        EXPECT_FALSE(seen.contains(i.name)) << qPrintable(i.name);
        seen.insert(i.name);
    }
    // Counts distinct names, so adding or removing a menu item means changing this number too.
    EXPECT_EQ(seen.size(), 299);
    // NQT exists and nqt does not: the lookup respects case.
    EXPECT_EQ(menu().indexOf("nqt"), -1);
}

TEST(MainMenuModel, menuBarOrder)
{
    EXPECT_EQ(namesOf(menu().children(-1)),
              QStringList({"NJB", "NQT", "NJH", "NXS", "NCK", "NSC", "NCW", "NKH", "NReport", "NMBInterner", "NFZ",
                           "NXT", "NWindow", "NHelp"}));
    EXPECT_EQ(namesOf(menu().children(menu().indexOf("NWindow"))),
              QStringList({"l1", "C1", "H2", "T1", "C2", "Arrange1", "N62", "EasyDesktop1", "CombinationForms1"}));
    // items several levels down hang under the right sub-menus
    EXPECT_EQ(menu().items()[item("NJBEmployee").parent].name, "N25");
    EXPECT_EQ(menu().items()[item("N25").parent].name, "OtherData1");
    EXPECT_EQ(menu().items()[item("OtherData1").parent].name, "NJB");
    EXPECT_EQ(menu().items()[item("MobileParameters1").parent].name, "client1");
    EXPECT_EQ(item("NFZ").parent, -1);
}

struct CaptionCase {
    const char *name;
    const char *caption;
};

class MenuCaption : public ::testing::TestWithParam<CaptionCase> {};

// Captions are read as UTF-8 because some are Chinese; item names are plain Latin-1.
TEST_P(MenuCaption, isExactlyAsListed)
{
    EXPECT_EQ(item(GetParam().name).caption, QString::fromUtf8(GetParam().caption));
}

// Blanks count, leading, trailing and doubled ones too, so tidying a caption breaks its case. In
// Qt menus a single ampersand marks the shortcut letter, as in &A, and a doubled one shows as a
// plain ampersand: Color && Size appears as Color & Size.
INSTANTIATE_TEST_SUITE_P(Sample, MenuCaption,
                         ::testing::Values(CaptionCase{"NJB", " Basic Data(&A) "},
                                           CaptionCase{"NQT", "POS (&B) "},
                                           CaptionCase{"NFZ", "   Other Tools(&J)  "},
                                           CaptionCase{"ColorSize1", "Color && Size"},
                                           CaptionCase{"PrintBarCode1", "Print Bar  Code"},
                                           CaptionCase{"NJBAccount", "会计科目"},
                                           CaptionCase{"MRP2", "MRP运算"},
                                           CaptionCase{"NCKCheck", "Cehck Bill(first method)"},
                                           CaptionCase{"N178", "Seller purchase summary "},
                                           CaptionCase{"MobileParameters1", " Mobile Parameters"},
                                           CaptionCase{"l1", "Close Windows(&l)"},
                                           CaptionCase{"NHelpDocunment", "Help "},
                                           CaptionCase{"NMBInterner", "Mobile Internet(M)"}));

// Keeps the action and the rest of an item in step. An item that opens a window names its class
// and has no children, a sub-menu has at least one child, and whatever does not open a window
// leaves the class empty.
TEST(MainMenuModel, windowItemsNameAClassAndOthersDoNot)
{
    for (const MenuItem &i : menu().items()) {
        if (i.action == MenuAction::OpenWindow) {
            // The length check asks for something after the prefix: Tfrm alone would pass
            // startsWith but names no class.
            EXPECT_TRUE(i.windowClass.startsWith("Tfrm") && i.windowClass.size() > 4) << qPrintable(i.name);
            EXPECT_TRUE(menu().children(menu().indexOf(i.name)).empty()) << qPrintable(i.name);
        } else {
            EXPECT_TRUE(i.windowClass.isEmpty()) << qPrintable(i.name);
        }
        if (i.action == MenuAction::SubMenu) {
            EXPECT_FALSE(menu().children(menu().indexOf(i.name)).empty()) << qPrintable(i.name);
        }
    }
}

TEST(MainMenuModel, commandsAndOpenings)
{
    const struct {
        const char *name;
        MenuAction action;
    } commands[] = {
        {"N55", MenuAction::Calculator},          {"NHelpDocunment", MenuAction::HelpFile},
        {"QQ1", MenuAction::SupportChat},         {"Remoteassistance1", MenuAction::RemoteAssistance},
        {"NXTChangeUeser", MenuAction::ChangeOperator}, {"NXTChangeAccount", MenuAction::ChangeAccountBook},
        {"N45", MenuAction::ExitSystem},          {"CombinationForms1", MenuAction::CombineForms},
        {"l1", MenuAction::CloseWindow},          {"C1", MenuAction::CascadeWindows},
        {"H2", MenuAction::TileHorizontally},     {"T1", MenuAction::TileVertically},
        {"C2", MenuAction::MinimizeAll},          {"Arrange1", MenuAction::ArrangeIcons},
    };
    for (const auto &c : commands)
        EXPECT_EQ(item(c.name).action, c.action) << c.name;

    // Three ways to open are told apart: modal, a new window each time, and a single one.
    EXPECT_EQ(item("NJBCompany").opening, WindowOpening::Modal);
    EXPECT_EQ(item("NHelpAbount").opening, WindowOpening::Modal);
    for (const char *name : {"NJBPayType", "NXTUser", "N62"})
        EXPECT_EQ(item(name).opening, WindowOpening::NewEachTime) << name;
    EXPECT_EQ(item("NJBSupplier").opening, WindowOpening::Single);
    EXPECT_EQ(item("EasyDesktop1").windowClass, "TfrmMainDock");
}

// Each pair is two separate items in the menu. Changing the window class of one means changing the
// other as well.
TEST(MainMenuModel, itemsOfTheSameMeaningOpenTheSameWindow)
{
    const std::pair<const char *, const char *> pairs[] = {
        {"NCWJHExpense", "NJHExpense"}, {"NCWJhPay", "NJHPay"}, {"NCWXSExpense", "NXSExpense"},
        {"NCWXSPay", "NXSPay"},         {"NQTEmployee", "NJBEmployee"}, {"N151", "N106"},
    };
    for (const auto &[a, b] : pairs) {
        // Checked first, because two empty classes would be equal and let the comparison pass.
        EXPECT_FALSE(item(a).windowClass.isEmpty()) << a;
        EXPECT_EQ(item(a).windowClass, item(b).windowClass) << a << " " << b;
    }
}

// This flag is the state before any book is opened. VersionPrc works out the visibility for a book
// from it, and items hidden here stay hidden there.
TEST(MainMenuModel, designVisibility)
{
    for (const char *name : {"NKH", "NJBClientLevel", "NJHReORder", "NCKTakeMaterial", "NQTShopTem", "NDesign", "N268"})
        EXPECT_FALSE(item(name).visibleAtDesign) << name;
    for (const char *name : {"NJB", "NJBSupplier", "NSC", "NQT", "NFZOA", "N62", "NHelpAbount"})
        EXPECT_TRUE(item(name).visibleAtDesign) << name;
}
