/*
 * Walks the published tree depth first and copies it into the staging folder, checking each file
 * against the manifest as its bytes arrive. download() starts downloadFolder at the top, which
 * calls itself for subfolders and downloadFile for files. The results gather in m_folders and
 * m_files, in the form that StagedReplacement::commit takes. Files the server lacks go unnoticed
 * during the walk, so checkComplete() has to follow it.
 */
#include "updater/engine/TreeMirror.h"

#include "updater/engine/FileDigest.h"
#include "updater/engine/FtpClient.h"
#include "updater/engine/Manifest.h"
#include "updater/engine/RemoteNames.h"

#include <QDir>
#include <QFile>

namespace tvx::updater {

// The client and the manifest are held by reference and must outlive this object.
TreeMirror::TreeMirror(FtpClient &ftp, const Manifest &manifest, QString stagingFolder, LogLine log)
    : m_ftp(ftp), m_manifest(manifest), m_staging(std::move(stagingFolder)), m_log(std::move(log))
{
}

Status TreeMirror::download(const QStringList &remoteFolder) { return downloadFolder(remoteFolder, {}); }

Status TreeMirror::downloadFolder(const QStringList &remote, const QString &relative)
{
    if (!QDir().mkpath(m_staging + u'/' + relative))
        return Status::failure(QStringLiteral("Cannot create the folder %1.").arg(relative));
    const auto entries = m_ftp.list(remote);
    if (!entries)
        return Status::failure(entries.error());
    for (const FtpEntry &entry : *entries) {
        if (!IsSafeRemoteName(entry.name))
            return Status::failure(QStringLiteral("The server offered a file name that is refused: \"%1\".").arg(entry.name));
        // Both groups of reserved names matter at the top only, where the work folders and the
        // manifest pair lie. Deeper down, a manifest.txt is an ordinary file.
        const bool top = relative.isEmpty();
        if (top && StagedReplacement::isWorkFolderName(entry.name))
            return Status::failure(QStringLiteral("The server offered the reserved name \"%1\".").arg(entry.name));
        // The list does not name itself or its signature, so downloadFile would refuse them.
        if (top && !entry.isFolder
            && (entry.name == QLatin1String(ManifestFileName) || entry.name == QLatin1String(SignatureFileName)))
            continue;
        const QString path = relative.isEmpty() ? entry.name : relative + u'/' + entry.name;
        if (entry.isFolder) {
            m_folders << path;
            if (Status st = downloadFolder(remote + QStringList{entry.name}, path); !st)
                return st;
        } else if (IsMirroredName(entry.name)) {
            if (Status st = downloadFile(remote + QStringList{entry.name}, path, entry.name); !st)
                return st;
        }
    }
    return {};
}

Status TreeMirror::downloadFile(const QStringList &remote, const QString &relative, const QString &name)
{
    const ManifestEntry *listed = m_manifest.find(relative);
    if (!listed)
        return Status::failure(QStringLiteral("%1 is not in the signed list of published files.").arg(relative));
    m_log(QStringLiteral("正在下载:") + name + QStringLiteral("..........."));
    QFile out(m_staging + u'/' + relative);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return Status::failure(QStringLiteral("Cannot write %1: %2").arg(relative, out.errorString()));
    Sha256 hash;
    qint64 received = 0;
    const Status st = m_ftp.download(remote, [&](const char *data, std::size_t size) -> Status {
        // Counted and tested before writing: with 100 bytes listed, pieces of 60 and 50 reach 110,
        // and the second is refused before it is written.
        received += qint64(size);
        if (received > listed->size)
            return Status::failure(QStringLiteral("%1 is longer than the signed list says.").arg(relative));
        hash.add(data, size);
        if (out.write(data, qint64(size)) != qint64(size))
            return Status::failure(QStringLiteral("Cannot write %1: %2").arg(relative, out.errorString()));
        return {};
    });
    out.close();
    if (!st)
        return st;
    // The length test also catches a transfer that ended short; the one above sees only excess.
    if (received != listed->size || hash.finish() != listed->sha256)
        return Status::failure(QStringLiteral("%1 differs from the signed list of published files.").arg(relative));
    // Only files that passed the checks get this far; the mode comes from the manifest, not from
    // the server.
    m_files << StagedFile{relative, listed->mode};
    m_seen.insert(relative);
    m_log(QStringLiteral("文件:") + name + QStringLiteral("完毕!"));
    return {};
}

Status TreeMirror::checkComplete() const
{
    for (const ManifestEntry &e : m_manifest.entries())
        if (!m_seen.contains(e.path))
            return Status::failure(QStringLiteral("%1 of the signed list is missing on the server.").arg(e.path));
    return {};
}

} // namespace tvx::updater
