// The window the keyboard tests type into: it prints "ready <window id>" once shown, then a
// line per key press: "key <keysym in hex> <modifiers: S C A M>".

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

class KeyTarget : public QWidget {
protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        const Qt::KeyboardModifiers m = event->modifiers();
        std::printf("key %x %s%s%s%s\n", event->nativeVirtualKey(), m & Qt::ShiftModifier ? "S" : "",
                    m & Qt::ControlModifier ? "C" : "", m & Qt::AltModifier ? "A" : "",
                    m & Qt::MetaModifier ? "M" : "");
        std::fflush(stdout);
    }
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    KeyTarget target;
    target.setWindowTitle(QStringLiteral("KeyTarget"));
    target.setGeometry(100, 100, 300, 200);
    target.show();
    QTimer::singleShot(0, &target, [&target] {
        std::printf("ready %llu\n", static_cast<unsigned long long>(target.winId()));
        std::fflush(stdout);
    });
    return app.exec();
}
