// tovexkeys: the on-screen keyboard of the touch terminals.

#include "keyboard/forms/TForm1.h"
#include "keyboard/keys/KeyboardSettings.h"
#include "keyboard/keys/SingleInstance.h"
#include "keyboard/keys/XTarget.h"

#include <QApplication>
#include <QMessageBox>

using namespace tvx::keyboard;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The process has to outlive its closed window to answer the show requests of later starts.
    QApplication::setQuitOnLastWindowClosed(false);

    SingleInstance instance;
    const auto first = instance.claim();
    if (!first) {
        QMessageBox::critical(nullptr, QStringLiteral("tovexkeys"), first.error());
        return 1;
    }
    // No error: another keyboard took the request, so this start has done its work.
    if (!*first)
        return 0;

    auto target = XTarget::open();
    if (!target) {
        QMessageBox::critical(nullptr, QStringLiteral("tovexkeys"), target.error());
        return 1;
    }
    const auto settings = openKeyboardSettings();
    // The form works on references to target and settings; declared before it, they are destroyed
    // after it.
    TForm1 form(**target, *settings);
    QObject::connect(&instance, &SingleInstance::showRequested, &form, &TForm1::showKeyboard);
    form.showKeyboard();
    return app.exec();
}
