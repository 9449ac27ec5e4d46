/*
 * Asks for a target file and writes the model the grid exports into it. Cancelling the file dialog
 * ends the export without a message.
 */
#include "backoffice/frame/forms/data/GridExport.h"

#include "backoffice/frame/routines/printing/ExcelExport.h"
#include "platform/grid/DataGrid.h"
#include "shared/routines/MessageBoxes.h"

#include <QFileDialog>

namespace tvx::frame {

void ExportGridAskingForFile(const grid::DataGrid &grid, QWidget *owner, XlsSuffix suffix)
{
    QFileDialog sdgExcel(owner);
    sdgExcel.setObjectName(QStringLiteral("sdgExcel"));
    sdgExcel.setAcceptMode(QFileDialog::AcceptSave);
    sdgExcel.setNameFilter(QStringLiteral("Excel Files(*.xls)"));
    sdgExcel.setOption(QFileDialog::DontUseNativeDialog);
    if (sdgExcel.exec() != QDialog::Accepted || sdgExcel.selectedFiles().isEmpty())
        return;
    QString file = sdgExcel.selectedFiles().constFirst();
    // With WhenMissing, "list" becomes "list.xls" and "list.XLS" stays as typed; with Always,
    // "list.xls" becomes "list.xls.xls".
    if (suffix == XlsSuffix::Always || !file.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive))
        file += QStringLiteral(".xls");
    const auto shown = grid.exportModel();
    // Rows are counted before writing, so an empty list gives a hint and creates no file.
    if (shown->rowCount() == 0)
        ShowHintBox(QString::fromLatin1(NoDataToExportText));
    else if (!ExportGridToXls(*shown, file))
        ShowErrorBox(QStringLiteral("The list could not be written to %1.").arg(file));
}

} // namespace tvx::frame
