#include "backoffice/frame/routines/ExcelExport.h"

#include "backoffice/frame/routines/MessageBoxes.h"
#include "platform/excel/XlsWriter.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QTime>

#include <functional>

namespace tvx::frame {

namespace {

// A value and the type that decides its record: a field's type, or the value's own in a grid.
struct Cell {
    int type;
    QVariant value;
};

bool isIntegerType(int type)
{
    switch (type) {
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Int: case QMetaType::UInt:
    case QMetaType::Long: case QMetaType::ULong: case QMetaType::LongLong: case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

bool isFloatType(int type) { return type == QMetaType::Double || type == QMetaType::Float; }

// Cost columns hidden from an operator carry a display format of asterisks only.
bool isMasked(const db::FieldInfo &field)
{
    const QString &format = field.displayFormat;
    return !format.isEmpty() && format.count(QLatin1Char('*')) == format.size();
}

QString cellText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(u"yyyy-MM-dd");
    case QMetaType::QDateTime:
        return value.toDateTime().toString(u"yyyy-MM-dd HH:mm:ss");
    case QMetaType::QTime:
        return value.toTime().toString(u"HH:mm:ss");
    default:
        return value.toString();
    }
}

// Null numbers are written as 0; a value that is not the number its type promises keeps its text.
Status writeCell(excel::XlsWriter &writer, int row, int column, const Cell &cell)
{
    bool ok = false;
    if (isIntegerType(cell.type)) {
        const qint64 n = cell.value.isNull() ? 0 : cell.value.toLongLong(&ok);
        if (ok || cell.value.isNull())
            return writer.writeInteger(row, column, n);
    } else if (isFloatType(cell.type)) {
        const double d = cell.value.isNull() ? 0.0 : cell.value.toDouble(&ok);
        if (ok || cell.value.isNull())
            return writer.writeNumber(row, column, d);
    }
    return writer.writeLabel(row, column, cellText(cell.value));
}

// Checked before the file is touched, so an oversized export leaves no partial file.
Status checkSheetSize(int rows, int columns)
{
    if (rows > excel::XlsWriter::MaxRows)
        return Status::failure(QStringLiteral("A worksheet holds at most %1 rows; there are %2.")
                                   .arg(excel::XlsWriter::MaxRows).arg(rows));
    if (columns > excel::XlsWriter::MaxColumns)
        return Status::failure(QStringLiteral("A worksheet holds at most %1 columns; there are %2.")
                                   .arg(excel::XlsWriter::MaxColumns).arg(columns));
    return {};
}

// Row 0 holds the titles when there are any; the data rows follow.
Status writeSheet(const QString &fileName, const QString &codePage, const QStringList &titles,
                  int rowCount, int columnCount, const std::function<Cell(int, int)> &cellAt)
{
    const int firstRow = titles.isEmpty() ? 0 : 1;
    if (Status s = checkSheetSize(firstRow + rowCount, columnCount); !s)
        return s;
    excel::XlsWriter writer(codePage);
    if (Status s = writer.open(fileName); !s)
        return s;
    for (int c = 0; c < titles.size(); ++c) {
        if (Status s = writer.writeLabel(0, c, titles.at(c)); !s)
            return s;
    }
    for (int r = 0; r < rowCount; ++r) {
        for (int c = 0; c < columnCount; ++c) {
            if (Status s = writeCell(writer, firstRow + r, c, cellAt(r, c)); !s)
                return s;
        }
    }
    return writer.close();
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
    return writeSheet(FileName, codePage, titles, dataSet.rowCount(), dataSet.fieldCount(),
                      [&dataSet](int row, int column) {
                          const db::FieldInfo &field = dataSet.field(column);
                          if (isMasked(field))
                              return Cell{QMetaType::QString, field.displayFormat};
                          return Cell{field.type, dataSet.valueAt(row, column)};
                      });
}

bool ExportGridToXls(const QAbstractItemModel &model, const QString &fileName, const QString &codePage)
{
    const int rows = model.rowCount();
    if (rows == 0) {
        ShowHintBox(QStringLiteral("No data can be export"));
        return false;
    }
    QStringList titles;
    for (int c = 0; c < model.columnCount(); ++c)
        titles << model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    return writeSheet(fileName, codePage, titles, rows, model.columnCount(),
                      [&model](int row, int column) {
                          const QVariant shown = model.data(model.index(row, column), Qt::DisplayRole);
                          return Cell{shown.typeId(), shown};
                      })
        .ok();
}

} // namespace tvx::frame
