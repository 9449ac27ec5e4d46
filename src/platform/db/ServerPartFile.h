#pragma once

#include "platform/db/Result.h"

#include <QString>

namespace tvx::db {

// A file written whole or not at all: the content goes into a hidden part file beside the
// target, which is synced and then renamed or linked to the target's name. The part file
// is removed unless it reached the target.
class PartFile {
public:
    // The part file for a target in an existing folder; it is not created yet.
    static Result<PartFile> beside(const QString &target);
    ~PartFile();
    PartFile(PartFile &&other) noexcept;
    PartFile &operator=(PartFile &&) = delete;
    PartFile(const PartFile &) = delete;
    PartFile &operator=(const PartFile &) = delete;

    const QString &path() const { return m_path; }
    // Fills the part file with a copy of another file.
    Status copyFrom(const QString &source) const;
    // Puts the part file in the target's place, over an existing target.
    Status replace(const QString &target);
    // Puts the part file in the target's place; refuses when the target exists.
    Status install(const QString &target);

private:
    explicit PartFile(QString path) : m_path(std::move(path)) {}
    Status sync() const;

    QString m_path;
};

} // namespace tvx::db
