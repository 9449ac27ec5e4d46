#include "pos/rules/LocalStore.h"
#include "pos/rules/PosFolders.h"
#include "pos/rules/PosLog.h"
#include "pos/rules/PosSettings.h"
#include "pos/rules/ProgramFolderLock.h"
#include "shared/routines/MessageBoxes.h"
#include "shared/routines/ProgramFolder.h"
#include "shared/widgets/WidgetMessagePresenter.h"

#include <QApplication>

using namespace tvx;

namespace {

int refuse(pos::PosLog &log, const QString &text)
{
    ignoreResult(log.write(pos::PosLog::Kind::Error, text), "the message box tells it as well");
    frame::ShowErrorBox(text);
    return 1;
}

} // namespace

// The point-of-sale program. It takes its program folder, opens its local file and reads its
// settings file, telling what it cannot use; its windows join as they are built.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    frame::WidgetMessagePresenter messages;
    frame::setMessagePresenter(&messages);
    pos::PosLog log(pos::PosLogFolder());

    auto lock = pos::ProgramFolderLock::take(frame::ProgramFolder());
    if (!lock)
        return refuse(log, lock.error());
    auto local = pos::OpenLocalStore(pos::LocalDatabasePath());
    if (!local)
        return refuse(log, local.error());

    const QString iniFile = pos::QTSetIniPath();
    auto connect = pos::ReadConnectSettings(iniFile);
    if (!connect)
        return refuse(log, connect.error());
    for (const auto &read : {pos::ReadPosOptions(iniFile).valueOr({}).notices,
                             pos::ReadShiftSettings(iniFile).valueOr({}).notices})
        for (const QString &notice : read)
            frame::ShowHintBox(notice);
    return 0;
}
