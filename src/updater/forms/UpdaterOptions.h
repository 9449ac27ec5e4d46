#pragma once

#include <QString>

#include <chrono>

namespace tvx::updater {

// What both windows of tovexupd work with. The waits are the program's 6 s before checking
// and before upgrading; tests shorten them.
struct UpdaterOptions {
    QString iniFile;
    QString installFolder;
    std::chrono::milliseconds startDelay{6000};
    std::chrono::milliseconds stopGrace{5000};
};

} // namespace tvx::updater
