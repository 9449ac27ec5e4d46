#pragma once

#include "platform/db/Result.h"
#include "updater/engine/StagedReplacement.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

namespace tvx::updater {

class FtpClient;
class Manifest;

// One line of the upgrade's log.
using LogLine = std::function<void(const QString &)>;

// Copies a published folder tree into a staging folder: files whose names hold ".ini" or
// ".frf" are left out, empty folders are kept, and every file must be listed in the
// verified manifest with its size and hash. A name that could lead outside the folder, a
// file outside the manifest, one longer than listed or with another hash fails the copy.
class TreeMirror {
public:
    TreeMirror(FtpClient &ftp, const Manifest &manifest, QString stagingFolder, LogLine log);

    Status download(const QStringList &remoteFolder);
    // Fails when a file of the manifest was not on the server.
    Status checkComplete() const;

    const QStringList &folders() const { return m_folders; }
    const QList<StagedFile> &files() const { return m_files; }

private:
    Status downloadFolder(const QStringList &remote, const QString &relative);
    Status downloadFile(const QStringList &remote, const QString &relative, const QString &name);

    FtpClient &m_ftp;
    const Manifest &m_manifest;
    QString m_staging;
    LogLine m_log;
    QStringList m_folders;
    QList<StagedFile> m_files;
    QSet<QString> m_seen;
};

} // namespace tvx::updater
