/*
 * Runs one upgrade from start to end: read the published folder from the ini file, test the
 * server, fetch the manifest with its signature, mirror the tree into a staging folder and commit
 * it. RunUpgrade turns the first error into an outcome for the window, while mirrorAndReplace
 * hands plain Status errors up to it. The order matters, because staging starts after the manifest
 * is verified and the commit comes after the mirror is found complete.
 */
#include "updater/engine/Upgrade.h"

#include "updater/engine/FtpClient.h"
#include "updater/engine/Manifest.h"
#include "updater/engine/RemoteNames.h"
#include "updater/engine/StagedReplacement.h"
#include "updater/engine/UpdaterSettings.h"

namespace tvx::updater {

namespace {

// The manifest is a list of lines; anything larger is not ours.
constexpr qint64 kManifestLimit = 16 * 1024 * 1024;

// Collects a remote file in memory. The size is tested before a chunk is appended, so the buffer
// stays within the limit: exactly 16 MiB passes, one byte more is refused. `file` must not be
// empty, as its last segment names it in the error.
Result<QByteArray> fetchSmall(FtpClient &ftp, const QStringList &file)
{
    QByteArray bytes;
    const Status st = ftp.download(file, [&](const char *data, std::size_t size) -> Status {
        if (bytes.size() + qint64(size) > kManifestLimit)
            return Status::failure(QStringLiteral("%1 is far too large.").arg(file.last()));
        bytes.append(data, qsizetype(size));
        return {};
    });
    if (!st)
        return Result<QByteArray>::failure(st.error());
    return bytes;
}

Status mirrorAndReplace(FtpClient &ftp, const QString &iniFile, const QString &installFolder,
                        const QStringList &published, const LogLine &log)
{
    const auto text = fetchSmall(ftp, published + QStringList{QLatin1String(ManifestFileName)});
    if (!text)
        return Status::failure(text.error());
    const auto signature = fetchSmall(ftp, published + QStringList{QLatin1String(SignatureFileName)});
    if (!signature)
        return Status::failure(signature.error());
    // The key comes from the local ini file, not from the server that delivered both the manifest
    // and its signature.
    const auto manifest = Manifest::verified(*text, *signature, ReadPublicKey(iniFile));
    if (!manifest)
        return Status::failure(manifest.error());

    StagedReplacement staging(installFolder);
    if (Status st = staging.prepare(); !st)
        return st;
    TreeMirror mirror(ftp, *manifest, staging.stagingFolder(), log);
    if (Status st = mirror.download(published); !st)
        return st;
    if (Status st = mirror.checkComplete(); !st)
        return st;
    return staging.commit(mirror.folders(), mirror.files());
}

} // namespace

UpgradeOutcome RunUpgrade(const QString &iniFile, const QString &installFolder, const LogLine &log)
{
    const UpdateFolder folder = ReadUpdateFolder(iniFile);
    if (folder.filename.trimmed().isEmpty())
        return {UpgradeOutcome::State::InvalidFolder, QStringLiteral("无效的路径信息！")};

    FtpClient ftp(ReadFtpEndpoint(iniFile));
    log(QStringLiteral("开始与服务器建立连接，请稍侯..............."));
    // Lists the parent folder, not the published one. An error here gives NotConnected and keeps
    // the window open; errors after this point give Failed.
    if (auto reached = ftp.list(FtpClient::segments(folder.path)); !reached) {
        log(QStringLiteral("连接失败！"));
        return {UpgradeOutcome::State::NotConnected, QStringLiteral("连接服务器失败") + reached.error()};
    }
    log(QStringLiteral("与服务器连接成功。"));

    log(QStringLiteral("开始从服务器下载更新文件，请稍侯........."));
    const QStringList published = FtpClient::segments(folder.path) + FtpClient::segments(folder.filename);
    if (Status st = mirrorAndReplace(ftp, iniFile, installFolder, published, log); !st) {
        log(QStringLiteral("升级失败！"));
        return {UpgradeOutcome::State::Failed, QStringLiteral("升级失败，请重试，原因：") + st.error()};
    }
    log(QStringLiteral("升级完毕！"));
    return {UpgradeOutcome::State::Done, QStringLiteral("升级完毕，请重新登录软件完成帐套升级!")};
}

} // namespace tvx::updater
