/*
 * Swaps a set of files into an installation by renames that can be undone. The calls go in order:
 * prepare() makes both work folders, the caller fills stagingFolder(), and commit() creates
 * folders and moves the files in. While commit() runs, two lists record what it has done so that a
 * failure can be reversed. The destructor deletes both work folders, including the replaced files
 * kept aside.
 */
#include "updater/engine/StagedReplacement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace tvx::updater {

namespace {

const QString kStaging = QStringLiteral(".tovexupd-staging");
const QString kKeptAside = QStringLiteral(".tovexupd-replaced");

Status renamePath(const QString &from, const QString &to)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return {};
    return Status::failure(QStringLiteral("%1: %2").arg(to, QString::fromLocal8Bit(std::strerror(errno))));
}

struct Placed {
    QString target;
    QString keptAside; // empty: there was no file before
};

} // namespace

StagedReplacement::StagedReplacement(QString installFolder)
    : m_install(QDir(installFolder).absolutePath() + u'/'), m_staging(m_install + kStaging),
      m_keptAside(m_install + kKeptAside)
{
}

StagedReplacement::~StagedReplacement() { removeWorkFolders(); }

bool StagedReplacement::isWorkFolderName(const QString &name)
{
    return name.compare(kStaging, Qt::CaseInsensitive) == 0 || name.compare(kKeptAside, Qt::CaseInsensitive) == 0;
}

void StagedReplacement::removeWorkFolders()
{
    QDir(m_staging).removeRecursively();
    QDir(m_keptAside).removeRecursively();
}

Status StagedReplacement::prepare()
{
    removeWorkFolders();
    if (!QDir().mkpath(m_staging) || !QDir().mkpath(m_keptAside))
        return Status::failure(QStringLiteral("Cannot create a work folder in %1.").arg(m_install));
    return {};
}

Status StagedReplacement::commit(const QStringList &folders, const QList<StagedFile> &files)
{
    QStringList created;
    QList<Placed> placed;
    // Undoes the steps in reverse order. Renaming the old file back also overwrites the new one,
    // while a target that had no predecessor is just deleted. Created folders go deepest first,
    // since rmdir removes only empty ones.
    auto rollBack = [&](const QString &why) {
        for (auto it = placed.crbegin(); it != placed.crend(); ++it) {
            if (it->keptAside.isEmpty())
                QFile::remove(it->target);
            else
                tvx::ignoreResult(renamePath(it->keptAside, it->target), "the first failure is the one reported");
        }
        for (auto it = created.crbegin(); it != created.crend(); ++it)
            QDir().rmdir(*it);
        return Status::failure(why + QStringLiteral(" The installed files were put back."));
    };

    for (const QString &folder : folders) {
        // Walks the path level by level, so that for "a/b" with "a" already there only "a/b"
        // enters the undo list.
        QStringList parts = folder.split(u'/');
        QString path = m_install;
        for (const QString &part : parts) {
            path += part + u'/';
            const QFileInfo info(path);
            if (info.isDir())
                continue;
            if (info.exists() || !QDir().mkdir(path))
                return rollBack(QStringLiteral("Cannot create the folder %1.").arg(path));
            created << path;
        }
    }
    // The parent folder of each file must exist or be among `folders`; nothing below creates it in
    // the installation.
    for (const StagedFile &file : files) {
        const QString target = m_install + file.path;
        const QString staged = m_staging + u'/' + file.path;
        const QFileInfo existing(target);
        Placed p{target, {}};
        // isDir() follows links, so a link to a folder is let through here and is itself moved
        // aside like a file.
        if (existing.isDir() && !existing.isSymLink())
            return rollBack(QStringLiteral("%1 is a folder in this installation.").arg(file.path));
        // Set while still staged, so that the file appears in the installation with its final
        // mode.
        if (::chmod(QFile::encodeName(staged).constData(), mode_t(file.mode)) != 0)
            return rollBack(QStringLiteral("Cannot set the permissions of %1.").arg(file.path));
        // exists() is false for a link whose target is gone, so links are asked for separately.
        if (existing.exists() || existing.isSymLink()) {
            p.keptAside = m_keptAside + u'/' + file.path;
            if (!QDir().mkpath(QFileInfo(p.keptAside).path()))
                return rollBack(QStringLiteral("Cannot keep %1 aside.").arg(file.path));
            if (Status st = renamePath(target, p.keptAside); !st)
                return rollBack(QStringLiteral("Cannot keep %1 aside: %2").arg(file.path, st.error()));
        }
        if (Status st = renamePath(staged, target); !st) {
            // This file is not in `placed` yet, so rollBack would not restore it.
            if (!p.keptAside.isEmpty())
                tvx::ignoreResult(renamePath(p.keptAside, target), "the rename failure is the one reported");
            return rollBack(QStringLiteral("Cannot put %1 in place: %2").arg(file.path, st.error()));
        }
        placed << p;
    }
    return {};
}

} // namespace tvx::updater
