#pragma once

#include "platform/db/Result.h"

#include <QLockFile>
#include <QString>

#include <memory>

namespace tvx::pos {

// One point-of-sale program per program folder: two would share one local file and one
// shift. The lock is held while the object lives; the lock of a program that ended without
// letting it go is taken over.
class ProgramFolderLock {
public:
    static Result<std::unique_ptr<ProgramFolderLock>> take(const QString &folder);

private:
    explicit ProgramFolderLock(const QString &file) : m_lock(file) {}
    QLockFile m_lock;
};

} // namespace tvx::pos
