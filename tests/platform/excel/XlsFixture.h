/*
 * Builds .xls files in memory, byte by byte, so that a reader can be tested without stored
 * samples. Calls on XlsFixture collect finished cell records per sheet and the texts in one shared
 * list; stream() then puts the workbook globals in front, adds a substream for each sheet and
 * fills in where each begins. compoundFile wraps that stream, or any other under a chosen name,
 * into the container, and write() saves the result. A sheet has to be added before its cells,
 * since a cell goes to the last sheet added.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtEndian>

#include <bit>

namespace tvx::test {

namespace xlsfixture {

// The width written is that of T, so callers name the type to fix the size of the field.
template <typename T>
void put(QByteArray &bytes, T value)
{
    char raw[sizeof(T)];
    qToLittleEndian(value, raw);
    bytes.append(raw, sizeof(T));
}

// The length field has 16 bits, and BIFF8 allows 8224 bytes in a body. No CONTINUE records are
// written, so the shared strings of a book must fit into one record too.
inline QByteArray record(quint16 type, const QByteArray &body)
{
    QByteArray r;
    put<quint16>(r, type);
    put<quint16>(r, quint16(body.size()));
    return r + body;
}

// A BIFF8 string: length, a flag byte for UTF-16, the characters.
inline QByteArray unicodeString(const QString &text, bool shortLength = false)
{
    QByteArray s;
    // The one-byte form is for sheet names and holds up to 255 UTF-16 units; the shared strings
    // and the number format use two bytes.
    if (shortLength)
        put<quint8>(s, quint8(text.size()));
    else
        put<quint16>(s, quint16(text.size()));
    put<quint8>(s, 1);
    for (const QChar c : text)
        put<quint16>(s, c.unicode());
    return s;
}

} // namespace xlsfixture

// Wraps a stream into a compound file (version 3, 512-byte sectors, no mini stream), the
// container of .xls files. Streams shorter than the mini-stream cutoff are padded to it with
// zeros, which a BIFF reader meets only after the stream's last EOF record.
inline QByteArray compoundFile(QByteArray stream, const QString &streamName = QStringLiteral("Workbook"))
{
    using xlsfixture::put;
    constexpr quint32 FreeSector = 0xFFFFFFFF, EndOfChain = 0xFFFFFFFE, FatSector = 0xFFFFFFFD, NoStream = 0xFFFFFFFF;
    // The size is raised to 4096 at least, then the data is filled up to whole sectors: 1000 bytes
    // become 4096 in 8 sectors, while 5000 keep their size and take 10 sectors.
    const quint32 streamSize = quint32(std::max<qsizetype>(stream.size(), 4096));
    stream.append(QByteArray(((streamSize + 511) / 512) * 512 - stream.size(), '\0'));
    const quint32 dataSectors = quint32(stream.size() / 512);
    quint32 fatSectors = 1;
    // A FAT sector holds 128 entries and the table must also cover the directory sector and
    // itself. With 126 data sectors 126 + 1 + 1 = 128 fits into one; with 127 it takes two.
    while ((dataSectors + 1 + fatSectors) > fatSectors * 128)
        ++fatSectors;
    // Sectors are laid out as data from 0, then one directory sector, then the FAT. The start
    // numbers below and the final concatenation both rely on this order.
    const quint32 directorySector = dataSectors;

    QByteArray header;
    header.append(QByteArray::fromHex("d0cf11e0a1b11ae1"));
    header.append(QByteArray(16, '\0'));
    put<quint16>(header, 0x003E);
    put<quint16>(header, 0x0003);
    put<quint16>(header, 0xFFFE);
    put<quint16>(header, 9);
    put<quint16>(header, 6);
    header.append(QByteArray(6, '\0'));
    put<quint32>(header, 0);
    put<quint32>(header, fatSectors);
    put<quint32>(header, directorySector);
    put<quint32>(header, 0);
    put<quint32>(header, 4096);
    put<quint32>(header, EndOfChain);
    put<quint32>(header, 0);
    put<quint32>(header, EndOfChain);
    put<quint32>(header, 0);
    // The header has room for 109 FAT sector numbers and no further list is written, so the file
    // is limited to 109 * 128 sectors.
    for (quint32 i = 0; i < 109; ++i)
        put<quint32>(header, i < fatSectors ? directorySector + 1 + i : FreeSector);

    // Makes one directory entry of 128 bytes, so four fill a sector. The name field has 64 bytes
    // with the ending zero, which allows 31 characters; the stored length is in bytes and counts
    // that zero, 18 for "Workbook".
    const auto entry = [](const QString &name, quint8 type, quint32 child, quint32 start, quint32 size) {
        QByteArray e;
        for (const QChar c : name)
            put<quint16>(e, c.unicode());
        e.append(QByteArray(64 - e.size(), '\0'));
        put<quint16>(e, name.isEmpty() ? 0 : quint16((name.size() + 1) * 2));
        put<quint8>(e, type);
        put<quint8>(e, 1);
        put<quint32>(e, NoStream);
        put<quint32>(e, NoStream);
        put<quint32>(e, child);
        e.append(QByteArray(16 + 4 + 16, '\0'));
        put<quint32>(e, start);
        put<quint32>(e, size);
        put<quint32>(e, 0);
        return e;
    };
    // The root's child is entry 1, the stream, which starts at sector 0. Two empty entries fill up
    // the sector.
    QByteArray directory = entry(QStringLiteral("Root Entry"), 5, 1, EndOfChain, 0)
        + entry(streamName, 2, NoStream, 0, streamSize) + entry(QString(), 0, NoStream, 0, 0)
        + entry(QString(), 0, NoStream, 0, 0);

    QByteArray fat;
    // Each entry names the next sector of the chain: for 8 data sectors 1, 2 and so on to 7, then
    // the end mark.
    for (quint32 i = 0; i < dataSectors; ++i)
        put<quint32>(fat, i + 1 < dataSectors ? i + 1 : EndOfChain);
    put<quint32>(fat, EndOfChain);
    for (quint32 i = 0; i < fatSectors; ++i)
        put<quint32>(fat, FatSector);
    while (fat.size() < qsizetype(fatSectors) * 512)
        put<quint32>(fat, FreeSector);
    return header + stream + directory + fat;
}

// A BIFF8 workbook stream as spreadsheet programs write it into an .xls file: globals with
// the code page, number formats, cell formats, sheet list and shared strings, then one
// substream per sheet.
class XlsFixture {
public:
    // The values are indexes into the cell formats that stream() writes, so their order must match
    // the list of ids there: ChineseDate is 3 and picks id 164, the custom format.
    enum Format { General, Date, DateTime, ChineseDate, Time };

    XlsFixture &sheet(const QString &name)
    {
        m_sheets.append({name, {}, 0, 0});
        return *this;
    }
    // Each text is added anew, even a repeated one, so its index is simply the last position in
    // the list.
    XlsFixture &text(int row, int column, const QString &text)
    {
        m_strings << text;
        QByteArray body = cellHead(row, column, General);
        xlsfixture::put<quint32>(body, quint32(m_strings.size() - 1));
        return cell(row, column, xlsfixture::record(0x00FD, body));
    }
    XlsFixture &number(int row, int column, double value, Format format = General)
    {
        QByteArray body = cellHead(row, column, format);
        xlsfixture::put<quint64>(body, std::bit_cast<quint64>(value));
        return cell(row, column, xlsfixture::record(0x0203, body));
    }
    // An RK value keeps the integer in the upper 30 bits and marks it with bit 1: 3 is stored as 3
    // << 2 | 2 = 14. Values beyond 30 bits would lose their top bits.
    XlsFixture &integer(int row, int column, qint32 value)
    {
        QByteArray body = cellHead(row, column, General);
        xlsfixture::put<quint32>(body, quint32(value) << 2 | 2);
        return cell(row, column, xlsfixture::record(0x027E, body));
    }
    // Marks the workbook as encrypted, as a password does.
    XlsFixture &password()
    {
        m_password = true;
        return *this;
    }

    QByteArray stream() const
    {
        using xlsfixture::put;
        using xlsfixture::record;
        QByteArray globals = bof(0x0005);
        // Only the mark is written; the records after it are not encrypted.
        if (m_password)
            globals += record(0x002F, QByteArray::fromHex("0100") + QByteArray(52, '\0'));
        QByteArray codePage;
        put<quint16>(codePage, 1200);
        globals += record(0x0042, codePage);
        QByteArray format;
        put<quint16>(format, 164);
        format += xlsfixture::unicodeString(QStringLiteral("yyyy\"年\"m\"月\"d\"日\""));
        globals += record(0x041E, format);
        for (const quint16 id : {0, 14, 22, 164, 21}) {
            QByteArray xf;
            put<quint16>(xf, 0);
            put<quint16>(xf, id);
            put<quint16>(xf, 0x0001);
            xf.append(QByteArray(14, '\0'));
            globals += record(0x00E0, xf);
        }
        QList<qsizetype> positionAt;
        for (const SheetCells &s : m_sheets) {
            // Skips the 4-byte record header and so points at the sheet's offset field, written as
            // 0 for now.
            positionAt << globals.size() + 4;
            QByteArray bound;
            put<quint32>(bound, 0);
            put<quint16>(bound, 0);
            bound += xlsfixture::unicodeString(s.name, true);
            globals += record(0x0085, bound);
        }
        QByteArray sst;
        // Total and unique count are the same, as repeated texts are not merged.
        put<quint32>(sst, quint32(m_strings.size()));
        put<quint32>(sst, quint32(m_strings.size()));
        for (const QString &s : m_strings)
            sst += xlsfixture::unicodeString(s);
        globals += record(0x00FC, sst);
        globals += record(0x000A, {});

        QByteArray stream = globals;
        for (qsizetype i = 0; i < m_sheets.size(); ++i) {
            // The sheet's start is known only now, once the globals and the earlier sheets are in
            // place. The globals stand at the front, so the noted positions hold in the whole
            // stream.
            qToLittleEndian(quint32(stream.size()), stream.data() + positionAt.at(i));
            const SheetCells &s = m_sheets.at(i);
            QByteArray dimension;
            put<quint32>(dimension, 0);
            put<quint32>(dimension, quint32(s.rows));
            put<quint16>(dimension, 0);
            put<quint16>(dimension, quint16(s.columns));
            put<quint16>(dimension, 0);
            stream += bof(0x0010) + record(0x0200, dimension) + s.cells + record(0x000A, {});
        }
        return stream;
    }

    QByteArray file() const { return compoundFile(stream()); }

    bool write(const QString &fileName) const
    {
        QFile out(fileName);
        const QByteArray bytes = file();
        return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
    }

private:
    // rows and columns are the highest index used plus one, the form in which the DIMENSIONS
    // record wants its ends.
    struct SheetCells {
        QString name;
        QByteArray cells;
        int rows;
        int columns;
    };

    static QByteArray bof(quint16 substream)
    {
        QByteArray body;
        xlsfixture::put<quint16>(body, 0x0600);
        xlsfixture::put<quint16>(body, substream);
        xlsfixture::put<quint16>(body, 0x0DBB);
        xlsfixture::put<quint16>(body, 0x07CC);
        xlsfixture::put<quint32>(body, 0);
        xlsfixture::put<quint32>(body, 0x0006);
        return xlsfixture::record(0x0809, body);
    }
    static QByteArray cellHead(int row, int column, Format format)
    {
        QByteArray body;
        xlsfixture::put<quint16>(body, quint16(row));
        xlsfixture::put<quint16>(body, quint16(column));
        xlsfixture::put<quint16>(body, quint16(format));
        return body;
    }
    // Needs a sheet() call first, as last() must not be used on an empty list. Records stay in the
    // order of the calls; they are not sorted by row.
    XlsFixture &cell(int row, int column, const QByteArray &record)
    {
        SheetCells &s = m_sheets.last();
        s.cells += record;
        s.rows = std::max(s.rows, row + 1);
        s.columns = std::max(s.columns, column + 1);
        return *this;
    }

    QList<SheetCells> m_sheets;
    QStringList m_strings;
    bool m_password = false;
};

} // namespace tvx::test
