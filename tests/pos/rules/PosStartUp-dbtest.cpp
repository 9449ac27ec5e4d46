/*
 * Drives the whole start-up of a terminal without a window, from the choice of work mode to a
 * logged-in cashier or a refusal. Scripted dialogs stand in for the user and note each call, and a
 * recorder answers the questions. RunStartUp() gets its input from these and from the settings
 * file, so each case prepares that file first and then compares the notes, the last message and
 * the resulting state. The second test follows the options that a linked start copies from the
 * book into the terminal.
 */
#include "pos/rules/PosLog.h"
#include "pos/rules/login/CashierLogin.h"
#include "pos/rules/shop/ShopBinding.h"
#include "pos/rules/startup/PosStartUp.h"
#include "pos/support/PosTerminal.h"

#include "support/MessageRecorder.h"

#include <gtest/gtest.h>

using namespace tvx;
using namespace tvx::pos;

namespace {

// The dialogs as a cashier answers them: the shop dialog binds shop 01, the login is cashier
// 001; each call is noted.
class ScriptedDialogs : public StartUpDialogs {
public:
    WorkModeChoice choice = WorkModeChoice::LinkedNet;
    bool cancelServerPage = false;
    // A trace in call order: an opening bracket when the connecting notice appears, a closing one
    // when it goes, and a word for each dialog. "server [] shop login " thus means that the server
    // was asked for before the first connection.
    QString calls;

    WorkModeChoice chooseWorkMode() override { return choice; }
    void showConnecting(bool shown) override { calls += shown ? QStringLiteral("[") : QStringLiteral("] "); }
    bool askServerSettings(const QString &iniFile) override
    {
        calls += QStringLiteral("server ");
        // The dialog answers through the settings file: start-up reads the login from there, and
        // the return value just says whether it was stored.
        return !cancelServerPage && WriteConnectSettings(iniFile, test::PosTerminal::serverLogin()).ok();
    }
    bool chooseShop(db::Connection &central, const QString &iniFile) override
    {
        calls += QStringLiteral("shop ");
        const auto shop = ReadShopChoice(central, QStringLiteral("01"));
        // A failed read, an unknown shop and a failed binding all come out as false, as if the
        // dialog had been left without a choice.
        return shop && *shop && BindShop(central, iniFile, **shop).valueOr(false);
    }
    std::optional<PosCashier> logIn(PosConnections &stores, const PosState &state) override
    {
        calls += QStringLiteral("login ");
        // An error in the check is treated like a refused login; the trace has already noted the
        // call by then.
        return CheckCashierLogin(stores, state.shop.shopNo, QStringLiteral("001"), QStringLiteral("123"))
            .valueOr(std::nullopt);
    }
};

// What the settings file holds before the start: nothing, a server login without a shop, or a
// login with a shop. The last three begin from one of these and spoil a single part.
enum class Settings { None, Login, Bound, StaleShop, Unreachable, BadOption };

struct Road {
    const char *name;
    const char *bookPrefix;
    WorkModeChoice choice;
    Settings settings;
    bool demoMode;
    frame::MessageAnswer answer;   // to the off-net question
    bool started;
    bool linked;
    const char *calls;
    const char *cashierNo;
    const char *lastMessage;       // empty: none shown
};

// The rows cover where start-up may stop and what makes it ask. The last two differ in DemoMode
// alone: a demo book name and the setting are both needed to skip the login. With an unreachable
// server, the answer to the off-net question decides between a login against the local copy and no
// start at all.
const Road Roads[] = {
    {"Esc ends silently", "posbook", WorkModeChoice::None, Settings::Bound, false, frame::MessageAnswer::Yes, false,
     false, "", "", ""},
    {"bound and linked", "posbook", WorkModeChoice::LinkedNet, Settings::Bound, false, frame::MessageAnswer::Yes, true,
     true, "[] login ", "C1", ""},
    {"no server yet asks for it, then for the shop", "posbook", WorkModeChoice::LinkedNet, Settings::None, false,
     frame::MessageAnswer::Yes, true, true, "server [] shop login ", "C1", ""},
    {"unreachable server, off-net accepted", "posbook", WorkModeChoice::LinkedNet, Settings::Unreachable, false,
     frame::MessageAnswer::Yes, true, false, "[] login ", "C1", OffNetQuestionText},
    {"unreachable server, off-net refused", "posbook", WorkModeChoice::LinkedNet, Settings::Unreachable, false,
     frame::MessageAnswer::No, false, false, "[] ", "", OffNetQuestionText},
    {"unbound terminal off-net", "posbook", WorkModeChoice::OffNet, Settings::Login, false, frame::MessageAnswer::Yes,
     false, false, "", "", UnboundOffNetText},
    {"bound terminal off-net", "posbook", WorkModeChoice::OffNet, Settings::Bound, false, frame::MessageAnswer::Yes,
     true, false, "login ", "C1", ""},
    {"a bad option takes its default and names its key", "posbook", WorkModeChoice::OffNet, Settings::BadOption, false,
     frame::MessageAnswer::Yes, true, false, "login ", "C1",
     "The value \"two\" of [Options] AmountPoint in QTSet.ini cannot be read; 3 is used."},
    {"a shop gone from the book is chosen again", "posbook", WorkModeChoice::LinkedNet, Settings::StaleShop, false,
     frame::MessageAnswer::Yes, true, true, "[] shop login ", "C1", ""},
    {"demo book with DemoMode logs the demo cashier in", "Demo", WorkModeChoice::LinkedNet, Settings::Bound, true,
     frame::MessageAnswer::Yes, true, true, "[] ", "1111000001", DemoDataText},
    {"a demo name alone does not skip the login", "Demo", WorkModeChoice::LinkedNet, Settings::Bound, false,
     frame::MessageAnswer::Yes, true, true, "[] login ", "C1", ""},
};

TEST(PosStartUp, EachRoadEndsOrReachesTheMainWindowAsTheCashierChose)
{
    for (const Road &road : Roads) {
        SCOPED_TRACE(road.name);
        // Each row gets a terminal and a book of its own, so no setting or binding is carried over
        // to the next.
        test::PosTerminal terminal(QString::fromLatin1(road.bookPrefix));
        // Fills the local copy, without which the rows that end off-net could not log cashier 001
        // in.
        terminal.downloadMasterRows();
        switch (road.settings) {
        case Settings::None:
            break;
        case Settings::Login:
            terminal.writeSettings(false);
            break;
        case Settings::Bound:
            terminal.writeSettings(true);
            break;
        case Settings::StaleShop:
            terminal.writeSettings(false);
            // The login is valid, but shop 77 is not in the book. Start-up has to notice this once
            // connected and ask for the shop again, which binds shop 01.
            ASSERT_TRUE(WriteShopBinding(terminal.iniFile(), QStringLiteral("77"), QStringLiteral("S1")));
            break;
        case Settings::BadOption:
            terminal.writeSettings(true);
            // Written after writeSettings(), so that one bad value stands in an otherwise complete
            // file.
            ASSERT_TRUE(frame::WriteIniValue(terminal.iniFile(), QStringLiteral("Options"), QStringLiteral("AmountPoint"),
                                             QStringLiteral("two")));
            break;
        case Settings::Unreachable:
            terminal.writeSettings(true);
            // Replaces the working login but leaves the shop binding, since an unbound terminal
            // would not be let in off-net.
            ASSERT_TRUE(WriteConnectSettings(terminal.iniFile(), {QStringLiteral("127.0.0.1:1"), QStringLiteral("u"), {}}));
            break;
        }
        // Added on top of whatever the switch has written, as this key is independent of the login
        // and the binding.
        if (road.demoMode)
            ASSERT_TRUE(frame::WriteIniValue(terminal.iniFile(), QStringLiteral("SysSet"), QStringLiteral("DemoMode"),
                                             QStringLiteral("1")));
        test::MessageRecorder messages;
        messages.answer = road.answer;
        ScriptedDialogs dialogs;
        dialogs.choice = road.choice;
        PosLog log(terminal.logFolder());

        const auto started = RunStartUp(terminal.places(), dialogs, messages, log);

        // The recorded messages are printed on failure, as they usually tell why start-up stopped.
        // An ASSERT ends the whole test, so later rows are not run.
        ASSERT_EQ(started.has_value(), road.started) << messages.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(dialogs.calls.toStdString(), road.calls);
        EXPECT_EQ(messages.lastText().toStdString(), road.lastMessage);
        // A road that ended early has no stores or state to look at.
        if (!started)
            continue;
        EXPECT_EQ(started->stores->linked(), road.linked);
        EXPECT_EQ(started->state.cashier.cashierNo.toStdString(), road.cashierNo);
        // The same shop and store are expected on each road that starts, whether the binding was
        // in the file already or was made by the shop dialog.
        EXPECT_EQ(started->state.shop.shopCode, QStringLiteral("A1"));
        EXPECT_EQ(started->state.shop.storeName, QStringLiteral("North store"));
    }
}

TEST(PosStartUp, LinkedNetCopiesTheBookOptionsAndKeepsTheReceiptTextsOfTheTerminal)
{
    test::PosTerminal terminal;
    terminal.writeSettings(true);
    const QString options = QStringLiteral("Options");
    // The terminal gets a header but no footer, so the two receipt texts show both outcomes: one
    // is kept, the other is taken from the book.
    ASSERT_TRUE(frame::WriteIniValue(terminal.iniFile(), options, QStringLiteral("Header"), QStringLiteral("Our shop")));
    // The values differ from the defaults of 3 and 7, so finding 2 and 30 later proves that they
    // came from the book.
    ASSERT_TRUE(terminal.book().connection().execute(
        QStringLiteral("INSERT INTO QTSysSet (SysSetNo, Header, Footer, PrintContent, AmountPoint, BackDays, Voucher) "
                       "VALUES (1, 'Book header', 'Thank you', 'All', 2, 30, 1)")));
    test::MessageRecorder messages;
    ScriptedDialogs dialogs;
    PosLog log(terminal.logFolder());

    const auto started = RunStartUp(terminal.places(), dialogs, messages, log);

    ASSERT_TRUE(started) << messages.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(started->state.options.amountPoint, 2);
    EXPECT_EQ(started->state.options.backDays, 30);
    EXPECT_TRUE(started->state.options.useVoucher);
    // The options must reach the settings file as well as the running state, because an off-net
    // start reads them from there.
    const auto value = [&](const char *key) {
        return frame::ReadIniValue(terminal.iniFile(), options, QString::fromLatin1(key)).toStdString();
    };
    EXPECT_EQ(value("Header"), "Our shop");
    EXPECT_EQ(value("Footer"), "Thank you");
    EXPECT_EQ(value("AmountPoint"), "2");
    EXPECT_EQ(value("PrintContent"), "All");
}

} // namespace
