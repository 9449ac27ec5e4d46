#pragma once

#include "platform/db/Result.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tvx::updater {

struct StagedFile {
    QString path;   // relative to the install folder
    int mode = 0644;
};

// New program files are first written to a staging folder inside the install folder (the
// same file system, so that putting them in place is a rename). Only then are they renamed
// over the installed files; each replaced file is kept aside, and all are put back when one
// rename fails. The staging and keep-aside folders go with the object.
class StagedReplacement {
public:
    explicit StagedReplacement(QString installFolder);
    ~StagedReplacement();
    StagedReplacement(const StagedReplacement &) = delete;
    StagedReplacement &operator=(const StagedReplacement &) = delete;

    // Empties what an earlier, broken run left and creates the staging folder.
    Status prepare();
    QString stagingFolder() const { return m_staging; }
    // True for the names of the two work folders, which the published files may not use.
    static bool isWorkFolderName(const QString &name);

    // Creates `folders` (empty ones too) and renames the staged files into place.
    Status commit(const QStringList &folders, const QList<StagedFile> &files);

private:
    void removeWorkFolders();
    QString m_install;
    QString m_staging;
    QString m_keptAside;
};

} // namespace tvx::updater
