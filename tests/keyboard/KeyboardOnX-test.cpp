// tovexkeys on an X server of its own, with openbox and without a window manager: its keys,
// clicked through xdotool, reach the window that had the focus, which keeps it.

#include "keyboard/XSession.h"
#include "keyboard/keys/KeyLayout.h"
#include "platform/x11/ActiveWindow.h"
#include "platform/x11/XDisplay.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#undef Status

using namespace tvx;
using namespace tvx::keyboard;
using tvx::test::waitUntil;
using tvx::test::XSession;

namespace {

// /proc/self/exe leads to the running test program, so the programs started from here are looked
// up beside it, whatever the working directory is.
QString binFolder() { return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath() + QLatin1Char('/'); }

// Blocks until the tool ends, for ten seconds at most, and hands back its trimmed output. The exit
// code is not looked at: a search that finds no window gives an empty string, which the callers
// poll for. It inherits this process's DISPLAY, which XSession has pointed at its own server.
QString xdotool(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    process.waitForFinished(10000);
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

// The fixture for one test under one window manager. SetUp() brings up the server, the target and
// the keyboard; the helpers then drive the pointer through XTest and xdotool and read the results
// back from the target's output and from X itself.
class KeyboardOnX : public ::testing::TestWithParam<XSession::Manager> {
protected:
    // QCoreApplication keeps references to argc and argv as long as it lives, so they are static
    // like the application. A repeated call finds the same application instead of making a second
    // one.
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "KeyboardOnX-test";
        static char *argv[] = {name, nullptr};
        static QCoreApplication app(argc, argv);
    }

    // The order matters: the session sets DISPLAY, which XDisplay::open() relies on, and the
    // target has to be active before the keyboard starts, so that the tests can tell whether the
    // keyboard took the focus away.
    void SetUp() override
    {
        QString why;
        session = XSession::start(GetParam(), &why);
        if (!session)
            GTEST_SKIP() << why.toStdString();
        auto display = x11::XDisplay::open();
        ASSERT_TRUE(display.ok()) << display.error().toStdString();
        x = std::move(*display);
        active = std::make_unique<x11::ActiveWindow>(*x);

        target.setProcessEnvironment(session->environment());
        target.start(binFolder() + "keyboard_key_target", {});
        ASSERT_TRUE(waitUntil([&] { return targetLines().join(' ').contains("ready"); }));
        // The first line is "ready <id>", so a line "ready 4194311" gives 4194311, the window that
        // is compared with the active one from here on.
        targetWindow = targetLines().first().section(' ', 1).toULongLong();
        const QString id = QString::number(targetWindow);
        // windowactivate is a request to a window manager; on the bare server nobody would answer
        // it, so there the input focus is set directly.
        xdotool({GetParam() == XSession::Manager::Openbox ? "windowactivate" : "windowfocus", "--sync", id});
        ASSERT_TRUE(waitUntil([&] { return active->current() == targetWindow; }));

        keyboard = startKeyboard();
        // The search pattern is anchored at both ends, so a window whose title merely contains the
        // name does not match. The number it gives is what the geometry and focus checks work on.
        ASSERT_TRUE(waitUntil([&] { return !xdotool({"search", "--onlyvisible", "--name", "^Form1$"}).isEmpty(); }));
        keyboardWindow = xdotool({"search", "--onlyvisible", "--name", "^Form1$"}).toULongLong();
    }

    void TearDown() override
    {
        // This also runs when SetUp() stopped early, so the keyboard may still be null and the
        // target may never have been started.
        for (QProcess *process : {keyboard.get(), &target}) {
            if (process && process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished();
            }
        }
    }

    std::unique_ptr<QProcess> startKeyboard()
    {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(session->environment());
        process->start(binFolder() + "tovexkeys", {});
        return process;
    }

    QStringList targetLines()
    {
        // Reading drains the process's output, so the text is gathered in `received` and split
        // again from the start. Line numbers thereby stay the same between calls, which `consumed`
        // depends on.
        received += QString::fromLocal8Bit(target.readAllStandardOutput());
        return received.split('\n', Qt::SkipEmptyParts);
    }

    // Clicks the key at the centre of its place in the window, as a finger would.
    void click(const char *id)
    {
        // The click lands wherever the pointer is, so the pointer is moved first. The focus is
        // checked after each click made this way, under the key's name.
        pointAt(id);
        xdotool({"click", "1"});
        focusStayedOnTarget(id);
    }

    // The centre of a key on the screen, whatever frame the manager put round the window.
    QPoint keyOnScreen(const char *id)
    {
        int left = 0, top = 0;
        Window child = None;
        // Maps the window's own origin to the root window. With the inside at (400, 500) and a key
        // centred at (30, 20) in the layout, the result is (430, 520).
        XTranslateCoordinates(x->handle(), keyboardWindow, x->root(), 0, 0, &left, &top, &child);
        return QPoint(left, top) + keyById(QString::fromLatin1(id)).rect.center();
    }

    void movePointer(QPoint at)
    {
        // Screen -1 means the one the pointer is on. XSync waits until the server has handled the
        // motion; without it, xdotool's click, which comes over another connection, could overtake
        // it.
        XTestFakeMotionEvent(x->handle(), -1, at.x(), at.y(), CurrentTime);
        XSync(x->handle(), False);
    }

    void pointAt(const char *id) { movePointer(keyOnScreen(id)); }

    // The keyboard window's inside on the screen; empty while it is not shown.
    QRect keyboardRect()
    {
        XWindowAttributes attributes;
        // A zero return means the window could not be asked about. Both that and an unmapped
        // window give a null rectangle, so waiting for a size goes on and waiting for isEmpty()
        // ends.
        if (!XGetWindowAttributes(x->handle(), keyboardWindow, &attributes) || attributes.map_state != IsViewable)
            return {};
        int left = 0, top = 0;
        Window child = None;
        XTranslateCoordinates(x->handle(), keyboardWindow, x->root(), 0, 0, &left, &top, &child);
        return QRect(left, top, attributes.width, attributes.height);
    }

    bool waitForSize(QSize size)
    {
        return waitUntil([&] { return keyboardRect().size() == size; });
    }

    void restartKeyboardWith(const QByteArray &settings)
    {
        // The old process must be gone before the new one starts: a second start beside a running
        // keyboard just shows that one and exits, and the new settings would not be read.
        keyboard->kill();
        keyboard->waitForFinished();
        QDir().mkpath(session->home() + "/config/Vezuriruzo");
        QFile file(session->home() + "/config/Vezuriruzo/Soft.conf");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(settings);
        file.close();
        keyboard = startKeyboard();
        ASSERT_TRUE(waitUntil([&] { return !xdotool({"search", "--onlyvisible", "--name", "^Form1$"}).isEmpty(); }));
        // The new process has a window of its own, so the old number is of no use any more.
        keyboardWindow = xdotool({"search", "--onlyvisible", "--name", "^Form1$"}).toULongLong();
    }

    // Looks at the focus in two ways: the X input focus must not be the keyboard's window, and the
    // active window must still be the target.
    void focusStayedOnTarget(const char *after)
    {
        Window focus = None;
        int revert = 0;
        XGetInputFocus(x->handle(), &focus, &revert);
        EXPECT_NE(focus, keyboardWindow) << "input focus after " << after;
        EXPECT_EQ(active->current(), targetWindow) << "active window after " << after;
    }

    // Waits for the target's press of `keysym` and returns its modifiers.
    QString receivedKey(quint32 keysym)
    {
        // The key is written in hex as the target prints it: XK_F10 is 0xffc7, so the prefix is
        // "key ffc7".
        const QString prefix = QStringLiteral("key %1").arg(keysym, 0, 16);
        QString found;
        waitUntil([&] {
            const QStringList lines = targetLines();
            for (int i = consumed; i < lines.size(); ++i)
                if (lines[i] == prefix || lines[i].startsWith(prefix + ' ')) {
                    found = lines[i].mid(prefix.size()).trimmed();
                    // Presses up to and including the match are used up. Lines skipped on the way,
                    // such as those of modifier keys, are not looked at again, and an earlier
                    // press cannot satisfy a later row.
                    consumed = i + 1;
                    return true;
                }
            return false;
        });
        // `found` stays null when the wait runs out, and "nothing" then differs from any modifiers
        // a row expects.
        return found.isNull() ? QStringLiteral("nothing") : found;
    }

    // Members are destroyed in reverse order, so the session, and with it the X server, goes last,
    // after the connection and the processes that use it.
    std::unique_ptr<XSession> session;
    std::unique_ptr<x11::XDisplay> x;
    std::unique_ptr<x11::ActiveWindow> active;
    QProcess target;
    std::unique_ptr<QProcess> keyboard;
    QString received;
    // Gathers the keyboard's error output over several polls, since each read empties the
    // process's buffer.
    QString keyboardErrors;
    int consumed = 1; // past "ready"
    quint64 targetWindow = 0;
    quint64 keyboardWindow = 0;
};

// One row: the keys to click in order, then the keysym and the modifier letters the target must
// report for the last of them.
struct Typed {
    const char *name;
    QList<const char *> clicks;
    quint32 keysym;
    const char *modifiers;
};

TEST_P(KeyboardOnX, clickedKeysReachTheFocusedWindow)
{
    // The numeric pad's digits are digits with Num Lock on, as on the terminals.
    xdotool({"key", "Num_Lock"});
    // The rows share one running keyboard and build on each other, so their order counts. "Caps
    // off" clicks Caps a second time to undo "Caps on", and "numeric pad minus" needs the numeric
    // layout that the row before it opened.
    const QList<Typed> table = {
        {"Shift then a", {"ShiftL", "a"}, XK_A, "S"},
        {"Ctrl+C", {"CtrlL", "c"}, XK_c, "C"},
        {"Win+D", {"Win", "d"}, XK_d, "M"},
        {"F-key mode 0", {"FKeys", "0"}, XK_F10, ""},
        {"Alt latched with F4", {"FKeys", "AltL", "FKeys", "4"}, XK_F4, "A"},
        {"plain after the latch", {"AltL", "FKeys", "q"}, XK_q, ""},
        {"Caps on", {"Caps", "q"}, XK_Q, ""},
        {"Caps off", {"Caps", "w"}, XK_w, ""},
        {"numeric pad 5", {"Num", "pad.5"}, XK_KP_5, ""},
        {"numeric pad minus", {"pad.-"}, XK_minus, ""},
    };
    for (const Typed &row : table) {
        for (const char *id : row.clicks)
            click(id);
        EXPECT_EQ(receivedKey(row.keysym), row.modifiers) << row.name;
    }
}

// The first start sits in the bottom-right corner; the layouts keep the right edge, "KEX" takes
// the navigation block off and gives it back, "Move" drags the window, "Min" hides it.
TEST_P(KeyboardOnX, layoutButtonsResizeMoveAndHide)
{
    ASSERT_TRUE(waitForSize(FullSize));
    const QRect first = keyboardRect();
    // QRect::right() is the last pixel inside, hence the + 1. On the 1280 pixel wide screen a
    // right() of 1269 leaves a gap of 10, the largest allowed.
    EXPECT_LE(1280 - (first.right() + 1), 10);
    EXPECT_LE(800 - (first.bottom() + 1), 10);
    EXPECT_GE(first.left(), 1280 - FullSize.width() - 10);

    click("Num");
    ASSERT_TRUE(waitForSize(NumericSize));
    EXPECT_EQ(keyboardRect().right(), first.right());
    click("pad.Num");
    ASSERT_TRUE(waitForSize(FullSize));
    EXPECT_EQ(keyboardRect().right(), first.right());

    click("KEX");
    ASSERT_TRUE(waitForSize(QSize(FullSize.width() - navigationWidth(), FullSize.height())));
    // Here the left edge is the one that stays: the window gets narrower by the navigation block,
    // so its right edge moves in.
    EXPECT_EQ(keyboardRect().left(), first.left());
    click("KEX");
    ASSERT_TRUE(waitForSize(FullSize));

    // Dragged by "Move", the window follows the pointer. A window manager takes the move over
    // a moment after it starts and drops the motion before that, so the drag goes on, step by
    // step, until the window has come far enough (or the screen's edge would be near).
    const QPoint grip = keyOnScreen("Move");
    const auto followed = [&] {
        const QRect now = keyboardRect();
        return now.left() <= first.left() - 150 && now.top() <= first.top() - 70;
    };
    movePointer(grip);
    xdotool({"mousedown", "1"});
    // Each step asks for 20 pixels more to the left and 10 more up. If no motion is lost, step 8
    // is enough, with 160 and 80 against the 150 and 70 wanted; twenty steps stop at 400 and 200.
    for (int step = 1; step <= 20 && !followed(); ++step) {
        movePointer(grip + QPoint(-20 * step, -10 * step));
        // The result is not needed, as the loop's condition asks again. The short wait gives the
        // window time to catch up before the pointer moves on.
        waitUntil(followed, 300);
    }
    xdotool({"mouseup", "1"});
    EXPECT_TRUE(waitUntil(followed)) << keyboardRect().topLeft().x() << "," << keyboardRect().topLeft().y();

    click("Min");
    EXPECT_TRUE(waitUntil([&] { return keyboardRect().isEmpty(); }));
}

// Closing must leave the process running with its window hidden, a second start must bring that
// window back, and the settings file decides how a fresh start looks.
TEST_P(KeyboardOnX, closeHidesAndASecondStartShowsTheRunningOne)
{
    Display *display = x->handle();
    XEvent event{};
    // This is the message a window manager sends when a window is to be closed. Sending it
    // directly makes the test work on the bare server too.
    event.xclient.type = ClientMessage;
    event.xclient.window = keyboardWindow;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the event goes to the client that created the window.
    XSendEvent(display, keyboardWindow, False, NoEventMask, &event);
    // The request may still sit in this connection's buffer, and the polling below uses xdotool's
    // own connection, so it has to be pushed out here.
    XFlush(display);
    const auto visible = [&] { return !xdotool({"search", "--onlyvisible", "--name", "^Form1$"}).isEmpty(); };
    ASSERT_TRUE(waitUntil([&] { return !visible(); }));
    EXPECT_EQ(keyboard->state(), QProcess::Running);
    EXPECT_TRUE(QFileInfo::exists(session->home() + "/config/Vezuriruzo/Soft.conf"));

    auto second = startKeyboard();
    ASSERT_TRUE(second->waitForFinished(10000));
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_TRUE(waitUntil(visible));

    // Damaged settings: a message, and the defaults.
    restartKeyboardWith("[TouchKey]\nNumKey\\Numkey=perhaps\nWindow\\Top=high\nWindow\\Left=3\n");
    // "perhaps" is no flag and "high" is no number, so layout and position both fall back. The
    // valid Left=3 is not used without its Top.
    ASSERT_TRUE(waitForSize(FullSize));
    EXPECT_LE(1280 - (keyboardRect().right() + 1), 10);
    EXPECT_TRUE(waitUntil([&] {
        keyboardErrors += QString::fromLocal8Bit(keyboard->readAllStandardError());
        return keyboardErrors.contains("Numkey") && keyboardErrors.contains("Top");
    })) << keyboardErrors.toStdString();

    // A stored position on the screen wins over the corner, with the stored layout.
    restartKeyboardWith("[TouchKey]\nNumKey\\Numkey=true\nWindow\\Top=100\nWindow\\Left=50\n");
    ASSERT_TRUE(waitForSize(NumericSize));
    // keyboardRect() measures the window's inside, which a manager's frame can shift. An inside at
    // (55, 122) is 5 + 22 = 27 away and passes.
    EXPECT_LE((keyboardRect().topLeft() - QPoint(50, 100)).manhattanLength(), 40);
}

// Runs each test once per manager. The last argument supplies the suffix of the test's name, which
// must differ between the parameters.
INSTANTIATE_TEST_SUITE_P(WindowManagers, KeyboardOnX,
                         ::testing::Values(XSession::Manager::Openbox, XSession::Manager::Bare),
                         [](const auto &info) {
                             return info.param == XSession::Manager::Openbox ? "openbox" : "bare";
                         });

} // namespace
