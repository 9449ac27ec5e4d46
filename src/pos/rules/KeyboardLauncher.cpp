/*
 * Looks for the keyboard program in the given folder and starts it detached, so that it does not
 * end with its caller.
 */
#include "pos/rules/KeyboardLauncher.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace tvx::pos {

Status StartTouchKeyboard(const QString &programFolder)
{
    const QString program = QDir(programFolder).filePath(QStringLiteral("tovexkeys"));
    const QFileInfo file(program);
    // Tested first so that a missing program gets its own message, apart from a failed start.
    if (!file.isFile() || !file.isExecutable())
        return Status::failure(QStringLiteral("The touch keyboard %1 is not installed.").arg(program));
    if (!QProcess::startDetached(program, {}, programFolder))
        return Status::failure(QStringLiteral("The touch keyboard %1 could not be started.").arg(program));
    return {};
}

} // namespace tvx::pos
