#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace tvx::excel {

// The cells of one worksheet as read from a workbook file. A cell holds a QString, a double
// (every number, integral or not), a bool, or a QDate / QTime / QDateTime where the cell's
// format shows a date; a place without a cell gives an invalid QVariant.
//
// Importers read a sheet as a table, the way the old worksheet provider did: the first row
// names the columns, the rows below it are the records.
//
//   const int code = sheet.columnIndex(QStringLiteral("Code"));
//   for (int r = 0; r < sheet.recordCount(); ++r) use(sheet.value(r, code));
class Sheet {
public:
    explicit Sheet(QString name = QString());

    const QString &name() const { return m_name; }
    // One past the last row and column that hold a cell; 0 for an empty sheet.
    int rowCount() const { return int(m_rows.size()); }
    int columnCount() const { return m_columnCount; }
    QVariant cell(int row, int column) const;
    // Readers fill the sheet cell by cell; an invalid value leaves the place empty.
    void setCell(int row, int column, const QVariant &value);

    // The texts of the first row, trimmed; a column without a title is named "F" and its
    // number from 1, as the provider named it.
    QStringList columnNames() const;
    // The first column whose name equals the name, trimmed, letter case ignored; -1 if none.
    int columnIndex(const QString &name) const;
    // The rows below the first.
    int recordCount() const { return rowCount() > 0 ? rowCount() - 1 : 0; }
    QVariant value(int record, int column) const { return cell(record + 1, column); }
    // An invalid QVariant when no column has that name.
    QVariant value(int record, const QString &columnName) const;

private:
    struct Entry {
        int column;
        QVariant value;
    };

    QString m_name;
    // Each row's cells in column order.
    QList<QList<Entry>> m_rows;
    int m_columnCount = 0;
};

} // namespace tvx::excel
