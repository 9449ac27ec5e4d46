#pragma once

#include "platform/db/Result.h"
#include "updater/engine/UpdaterSettings.h"

#include <QString>

namespace tvx::db {
class Connection;
}

namespace tvx::updater {

class FtpClient;

// The row of AutoDownLoad for a customer: its own row of the edition, else the edition's
// general row (empty or null ClientNo); empty texts when neither exists.
struct ServerRow {
    QString filePath;
    QString fileName;
    QString versionNo;
};
Result<ServerRow> QueryServerRow(db::Connection &connection, const QString &clientNo, const QString &edition);

// The modification time ("yyyy-mm-dd hh:mm:ss", local time) of the first file of the
// published folder whose name equals `exeName` ignoring letter case; an empty text when
// there is none.
Result<QString> FindServerExeTime(FtpClient &ftp, const UpdateFolder &folder, const QString &exeName);

struct CheckOutcome {
    enum class State { Failed, UpToDate, Newer };
    State state = State::Failed;
    QString message;
    QString serverVersion;
    QString serverTime;
};

// The whole check of the check window, from the settings in `iniFile`: the update
// database's row, written to [update], then the time of the program file on the server
// compared as text with the installed [Main] Currtime.
CheckOutcome RunUpdateCheck(const QString &iniFile);

} // namespace tvx::updater
