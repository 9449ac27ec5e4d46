// 1,000 key strokes through the keyboard's key handler (nothing latched) against 1,000 raw XTest
// press/release pairs of the same key, both on an Xvfb of the benchmark's own, typed into a
// window that has the focus. Aim: the handler takes at most twice as long.

#include "keyboard/XSession.h"
#include "keyboard/keys/KeyHandler.h"
#include "keyboard/keys/KeyLayout.h"
#include "keyboard/keys/XTarget.h"
#include "support/RunBenchmarks.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#undef Status

#include <cstdio>

using namespace tvx;
using namespace tvx::keyboard;

namespace {

constexpr int Strokes = 1000;

// A mapped window of the benchmark's own with the input focus: the keys land there.
Window focusedWindow(Display *display)
{
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 200, 100, 0, 0, 0);
    XMapWindow(display, window);
    XSync(display, False);
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XSync(display, False);
    return window;
}

void BM_RawXTestPairs(benchmark::State &state)
{
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        state.SkipWithError("no X display");
        return;
    }
    focusedWindow(display);
    const KeyCode code = XKeysymToKeycode(display, XK_a);
    for (auto _ : state) {
        for (int i = 0; i < Strokes; ++i) {
            XTestFakeKeyEvent(display, code, True, CurrentTime);
            XFlush(display);
            XTestFakeKeyEvent(display, code, False, CurrentTime);
            XFlush(display);
        }
        XSync(display, False);
    }
    XCloseDisplay(display);
}
BENCHMARK(BM_RawXTestPairs)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_KeyHandlerStrokes(benchmark::State &state)
{
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        state.SkipWithError("no X display");
        return;
    }
    focusedWindow(display);
    auto target = XTarget::open();
    if (!target) {
        state.SkipWithError(qPrintable(target.error()));
        return;
    }
    (*target)->track(0);
    KeyHandler handler(**target);
    const KeyDef &key = keyById(QStringLiteral("a"));
    for (auto _ : state) {
        for (int i = 0; i < Strokes; ++i)
            if (!handler.press(key).ok()) {
                state.SkipWithError("a key stroke failed");
                return;
            }
        XSync(display, False);
    }
    XCloseDisplay(display);
}
BENCHMARK(BM_KeyHandlerStrokes)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QString why;
    const auto session = test::XSession::start(test::XSession::Manager::Bare, &why);
    if (!session) {
        std::printf("bench_keyboard skipped: %s\n", qPrintable(why));
        return 0;
    }
    return runBenchmarks(argc, argv);
}
