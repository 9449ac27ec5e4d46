/*
 * Checks how an on-screen keyboard's handler turns touched keys into key events, captions and
 * latched modifiers. Each test presses keys by their layout id; the handler sends its output to a
 * sink that logs it as text, and the test compares that log and the handler's state with what it
 * expects. Modifiers are let go after a delay, so tests that depend on the release wait for it
 * before they look at the log again.
 */
#include "keyboard/keys/KeyHandler.h"
#include "keyboard/keys/KeyLayout.h"
#include "keyboard/XSession.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <X11/keysym.h>

using namespace tvx;
using namespace tvx::keyboard;

namespace {

// "+sym" a key down, "-sym" a key up, "raise" the target brought forward.
class RecordingSink : public KeySink {
public:
    // Keysyms are logged in hex without padding: XK_a down is "+61", XK_Shift_L up is "-ffe1".
    QStringList events;
    bool caps = false;
    // Makes keyDown() fail before it logs anything, so a refused key leaves no trace in events.
    bool failDown = false;

    Status raiseTarget() override { events << "raise"; return {}; }
    Status keyDown(quint32 keysym) override
    {
        if (failDown)
            return Status::failure("refused");
        events << QStringLiteral("+%1").arg(keysym, 0, 16);
        return {};
    }
    Status keyUp(quint32 keysym) override
    {
        events << QStringLiteral("-%1").arg(keysym, 0, 16);
        // Flipping on the key up alone makes one full stroke change the lock once.
        if (keysym == XK_Caps_Lock)
            caps = !caps;
        return {};
    }
    Result<bool> capsLockOn() override { return caps; }
    // Works on a copy, so events keeps its "raise" entries; for tests that look at the order of
    // keys alone.
    QStringList strokes() const
    {
        QStringList keys = events;
        keys.removeAll("raise");
        return keys;
    }
};

// Must format keysyms exactly as RecordingSink does, since the tests compare the strings.
QString down(quint32 keysym) { return QStringLiteral("+%1").arg(keysym, 0, 16); }
QString up(quint32 keysym) { return QStringLiteral("-%1").arg(keysym, 0, 16); }
QStringList stroke(quint32 keysym) { return {down(keysym), up(keysym)}; }

class KeyHandlerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // QCoreApplication keeps references to argc and argv, so they are static like the
        // application, which the first test creates and the later ones share.
        static int argc = 1;
        static char name[] = "KeyHandler-test";
        static char *argv[] = {name, nullptr};
        static QCoreApplication app(argc, argv);
        // Several tests compare the whole log without clearing it first, so they rely on reset()
        // sending no strokes.
        ASSERT_TRUE(handler.reset().ok());
    }
    void press(const char *id) { ASSERT_TRUE(handler.press(keyById(QString::fromLatin1(id))).ok()) << id; }
    bool waitReleased(Latch latch) { return test::waitUntil([&] { return !handler.latched(latch); }, 2000); }
    QString caption(const char *id) const { return handler.caption(keyById(QString::fromLatin1(id))); }

    RecordingSink sink;
    // Declared after sink because it refers to it: members are built in this order and destroyed
    // in reverse.
    KeyHandler handler{sink};
};

// The id is a borrowed pointer, to a literal or to bytes that must outlive the row.
struct Sends {
    const char *id;
    quint32 keysym;
};

// Every key with a code, without latches or F-key mode: the target is raised, then one stroke.
TEST_F(KeyHandlerTest, everyCodedKeySendsItsKeysym)
{
    QList<Sends> table = {
        {"`", XK_grave}, {"-", XK_minus}, {"=", XK_equal}, {"[", XK_bracketleft}, {"]", XK_bracketright},
        {"\\", XK_backslash}, {";", XK_semicolon}, {"'", XK_apostrophe}, {",", XK_comma}, {".", XK_period},
        {"/", XK_slash}, {"pad.-", XK_minus}, {"pad..", XK_period}, {"Enter", XK_Return},
        {"pad.Enter", XK_Return}, {"Esc", XK_Escape}, {"pad.Esc", XK_Escape}, {"Back", XK_BackSpace},
        {"pad.Back", XK_BackSpace}, {"Tab", XK_Tab}, {"Space", XK_space}, {"App", XK_Menu},
        {"Home", XK_Home}, {"Up", XK_Up}, {"PgUp", XK_Prior}, {"Left", XK_Left}, {"Right", XK_Right},
        {"End", XK_End}, {"Down", XK_Down}, {"pad.Down", XK_Down}, {"PgDn", XK_Next}, {"Ins", XK_Insert},
        {"Del", XK_Delete},
    };
    static const QByteArray letters = "abcdefghijklmnopqrstuvwxyz", digits = "0123456789";
    // Owns the bytes the generated rows point into, so it has to live until the table has been
    // walked.
    QList<QByteArray> ids;
    for (int i = 0; i < 26; ++i)
        ids << letters.mid(i, 1);
    // Each digit adds two ids behind the 26 letters: digit 3 is at 26 + 6 = 32 and "pad.3" at 33.
    for (int i = 0; i < 10; ++i)
        ids << digits.mid(i, 1) << "pad." + digits.mid(i, 1);
    for (int i = 0; i < 26; ++i)
        table.append({ids[i].constData(), quint32(XK_a + i)});
    for (int i = 0; i < 10; ++i) {
        table.append({ids[26 + 2 * i].constData(), quint32(XK_0 + i)});
        // Pad digits send keypad keysyms, while "pad.-" and "pad.." above send the plain ones.
        table.append({ids[27 + 2 * i].constData(), quint32(XK_KP_0 + i)});
    }
    for (const Sends &row : table) {
        sink.events.clear();
        press(row.id);
        EXPECT_EQ(sink.events, QStringList({"raise"}) + stroke(row.keysym)) << row.id;
    }
    // A key added to the layout without a row here is a key nobody checked.
    const int latchKeys = 7;
    const auto coded = std::count_if(keyLayout().begin(), keyLayout().end(),
                                     [](const KeyDef &key) { return key.role == KeyRole::Coded; });
    // 33 rows written out, 26 letters and 20 digits make 79; with the 7 latch keys, which the
    // other tests press, the layout must hold 86 coded keys.
    EXPECT_EQ(coded, table.size() + latchKeys);
}

// In F-key mode the top row sends F1..F12 and the punctuation keys their own key.
TEST_F(KeyHandlerTest, fKeyModeTurnsTheTopRowIntoFunctionKeys)
{
    const QList<Sends> table = {
        {"1", XK_F1}, {"5", XK_F5}, {"9", XK_F9}, {"0", XK_F10}, {"-", XK_F11}, {"=", XK_F12},
        {";", XK_semicolon}, {",", XK_comma}, {".", XK_period}, {"/", XK_slash}, {"`", XK_grave},
    };
    ASSERT_TRUE(handler.toggleFKeyMode().ok());
    for (const Sends &row : table) {
        sink.events.clear();
        press(row.id);
        EXPECT_EQ(sink.strokes(), stroke(row.keysym)) << row.id;
    }
    EXPECT_TRUE(handler.fKeyMode());
    EXPECT_EQ(caption("1"), "F1");
    EXPECT_EQ(caption("0"), "F10");
    EXPECT_EQ(caption("="), "F12");
    EXPECT_EQ(caption(";"), ";");
    // The pad's minus keeps its caption, though the top row's "-" now sends F11.
    EXPECT_EQ(caption("pad.-"), "-");
    ASSERT_TRUE(handler.toggleFKeyMode().ok());
    EXPECT_EQ(caption("1"), "1");
}

struct LatchCase {
    const char *name;
    QList<const char *> presses;
    Latch latch;
    quint32 modifier;
    quint32 key;
};

// The modifier is held for the next ordinary key and let go 50 ms after it.
TEST_F(KeyHandlerTest, latchedModifierHoldsForTheNextKeyThenReleasesLater)
{
    // Either key of a pair sends the left keysym: "ShiftR" gives XK_Shift_L and "AltR" gives
    // XK_Alt_L.
    const QList<LatchCase> table = {
        {"Shift a", {"ShiftL", "a"}, Latch::Shift, XK_Shift_L, XK_a},
        {"right Shift", {"ShiftR", "7"}, Latch::Shift, XK_Shift_L, XK_7},
        {"Ctrl c", {"CtrlL", "c"}, Latch::Ctrl, XK_Control_L, XK_c},
        {"Alt Tab", {"AltR", "Tab"}, Latch::Alt, XK_Alt_L, XK_Tab},
        {"Win d", {"Win", "d"}, Latch::Win, XK_Super_L, XK_d},
    };
    for (const LatchCase &row : table) {
        sink.events.clear();
        QElapsedTimer clock;
        for (const char *id : row.presses)
            press(id);
        // Started after the last press has returned, thus slightly later than the handler's own
        // delay; the 5 ms taken off below allow for that.
        clock.start();
        EXPECT_TRUE(handler.latched(row.latch)) << row.name;
        // Looked at before any waiting, so the modifier's up must still be absent: "Shift a" reads
        // "+ffe1", "+61", "-61".
        EXPECT_EQ(sink.strokes(), QStringList({down(row.modifier)}) + stroke(row.key)) << row.name;
        // Rows share one handler, so without this wait a pending release would end up in the next
        // row's log.
        ASSERT_TRUE(waitReleased(row.latch)) << row.name;
        EXPECT_GE(clock.elapsed(), KeyHandler::ReleaseDelayMs - 5) << row.name;
        EXPECT_EQ(sink.strokes().last(), up(row.modifier)) << row.name;
    }
}

TEST_F(KeyHandlerTest, shiftCaptionsFollowTheLatch)
{
    press("ShiftL");
    EXPECT_TRUE(handler.highlighted(keyById("ShiftL")));
    // Both Shift keys share one latch, yet the highlight goes to the touched one alone.
    EXPECT_FALSE(handler.highlighted(keyById("ShiftR")));
    const QList<std::pair<const char *, const char *>> shifted = {
        {"a", "A"}, {"`", "~"}, {"1", "!"}, {"7", "&"}, {"0", ")"}, {"-", "_"}, {"=", "+"}, {"[", "{"},
        {"]", "}"}, {";", ":"}, {"'", "\""}, {"\\", "|"}, {",", "<"}, {".", ">"}, {"/", "?"}, {"pad.5", "5"},
    };
    for (const auto &[id, text] : shifted)
        EXPECT_EQ(caption(id), text) << id;
    // The latch needs an ordinary key before it lets go, and the captions return with the release.
    press("a");
    ASSERT_TRUE(waitReleased(Latch::Shift));
    EXPECT_EQ(caption("a"), "a");
    EXPECT_EQ(caption("1"), "1");
    EXPECT_FALSE(handler.highlighted(keyById("ShiftL")));
}

TEST_F(KeyHandlerTest, secondTouchOfThePairReleasesAtOnce)
{
    press("CtrlL");
    press("CtrlR");
    EXPECT_FALSE(handler.latched(Latch::Ctrl));
    // The right key sends no down of its own: the log holds one down and one up of the left
    // keysym, with no wait in between.
    EXPECT_EQ(sink.strokes(), stroke(XK_Control_L));
}

// Alt latched, F-key mode, "4": Alt+F4, and Alt stays latched for the next key.
TEST_F(KeyHandlerTest, fKeysKeepTheLatches)
{
    press("AltL");
    ASSERT_TRUE(handler.toggleFKeyMode().ok());
    press("4");
    // The second press shows that an F-key starts no release: Alt goes down once and no up
    // follows.
    press("4");
    EXPECT_TRUE(handler.latched(Latch::Alt));
    EXPECT_TRUE(handler.highlighted(keyById("AltL")));
    EXPECT_EQ(sink.strokes(), QStringList({down(XK_Alt_L)}) + stroke(XK_F4) + stroke(XK_F4));
}

TEST_F(KeyHandlerTest, shiftEndsFKeyModeAndReleasesWin)
{
    press("Win");
    ASSERT_TRUE(handler.toggleFKeyMode().ok());
    // One touch of Shift does three things: it leaves F-key mode, drops Win and latches Shift.
    press("ShiftL");
    EXPECT_FALSE(handler.fKeyMode());
    EXPECT_FALSE(handler.latched(Latch::Win));
    EXPECT_TRUE(handler.latched(Latch::Shift));
}

// "Win" and "App" release Shift, Alt and Ctrl later but keep Win.
TEST_F(KeyHandlerTest, winAndAppKeepWinLatched)
{
    press("ShiftL");
    press("CtrlL");
    press("Win");
    // Win goes down before Shift and Ctrl come up, so all three are held together for a moment.
    ASSERT_TRUE(test::waitUntil([&] { return !handler.releasing(); }, 2000));
    EXPECT_FALSE(handler.latched(Latch::Shift));
    EXPECT_FALSE(handler.latched(Latch::Ctrl));
    press("App");
    ASSERT_TRUE(test::waitUntil([&] { return !handler.releasing(); }, 2000));
    EXPECT_TRUE(handler.latched(Latch::Win));
    EXPECT_EQ(sink.strokes(), QStringList({down(XK_Shift_L), down(XK_Control_L), down(XK_Super_L), up(XK_Shift_L),
                                           up(XK_Control_L)})
                                  + stroke(XK_Menu));
}

// A key touched before the 50 ms are over finds the modifier already released.
TEST_F(KeyHandlerTest, nextKeyWithinTheDelayIsSentPlain)
{
    press("ShiftL");
    press("a");
    // There is no wait before this press, so the press itself has to send the Shift up ahead of
    // "b".
    press("b");
    EXPECT_EQ(sink.strokes(), QStringList({down(XK_Shift_L)}) + stroke(XK_a) + QStringList({up(XK_Shift_L)})
                                  + stroke(XK_b));
}

TEST_F(KeyHandlerTest, capsTogglesTheSystemLockAndTheLetterCaptions)
{
    ASSERT_TRUE(handler.toggleCaps().ok());
    EXPECT_TRUE(sink.caps);
    EXPECT_TRUE(handler.capsOn());
    EXPECT_EQ(sink.strokes(), stroke(XK_Caps_Lock));
    EXPECT_EQ(caption("q"), "Q");
    // Unlike Shift, Caps leaves the digit captions alone.
    EXPECT_EQ(caption("1"), "1");
    ASSERT_TRUE(handler.toggleCaps().ok());
    EXPECT_EQ(caption("q"), "q");
}

TEST_F(KeyHandlerTest, closeReleasesEveryLatchAndFailuresReachTheCaller)
{
    press("ShiftL");
    press("AltL");
    press("Win");
    ASSERT_TRUE(handler.releaseAll().ok());
    for (Latch latch : {Latch::Shift, Latch::Alt, Latch::Ctrl, Latch::Win})
        EXPECT_FALSE(handler.latched(latch));
    // Skips the three modifier downs; Ctrl was never latched, so no up is sent for it.
    EXPECT_EQ(sink.strokes().mid(3), QStringList({up(XK_Shift_L), up(XK_Alt_L), up(XK_Super_L)}));

    sink.failDown = true;
    // Calls the handler directly because the press() helper asserts success; a refused key down
    // must not leave the latch set.
    const Status failed = handler.press(keyById("ShiftL"));
    EXPECT_FALSE(failed.ok());
    EXPECT_FALSE(handler.latched(Latch::Shift));
}

} // namespace
