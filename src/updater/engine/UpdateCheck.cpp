/*
 * Decides whether the server has a newer program than the one installed. RunUpdateCheck drives it:
 * the database row names the published folder, the folder is saved to the settings file, and the
 * time of the program file found there over FTP is compared with the stored one. The first step
 * that fails ends the check with a message, so later steps can rely on the earlier results.
 */
#include "updater/engine/UpdateCheck.h"

#include "platform/db/Connection.h"
#include "updater/engine/FtpClient.h"

namespace tvx::updater {

namespace {

CheckOutcome failed(const QString &message) { return {CheckOutcome::State::Failed, message, {}, {}}; }

} // namespace

// The query sorts the customer's rows before the general ones and by ID within each group, then
// takes one: for customer C7, a general row with ID 3 loses to an own row with ID 9. An empty
// clientNo matches general rows only.
Result<ServerRow> QueryServerRow(db::Connection &connection, const QString &clientNo, const QString &edition)
{
    bool ok = false;
    const int version = edition.trimmed().toInt(&ok);
    if (!ok)
        return Result<ServerRow>::failure(QStringLiteral("[Main] Version of AutoConfig.ini is not an edition number."));
    // The customer's own rows come first; the general rows of the edition only without them.
    const auto rows = connection.query(
        QStringLiteral("SELECT FilePath, FileName, VersionNo FROM AutoDownLoad "
                       "WHERE Version = :Version AND COALESCE(ClientNo, '') IN (:ClientNo, '') "
                       "ORDER BY CASE WHEN COALESCE(ClientNo, '') = :Own THEN 0 ELSE 1 END, ID LIMIT 1"),
        {{QStringLiteral("Version"), version}, {QStringLiteral("ClientNo"), clientNo}, {QStringLiteral("Own"), clientNo}});
    if (!rows)
        return Result<ServerRow>::failure(rows.error());
    // No row is a success with empty texts, unlike a failed query.
    if (rows->isEmpty())
        return ServerRow{};
    return ServerRow{rows->value(0, QStringLiteral("FilePath")).toString().trimmed(),
                     rows->value(0, QStringLiteral("FileName")).toString().trimmed(),
                     rows->value(0, QStringLiteral("VersionNo")).toString()};
}

Result<QString> FindServerExeTime(FtpClient &ftp, const UpdateFolder &folder, const QString &exeName)
{
    // FileName is used as a folder below FilePath here, not as a file.
    const QStringList published = FtpClient::segments(folder.path) + FtpClient::segments(folder.filename);
    const auto entries = ftp.list(published);
    if (!entries)
        return Result<QString>::failure(entries.error());
    for (const FtpEntry &e : *entries) {
        if (e.isFolder || e.name.compare(exeName, Qt::CaseInsensitive) != 0)
            continue;
        // Asks with the server's own spelling, since exeName matched without regard to case.
        const auto time = ftp.modificationTime(published + QStringList{e.name});
        if (!time)
            return Result<QString>::failure(time.error());
        return time->toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    }
    return QString();
}

CheckOutcome RunUpdateCheck(const QString &iniFile)
{
    const InstalledVersion installed = ReadInstalledVersion(iniFile);
    const QString dbFailure = QStringLiteral("检查失败，请重新检查，原因：");
    const auto params = ReadUpdateDatabase(iniFile);
    if (!params)
        return failed(dbFailure + params.error());
    ServerRow row;
    {
        // The enclosing block destroys the connection before the FTP work starts.
        db::Connection connection(*params);
        if (Status st = connection.open(); !st)
            return failed(dbFailure + st.error());
        auto found = QueryServerRow(connection, installed.clientNo, installed.edition);
        if (!found)
            return failed(dbFailure + found.error());
        row = *found;
    }
    const UpdateFolder folder{row.filePath, row.fileName};
    // Saved before the server is contacted, so [update] holds the new folder even when a later
    // step fails.
    if (Status st = WriteUpdateFolder(iniFile, folder); !st)
        return failed(dbFailure + st.error());

    FtpClient ftp(ReadFtpEndpoint(iniFile));
    // Only tests that the server can be reached and the folder listed; the entries are not used.
    if (auto reached = ftp.list(FtpClient::segments(folder.path)); !reached)
        return failed(QStringLiteral("连接服务器失败，请重新检查") + reached.error());
    const auto serverTime = FindServerExeTime(ftp, folder, installed.exeName);
    if (!serverTime)
        return failed(QStringLiteral("连接服务器失败，请重新检查") + serverTime.error());
    if (serverTime->isEmpty())
        return failed(QStringLiteral("服务器无对应exe文件，请重新检查"));
    // Both times are "yyyy-mm-dd hh:mm:ss", so the texts order as the times do.
    if (serverTime->compare(installed.currTime) <= 0)
        return {CheckOutcome::State::UpToDate, QStringLiteral("未发现最新版本！"), row.versionNo, *serverTime};
    // Also reached when no Currtime is stored, because an empty text sorts before any time.
    return {CheckOutcome::State::Newer, QStringLiteral("发现最新版本，可升级！"), row.versionNo, *serverTime};
}

} // namespace tvx::updater
