/*
 * Supplies the shared book-file dialog with the restore work and ends the program once it
 * succeeds. run() passes the chosen file to RestoreCurrentBook together with two callbacks, one
 * for the progress bar and one that stops and restarts the book timers. Any outcome but success
 * leaves the window open for another try.
 */
#include "backoffice/frame/forms/admin/TfrmDataBaseRestore.h"

#include "backoffice/frame/routines/books/BookBackup.h"
#include "backoffice/frame/routines/books/BookTimers.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/session/LoginContext.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>

namespace tvx::frame {

// The zero timer only queues the exit, which happens once control is back in an event loop; run()
// and the closing of the window finish first. setProgramEnd() can put another ending in its place.
TfrmDataBaseRestore::TfrmDataBaseRestore(QWidget *parent)
    : TfrmBookFileDialog(QStringLiteral("Data Restore"), QStringLiteral("Restore name:"), QStringLiteral("Restore"),
                         "btnRestore", parent),
      m_programEnd([] { QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); }); })
{
}

QString TfrmDataBaseRestore::browse()
{
    return QFileDialog::getOpenFileName(this, QStringLiteral("Open backup Files"), QString(),
                                        QStringLiteral("Database Backup Files(*.dat)"));
}

void TfrmDataBaseRestore::run()
{
    // The restore needs both the server and the open book's connection, so it does not start with
    // only one of them.
    if (!DMFM().hasServer() || !DMFM().hasConnection())
        return;
    db::Connection &connection = DMFM().PADOConnetion1();
    const LoginContext &login = context();
    const BookFileOutcome outcome = RestoreCurrentBook(DMFM().server(), connection, login.CurrentDBName,
                                                       fileNameEditor()->text(), currentMessagePresenter(), [this](int p) { showProgress(p); },
                                                       [](bool on) { on ? ResumeBookTimers() : PauseBookTimers(); });
    switch (outcome) {
    case BookFileOutcome::Done:
        // The program ends as when the operator leaves it, without the question.
        WriteUserLog(login.CurrentUserName, QStringLiteral("exit system"));
        // The window closes before the ending is called, and the return skips hideProgress(),
        // which a closed window no longer needs.
        accept();
        m_programEnd();
        return;
    case BookFileOutcome::NameRefused:
        fileNameEditor()->setFocus();
        break;
    case BookFileOutcome::Declined:
    case BookFileOutcome::Refused:
    case BookFileOutcome::Failed:
        break;
    }
    hideProgress();
}

} // namespace tvx::frame
