/*
 * Turns a table of values into a worksheet file through XlsWriter. A model export collects the
 * header texts and passes a callback to the general function, which checks the size, opens the
 * writer, writes titles and then cells row by row, and closes it. Each step hands back a Status,
 * and the first failure ends the export with that message. The declared type of a cell, not its
 * value, picks the kind of record tried first.
 */
#include "platform/excel/SheetWriting.h"

#include "platform/excel/XlsWriter.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace tvx::excel {

namespace {

// Bool is not in the list, so it goes out as the text "true" or "false".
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

QString cellText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDate:
        // The patterns are spelled out so that the texts do not follow the user's locale. Times
        // are cut to whole seconds: 13:05:07.250 gives "13:05:07".
        return value.toDate().toString(u"yyyy-MM-dd");
    case QMetaType::QDateTime:
        return value.toDateTime().toString(u"yyyy-MM-dd HH:mm:ss");
    case QMetaType::QTime:
        return value.toTime().toString(u"HH:mm:ss");
    default:
        return value.toString();
    }
}

// A value that is not the number its type promises keeps its text.
Status writeCell(XlsWriter &writer, int row, int column, const SheetCell &cell)
{
    bool ok = false;
    if (isIntegerType(cell.type)) {
        const qint64 n = cell.value.isNull() ? 0 : cell.value.toLongLong(&ok);
        // A null skips the conversion and leaves ok false, so it is asked for again here; without
        // that it would fall through to an empty label. With an integer type, the text "12"
        // becomes the number 12, while "n/a" fails to convert and is written as a label.
        if (ok || cell.value.isNull())
            return writer.writeInteger(row, column, n);
    } else if (isFloatType(cell.type)) {
        const double d = cell.value.isNull() ? 0.0 : cell.value.toDouble(&ok);
        if (ok || cell.value.isNull())
            return writer.writeNumber(row, column, d);
    }
    return writer.writeLabel(row, column, cellText(cell.value));
}

Status checkSheetSize(int rows, int columns)
{
    if (rows > XlsWriter::MaxRows)
        return Status::failure(QStringLiteral("A worksheet holds at most %1 rows; there are %2.")
                                   .arg(XlsWriter::MaxRows).arg(rows));
    if (columns > XlsWriter::MaxColumns)
        return Status::failure(QStringLiteral("A worksheet holds at most %1 columns; there are %2.")
                                   .arg(XlsWriter::MaxColumns).arg(columns));
    return {};
}

} // namespace

Status writeSheet(const QString &fileName, const QString &codePage, const QStringList &titles,
                  int rowCount, int columnCount, const std::function<SheetCell(int, int)> &cellAt)
{
    const int firstRow = titles.isEmpty() ? 0 : 1;
    // The title row counts against the limit: with titles 65535 data rows still fit, and one more
    // makes 65537 and is refused.
    if (Status s = checkSheetSize(firstRow + rowCount, columnCount); !s)
        return s;
    XlsWriter writer(codePage);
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
    // The result of closing is the result of the export, because buffered data may fail to reach
    // the file only now.
    return writer.close();
}

Status writeModelSheet(const QAbstractItemModel &model, const QString &fileName, const QString &codePage)
{
    QStringList titles;
    for (int c = 0; c < model.columnCount(); ++c)
        titles << model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    return writeSheet(fileName, codePage, titles, model.rowCount(), model.columnCount(),
                      [&model](int row, int column) {
                          // The index has no parent, so of a tree model only the top-level rows
                          // are written. An invalid value has no number type and becomes an empty
                          // label.
                          const QVariant shown = model.data(model.index(row, column), Qt::DisplayRole);
                          return SheetCell{shown.typeId(), shown};
                      });
}

} // namespace tvx::excel
