#pragma once

#include "platform/db/Result.h"
#include "platform/excel/CodePageEncoder.h"

#include <QByteArray>
#include <QFile>
#include <QString>

namespace tvx::excel {

// Writes a worksheet as a bare BIFF stream: BOF, CODEPAGE, one record per cell, EOF. Texts go out as
// LABEL records in a legacy code page, integers as RK records, other numbers as NUMBER.
//
//   XlsWriter w(QStringLiteral("GBK"));
//   w.open(fileName); w.writeLabel(0, 0, title); w.writeInteger(1, 0, 42); w.close();
class XlsWriter {
public:
    // Rows and columns are 16-bit values in the cell records.
    static constexpr int MaxRows = 65536;
    static constexpr int MaxColumns = 65536;
    // A LABEL body is 8 bytes of cell header and text under a 16-bit length.
    static constexpr int MaxLabelBytes = 0xFFFF - 8;
    // Integers outside the 30 bits with sign that an RK record holds go out as NUMBER.
    static constexpr qint64 MinRkInteger = -(qint64(1) << 29);
    static constexpr qint64 MaxRkInteger = (qint64(1) << 29) - 1;

    explicit XlsWriter(const QString &codePage = QStringLiteral("GBK"));

    // Deletes an existing file of that name, creates it and writes BOF and, when the code
    // page has a Windows number, CODEPAGE.
    Status open(const QString &fileName);
    Status writeLabel(int row, int column, const QString &text);
    Status writeInteger(int row, int column, qint64 value);
    Status writeNumber(int row, int column, double value);
    // Writes EOF and closes the file.
    Status close();

private:
    Status writeCell(quint16 type, int row, int column, const QByteArray &value);
    Status writeRecord(quint16 type, const QByteArray &body);

    CodePageEncoder m_encoder;
    QFile m_file;
};

} // namespace tvx::excel
