/*
 * Starts the helper programs and opens the help file and support addresses named in the [Support]
 * section of the configuration file. Each command reads its setting when it is called, so there is
 * no state kept between calls. A missing setting leads to a hint, except for the help file, which
 * has a default name, and a failed start or opening leads to an error box.
 */
#include "backoffice/frame/forms/main/menu/SupportCommands.h"

#include "shared/routines/IniFile.h"
#include "shared/routines/MessageBoxes.h"
#include "shared/routines/ProgramFolder.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace tvx::frame {

namespace {

// Trimming makes a value of blanks only count as not set.
QString setting(const char *key)
{
    return ReadIniValue(ConfigServerIniPath(), QStringLiteral("Support"), QString::fromLatin1(key)).trimmed();
}

void hintNotSetUp(const char *key)
{
    ShowHintBox(QStringLiteral("This function is not set up: enter %1 in section [Support] of ConfigServer.ini.")
                    .arg(QString::fromLatin1(key)));
}

// An absolute path stays as it is; a relative one is joined to the program folder, and parts such
// as ".." are resolved in the text alone.
QString inProgramFolder(const QString &path) { return QDir::cleanPath(QDir(ProgramFolder()).absoluteFilePath(path)); }

// A bare name is looked up on PATH; any other value is a path from the program folder.
QString executableOf(const QString &program)
{
    // Only a forward slash marks a path: "calc" is searched on PATH, "tools/calc" is taken from
    // the program folder.
    if (!program.contains(u'/'))
        return QStandardPaths::findExecutable(program);
    const QFileInfo file(inProgramFolder(program));
    // The empty result stands for "cannot be started" and matches what findExecutable() returns
    // when it finds nothing.
    return file.isFile() && file.isExecutable() ? file.absoluteFilePath() : QString();
}

// Starts the program of setting `key` on its own, without arguments and without a shell.
void startProgram(const char *key)
{
    const QString program = setting(key);
    if (program.isEmpty()) {
        hintNotSetUp(key);
        return;
    }
    const QString executable = executableOf(program);
    // An empty path stops before the start is tried, so both failures share one message. The
    // detached program keeps running after the back office ends, with the program folder as its
    // working directory.
    if (executable.isEmpty() || !QProcess::startDetached(executable, {}, ProgramFolder()))
        ShowErrorBox(QStringLiteral("Cannot start %1.").arg(program));
}

// Opens the address of setting `key` in the desktop's browser.
void openAddress(const char *key)
{
    // An empty setting gives an invalid link, and a host name without a scheme counts as relative,
    // so both end in the hint.
    const QUrl link(setting(key), QUrl::StrictMode);
    // A local file here would start whatever the desktop opens it with.
    if (!link.isValid() || link.isRelative() || link.isLocalFile()) {
        hintNotSetUp(key);
        return;
    }
    if (!QDesktopServices::openUrl(link))
        ShowErrorBox(QStringLiteral("Cannot open %1.").arg(link.toDisplayString()));
}

} // namespace

void StartCalculator() { startProgram("Calculator"); }

void OpenHelpFile()
{
    QString file = setting("HelpFile");
    if (file.isEmpty())
        file = QStringLiteral("Tovex Software's Instruction.Chm");
    const QString path = inProgramFolder(file);
    // Checked before opening so that the operator sees the full path that was tried; a folder of
    // that name does not pass either.
    if (!QFileInfo(path).isFile()) {
        ShowHintBox(QStringLiteral("The help file %1 was not found.").arg(path));
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        ShowErrorBox(QStringLiteral("Cannot open %1.").arg(path));
}

void OpenSupportChat() { openAddress("ChatLink"); }
void OpenSupportWebSite() { openAddress("WebSite"); }
void OpenSupportForum() { openAddress("Forum"); }

void OfferRemoteAssistance()
{
    // Tested before the question, so that nobody is asked to accept help that cannot be started.
    // startProgram() reads the setting again after the answer.
    if (setting("RemoteSupport").isEmpty()) {
        hintNotSetUp("RemoteSupport");
        return;
    }
    QString text = QStringLiteral(
        "Our support staff can solve technical problems of the software through the remote-support tool, "
        "without touching your private data. Tell them the ID number and the password that the tool shows.");
    const QString phone = setting("SupportPhone");
    if (!phone.isEmpty())
        text += QStringLiteral("\nSupport telephone: %1").arg(phone);
    text += QStringLiteral("\n\nDo you accept remote assistance?");
    // The program starts only on a yes; any other answer ends the command without a message.
    if (AskYesNo(QStringLiteral("Hint"), text))
        startProgram("RemoteSupport");
}

} // namespace tvx::frame
