#pragma once

#include "platform/excel/BiffRecords.h"

#include <QTemporaryFile>
#include <QVariant>

#include <freexl.h>

namespace tvx::test {

// Reads a worksheet file back with freexl. freexl takes a bare BIFF stream only in its
// BIFF2-4 form, while ours is a bare BIFF5 worksheet. The records are laid out alike in
// both, so a copy with a BIFF4 BOF is what freexl reads; every other record, the CODEPAGE
// record that names the texts' code page included, passes unchanged.
class FreexlSheet {
public:
    explicit FreexlSheet(const QString &fileName)
    {
        const auto records = readBiffRecords(fileName);
        if (!records || records->isEmpty() || records->first().type != 0x0809) {
            m_error = QStringLiteral("not a BIFF worksheet stream");
            return;
        }
        QByteArray copy = record(0x0409, records->first().body);
        for (qsizetype i = 1; i < records->size(); ++i)
            copy += record(records->at(i).type, records->at(i).body);
        if (!m_copy.open() || m_copy.write(copy) != copy.size() || !m_copy.flush()) {
            m_error = QStringLiteral("cannot write the copy");
            return;
        }
        const int rc = freexl_open(QFile::encodeName(m_copy.fileName()).constData(), &m_handle);
        if (rc != FREEXL_OK) {
            m_handle = nullptr;
            m_error = QStringLiteral("freexl_open: %1").arg(rc);
            return;
        }
        unsigned int sheets = 0;
        freexl_get_info(m_handle, FREEXL_BIFF_SHEET_COUNT, &sheets);
        if (sheets > 0 && freexl_select_active_worksheet(m_handle, 0) == FREEXL_OK)
            freexl_worksheet_dimensions(m_handle, &m_rows, &m_columns);
    }
    ~FreexlSheet()
    {
        if (m_handle)
            freexl_close(m_handle);
    }
    FreexlSheet(const FreexlSheet &) = delete;
    FreexlSheet &operator=(const FreexlSheet &) = delete;

    bool isOpen() const { return m_handle != nullptr; }
    const QString &error() const { return m_error; }
    int rows() const { return int(m_rows); }
    int columns() const { return int(m_columns); }

    // An int (RK), a double (NUMBER), a QString (LABEL), or an invalid value for no cell.
    QVariant cell(int row, int column) const
    {
        FreeXL_CellValue value;
        if (!m_handle || freexl_get_cell_value(m_handle, unsigned(row), quint16(column), &value) != FREEXL_OK)
            return {};
        switch (value.type) {
        case FREEXL_CELL_INT:
            return value.value.int_value;
        case FREEXL_CELL_DOUBLE:
            return value.value.double_value;
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT:
            return QString::fromUtf8(value.value.text_value);
        default:
            return {};
        }
    }

private:
    static QByteArray record(quint16 type, const QByteArray &body)
    {
        QByteArray head(4, Qt::Uninitialized);
        qToLittleEndian(type, head.data());
        qToLittleEndian(quint16(body.size()), head.data() + 2);
        return head + body;
    }

    QTemporaryFile m_copy;
    const void *m_handle = nullptr;
    QString m_error;
    unsigned int m_rows = 0;
    unsigned short m_columns = 0;
};

} // namespace tvx::test
