/*
 * Tells the operator when a log entry could not be written; the box carries one fixed text, not
 * the error in the status.
 */
#include "backoffice/frame/forms/base/LogFailureBox.h"

#include "backoffice/frame/routines/session/DataModule.h"
#include "shared/routines/MessageBoxes.h"

namespace tvx::frame {

void ShowLogFailure(const Status &log)
{
    if (!log)
        ShowErrorBox(QString::fromLatin1(WriteLogFailedText));
}

void WriteWindowLog(const std::function<Status(db::Connection &)> &write)
{
    // A missing connection becomes a failed status, so it ends in the same box.
    ShowLogFailure(DMFM().hasConnection() ? write(DMFM().PADOConnetion1())
                                          : Status::failure(QStringLiteral("There is no connection to the book.")));
}

} // namespace tvx::frame
