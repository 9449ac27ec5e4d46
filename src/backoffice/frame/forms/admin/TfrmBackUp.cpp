/*
 * Supplies the shared book-file dialog with the backup work: browse() turns the chosen file into a
 * backup name, and run() hands the name in the editor to BackupCurrentBook, whose progress comes
 * back to the dialog's bar.
 */
#include "backoffice/frame/forms/admin/TfrmBackUp.h"

#include "backoffice/frame/routines/books/BookBackup.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/session/LoginContext.h"

#include <QFileDialog>
#include <QLineEdit>

namespace tvx::frame {

TfrmBackUp::TfrmBackUp(QWidget *parent)
    : TfrmBookFileDialog(QStringLiteral("Data Backup"), QStringLiteral("Backup Name："), QStringLiteral("Backup"),
                         "btnBackup", parent)
{
}

QString TfrmBackUp::browse()
{
    return BackupNameOfChosenFile(QFileDialog::getSaveFileName(this, QStringLiteral("save backup file"), QString(),
                                                               QStringLiteral("Database Backup Files (*.dat)")));
}

void TfrmBackUp::run()
{
    if (!DMFM().hasServer())
        return;
    const BookFileOutcome outcome = BackupCurrentBook(DMFM().server(), context().CurrentDBName,
                                                      fileNameEditor()->text(), currentMessagePresenter(), [this](int p) { showProgress(p); });
    // The bar goes down on every outcome; only a refused name also moves the focus, because there
    // the operator has to type again.
    hideProgress();
    if (outcome == BookFileOutcome::NameRefused)
        fileNameEditor()->setFocus();
}

} // namespace tvx::frame
