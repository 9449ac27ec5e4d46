#pragma once

#include "platform/db/Result.h"

#include <QList>
#include <QString>

#include <chrono>

namespace tvx::updater {

struct RunningProgram {
    qint64 pid = 0;
    QString executable;
};

// The processes, other than this one, whose executable lies inside the install folder: the
// ones that hold the files an upgrade replaces. Processes of other users are not visible.
QList<RunningProgram> FindRunningPrograms(const QString &installFolder);

// SIGTERM to each, SIGKILL to those still there after `grace`; fails naming any that is
// still running after that.
Status StopPrograms(const QList<RunningProgram> &programs, std::chrono::milliseconds grace);

} // namespace tvx::updater
