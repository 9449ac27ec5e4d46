#include "pos/rules/PosFolders.h"
#include "pos/rules/PosSettings.h"
#include "shared/routines/MessageBoxes.h"
#include "shared/widgets/WidgetMessagePresenter.h"

#include <QApplication>

using namespace tvx;

// The point-of-sale program. It reads its settings file and tells what it cannot read; its
// windows join as they are built.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    frame::WidgetMessagePresenter messages;
    frame::setMessagePresenter(&messages);

    const QString iniFile = pos::QTSetIniPath();
    auto connect = pos::ReadConnectSettings(iniFile);
    if (!connect) {
        frame::ShowErrorBox(connect.error());
        return 1;
    }
    for (const auto &read : {pos::ReadPosOptions(iniFile).valueOr({}).notices,
                             pos::ReadShiftSettings(iniFile).valueOr({}).notices})
        for (const QString &notice : read)
            frame::ShowHintBox(notice);
    return 0;
}
