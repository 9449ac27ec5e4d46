/*
 * Starts either the publisher's command line or the two updater windows, depending on whether
 * there are arguments. Without arguments both windows are built from the same options, but only
 * the check window is shown; its upgradeRequested signal opens the upgrade window, whose finished
 * signal ends the event loop. The message presenter is shared by both windows and has to be in
 * place before either shows a message.
 */
#include "shared/widgets/WidgetMessagePresenter.h"
#include "shared/routines/ProgramFolder.h"
#include "updater/engine/Manifest.h"
#include "updater/engine/UpdaterSettings.h"
#include "updater/forms/TfrmMainAuto.h"
#include "updater/forms/TfrmMainUpdateCheck.h"

#include <QApplication>
#include <QSaveFile>
#include <QTextStream>

using namespace tvx;

namespace {

// The publisher's tools: a signing key, and the signed list of a folder to publish.
int runPublisherCommand(const QStringList &args)
{
    // Results go to stdout and errors to stderr, so the PublicKey line can be captured alone. Exit
    // codes are 0 for success, 1 for a failed command and 2 for wrong usage.
    QTextStream out(stdout), err(stderr);
    if (args.value(1) == QLatin1String("--make-key") && args.size() == 3) {
        const updater::SigningKey key = updater::NewSigningKey();
        QSaveFile file(args[2]);
        // The order counts: permissions are narrowed to the owner before the secret is written,
        // and QSaveFile puts the file under its final name only at commit().
        if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
            || file.write(key.secretKeyBase64.toLatin1() + '\n') < 0 || !file.commit()) {
            err << "Cannot write " << args[2] << ": " << file.errorString() << Qt::endl;
            return 1;
        }
        out << "PublicKey=" << key.publicKeyBase64 << Qt::endl;
        return 0;
    }
    if (args.value(1) == QLatin1String("--make-manifest") && args.size() == 4) {
        if (Status st = updater::WriteSignedManifest(args[2], args[3]); !st) {
            err << st.error() << Qt::endl;
            return 1;
        }
        // The manifest is already written here; an unreadable public key still makes the exit code
        // 1.
        const auto publicKey = updater::PublicKeyOfSecretKeyFile(args[3]);
        if (publicKey)
            out << "PublicKey=" << *publicKey << Qt::endl;
        return publicKey ? 0 : 1;
    }
    err << "Usage: tovexupd [--make-key <secret key file> | --make-manifest <tree> <secret key file>]" << Qt::endl;
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    // Decided before an application object exists, because the commands need only QCoreApplication
    // and so run without a display.
    if (args.size() > 1) {
        QCoreApplication app(argc, argv);
        return runPublisherCommand(args);
    }
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Tovex软件自动升级"));
    frame::WidgetMessagePresenter messages;
    frame::setMessagePresenter(&messages);

    // The two delays are left out and keep their defaults, 6 s before a start and 5 s for stopping
    // programs.
    const updater::UpdaterOptions options{updater::AutoConfigIniPath(), frame::ProgramFolder()};
    updater::TfrmMainUpdateCheck check(options);
    updater::TfrmMainAuto upgrade(options);
    QObject::connect(&check, &updater::TfrmMainUpdateCheck::upgradeRequested, &upgrade, &QWidget::show);
    QObject::connect(&upgrade, &updater::TfrmMainAuto::finished, &app, [] { QCoreApplication::exit(0); });
    // Closing the last window shown ends the program: the check window, or the idle upgrade
    // window once the check window was hidden for it.
    check.show();
    const int code = app.exec();
    // The presenter is a local object, so the global pointer to it is cleared before it is
    // destroyed.
    frame::setMessagePresenter(nullptr);
    return code;
}
