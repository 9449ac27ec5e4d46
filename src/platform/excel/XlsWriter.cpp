/*
 * Writes a worksheet stream record by record into a file. Opening must come first, because it
 * creates the file and writes the leading records; closing adds the end record. The cell methods
 * each encode their value, and a shared step puts position and format before it. All records pass
 * through one function that adds type and length and reports a failed write.
 */
#include "platform/excel/XlsWriter.h"

#include "platform/excel/BiffRecordTypes.h"
#include "platform/excel/WindowsCodePages.h"

#include <QFileInfo>
#include <QtEndian>

#include <bit>

namespace tvx::excel {

namespace {

using namespace biff;

// Numbers in the stream are little-endian whatever the machine; T sets the width, so callers name
// it explicitly.
template <typename T>
void append(QByteArray &bytes, T value)
{
    char raw[sizeof(T)];
    qToLittleEndian(value, raw);
    bytes.append(raw, sizeof(T));
}
} // namespace

XlsWriter::XlsWriter(const QString &codePage) : m_encoder(codePage) {}

Status XlsWriter::open(const QString &fileName)
{
    if (!m_encoder.isValid())
        return Status::failure(QStringLiteral("The code page \"%1\" is not known.").arg(m_encoder.codePage()));
    // A writer can be opened again; a file still open from before is closed without an end record.
    m_file.close();
    m_file.setFileName(fileName);
    // exists() follows a link and is false for one whose target is gone, so isSymLink() is asked
    // as well.
    const QFileInfo existing(fileName);
    // A link is removed, not followed; the new file is then created exclusively.
    if ((existing.exists() || existing.isSymLink()) && !m_file.remove())
        return Status::failure(QStringLiteral("Cannot delete the file %1: %2").arg(fileName, m_file.errorString()));
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return Status::failure(QStringLiteral("Cannot create the file %1: %2").arg(fileName, m_file.errorString()));

    QByteArray body;
    append<quint16>(body, 0x0000);
    append<quint16>(body, WorksheetSubstream);
    append<quint32>(body, 0);
    if (Status s = writeRecord(BofRecord, body); !s)
        return s;
    // Without it other spreadsheet programs read the texts in a code page of their own.
    const std::optional<quint16> codePage = windowsCodePageOf(m_encoder.codePage());
    if (!codePage)
        return {};
    QByteArray number;
    append<quint16>(number, *codePage);
    return writeRecord(CodePageRecord, number);
}

Status XlsWriter::writeLabel(int row, int column, const QString &text)
{
    // The length counts encoded bytes, not characters. At the limit, 6 bytes of position and
    // format, 2 of length and 65527 of text make 65535, the most a record length can hold.
    const QByteArray bytes = m_encoder.encode(text, MaxLabelBytes);
    QByteArray value;
    append<quint16>(value, quint16(bytes.size()));
    value.append(bytes);
    return writeCell(LabelRecord, row, column, value);
}

Status XlsWriter::writeInteger(int row, int column, qint64 value)
{
    if (value < MinRkInteger || value > MaxRkInteger)
        return writeNumber(row, column, double(value));
    QByteArray rk;
    // An RK integer sits in the upper 30 bits, and the low bits 10 mark it as an integer: 42
    // becomes 170. Unsigned arithmetic wraps for negatives, so -1 becomes 0xFFFFFFFE, which reads
    // back as -1.
    append<quint32>(rk, quint32(value) * 4 + 2);
    return writeCell(RkRecord, row, column, rk);
}

Status XlsWriter::writeNumber(int row, int column, double value)
{
    QByteArray number;
    append<quint64>(number, std::bit_cast<quint64>(value));
    return writeCell(NumberRecord, row, column, number);
}

Status XlsWriter::close()
{
    Status s = writeRecord(EofRecord, {});
    if (!s)
        return s;
    // Writes may still sit in QFile's buffer, so a full disk can first show here; QFile::close()
    // returns no result.
    if (!m_file.flush())
        return Status::failure(QStringLiteral("Cannot write the file %1: %2").arg(m_file.fileName(), m_file.errorString()));
    m_file.close();
    return {};
}

Status XlsWriter::writeCell(quint16 type, int row, int column, const QByteArray &value)
{
    // Must come before the casts below, which would turn row 65536 into row 0. The message counts
    // from 1, as spreadsheets do.
    if (row < 0 || row >= MaxRows || column < 0 || column >= MaxColumns)
        return Status::failure(QStringLiteral("The cell at row %1, column %2 lies outside the worksheet.")
                                   .arg(row + 1).arg(column + 1));
    QByteArray body;
    append<quint16>(body, quint16(row));
    append<quint16>(body, quint16(column));
    append<quint16>(body, 0); // cell format
    body.append(value);
    return writeRecord(type, body);
}

Status XlsWriter::writeRecord(quint16 type, const QByteArray &body)
{
    if (!m_file.isOpen())
        return Status::failure(QStringLiteral("The worksheet file is not open."));
    QByteArray record;
    append<quint16>(record, type);
    // The length is cut to 16 bits here, so callers must keep the body within 65535 bytes.
    append<quint16>(record, quint16(body.size()));
    record.append(body);
    if (m_file.write(record) != record.size())
        return Status::failure(QStringLiteral("Cannot write the file %1: %2").arg(m_file.fileName(), m_file.errorString()));
    return {};
}

} // namespace tvx::excel
