#pragma once

#include "platform/db/Result.h"
#include "updater/engine/UpdaterSettings.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <functional>
#include <memory>

namespace tvx::updater {

struct FtpEntry {
    QString name;
    bool isFolder = false;
};

// An FTP client over libcurl. Folders and files are given as lists of path segments below
// the login folder; one control connection is kept and reused from request to request.
// A client is used by one thread at a time.
class FtpClient {
public:
    explicit FtpClient(FtpEndpoint endpoint);
    ~FtpClient();
    FtpClient(const FtpClient &) = delete;
    FtpClient &operator=(const FtpClient &) = delete;

    // The entries of a folder in listing order, without "." and "..".
    Result<QList<FtpEntry>> list(const QStringList &folder);
    // The file's modification time (MDTM), in local time.
    Result<QDateTime> modificationTime(const QStringList &file);
    // Streams the file to `sink`; a failed sink ends the transfer with its error.
    using Sink = std::function<Status(const char *data, std::size_t size)>;
    Status download(const QStringList &file, const Sink &sink);

    // "a/b" or "/a/b" (a folder of the update database) as segments; a leading "/" is kept
    // on the first segment, which then starts at the server's root.
    static QStringList segments(const QString &folder);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace tvx::updater
