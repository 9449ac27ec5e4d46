#pragma once

#include "platform/db/Result.h"

#include <QCryptographicHash>
#include <QString>

namespace tvx::db {

// A file written whole or not at all: the content goes into a hidden part file beside the
// target, which is synced and then renamed or linked to the target's name. The part file is
// readable by its owner only, and is removed unless it reached the target. While it is
// being written the program holds a lock on it, so that one a killed program left behind
// can be told from one still being written.
class PartFile {
public:
    // Creates the part file for a target in an existing folder, empty, after removing the
    // part files of the same target that killed programs left.
    static Result<PartFile> beside(const QString &target);
    // Removes the part files that killed programs left in a folder (at start-up).
    static Status removeStaleIn(const QString &folder);
    ~PartFile();
    PartFile(PartFile &&other) noexcept;
    PartFile &operator=(PartFile &&) = delete;
    PartFile(const PartFile &) = delete;
    PartFile &operator=(const PartFile &) = delete;

    const QString &path() const { return m_path; }
    // Fills the part file with a copy of another file, feeding `hash` with the bytes copied
    // when given. The owner's execute right of the source is kept.
    Status copyFrom(const QString &source, QCryptographicHash *hash = nullptr) const;
    // Puts the part file in the target's place, over an existing target.
    Status replace(const QString &target);
    // Puts the part file in the target's place; refuses when the target exists.
    Status install(const QString &target);

private:
    PartFile(QString path, int fd) : m_path(std::move(path)), m_fd(fd) {}
    Status sync() const;
    void release();

    QString m_path;
    int m_fd = -1;
};

} // namespace tvx::db
