/*
 * Asks for a file name with a modal dialog; both public functions share ask() and differ in the
 * accept mode, and saving also completes the extension.
 */
#include "backoffice/bills/forms/barcodes/TextFileDialogs.h"

#include <QFileDialog>

namespace tvx::bills {

namespace {

QString ask(QWidget *parent, const QString &filter, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(mode);
    // Opening accepts only a file that exists, while saving must also accept a new name.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setNameFilter(filter);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

} // namespace

QString AskOpenFileName(QWidget *parent, const QString &filter) { return ask(parent, filter, QFileDialog::AcceptOpen); }

QString AskSaveTextFileName(QWidget *parent, const QString &filter)
{
    const QString name = ask(parent, filter, QFileDialog::AcceptSave);
    // A cancelled dialog stays empty instead of becoming ".txt". "scan" turns into "scan.txt", and
    // "scan.TXT" is kept.
    if (name.isEmpty() || name.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive))
        return name;
    return name + QStringLiteral(".txt");
}

} // namespace tvx::bills
