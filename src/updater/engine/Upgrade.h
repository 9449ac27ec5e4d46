#pragma once

#include "updater/engine/TreeMirror.h"

#include <QString>

namespace tvx::updater {

struct UpgradeOutcome {
    enum class State {
        InvalidFolder,   // no published folder known: the window stays open
        NotConnected,    // the window stays open
        Done,            // the program ends
        Failed,          // the program ends; nothing was replaced
    };
    State state = State::Failed;
    QString message;
};

// The upgrade of the upgrade window: connects to the update FTP server, copies the
// published folder of [update] into a staging folder, checks every file against the
// signed manifest and only then replaces the installed files. Log lines go to `log` as
// the work goes on (from the thread that runs it).
UpgradeOutcome RunUpgrade(const QString &iniFile, const QString &installFolder, const LogLine &log);

} // namespace tvx::updater
