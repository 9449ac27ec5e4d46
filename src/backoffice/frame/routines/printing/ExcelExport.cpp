#include "backoffice/frame/routines/printing/ExcelExport.h"

#include "platform/excel/SheetWriting.h"

#include <QStringList>

namespace tvx::frame {

namespace {

// Cost columns hidden from an operator carry a display format of asterisks only.
bool isMasked(const db::FieldInfo &field)
{
    const QString &format = field.displayFormat;
    return !format.isEmpty() && format.count(QLatin1Char('*')) == format.size();
}

} // namespace

Status SaveDataSetAsXls(const QString &FileName, bool WithHeader, const db::DataSet &dataSet,
                        const QString &codePage)
{
    QStringList titles;
    if (WithHeader) {
        for (int c = 0; c < dataSet.fieldCount(); ++c)
            titles << dataSet.field(c).label();
    }
    // Rows are read by position, so the current row and the bound grids stay where they are.
    return excel::writeSheet(FileName, codePage, titles, dataSet.rowCount(), dataSet.fieldCount(),
                             [&dataSet](int row, int column) {
                                 const db::FieldInfo &field = dataSet.field(column);
                                 if (isMasked(field))
                                     return excel::SheetCell{QMetaType::QString, field.displayFormat};
                                 return excel::SheetCell{field.type, dataSet.valueAt(row, column)};
                             });
}

Status ExportGridToXls(const QAbstractItemModel &model, const QString &fileName, const QString &codePage)
{
    if (model.rowCount() == 0)
        return Status::failure(QString::fromLatin1(NoDataToExportText));
    return excel::writeModelSheet(model, fileName, codePage);
}

} // namespace tvx::frame
