#pragma once

#include "backoffice/frame/routines/session/DataModule.h"
#include "platform/db/CatalogLock.h"
#include "platform/db/Server.h"

#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace tvx::test {

// Whether a program holds the account book on the embedded server of the data module: its
// lock file cannot be taken exclusively through a descriptor of our own.
inline bool isBookHeld(const QString &dbName)
{
    const QString lockFile = db::CatalogLock::lockFileOf(frame::DMFM().server().catalogFile(dbName));
    const int fd = ::open(QFile::encodeName(lockFile).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return held;
}

} // namespace tvx::test
