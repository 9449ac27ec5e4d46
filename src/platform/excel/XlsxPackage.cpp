/*
 * Reads parts out of a zip archive with minizip while limiting how much they unpack to in total.
 * Opening walks the zip directory once and notes each entry's position, size and encryption under
 * its lower-case name. Reading looks a part up there, jumps to it, unpacks it in chunks and
 * charges the bytes to a budget shared by all reads. The package must be opened before parts can
 * be found, and the destructor closes the archive.
 */
#include "platform/excel/XlsxPackage.h"

#include "platform/excel/ReaderMessages.h"

#include <QFile>

#include <unzip.h>

namespace tvx::excel {

XlsxPackage::XlsxPackage(QString fileName, qint64 maxUnpackedBytes)
    : m_fileName(std::move(fileName)), m_budget(maxUnpackedBytes), m_maxUnpackedBytes(maxUnpackedBytes)
{
}

XlsxPackage::~XlsxPackage()
{
    // Still null when open() was not called or the archive could not be opened.
    if (m_zip)
        unzClose(m_zip);
}

Status XlsxPackage::open()
{
    m_zip = unzOpen64(QFile::encodeName(m_fileName).constData());
    if (!m_zip)
        return Status::failure(damagedMessage(m_fileName, QStringLiteral("the zip directory cannot be read")));
    for (int rc = unzGoToFirstFile(m_zip); rc != UNZ_END_OF_LIST_OF_FILE; rc = unzGoToNextFile(m_zip)) {
        unz_file_info64 info;
        char name[1024];
        unz64_file_pos position;
        if (rc != UNZ_OK || unzGetCurrentFileInfo64(m_zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK
            || unzGetFilePos64(m_zip, &position) != UNZ_OK)
            return Status::failure(damagedMessage(m_fileName, QStringLiteral("the zip directory is broken")));
        // size_filename is the full length even when the buffer got only part of the name.
        // Skipping 1024 and more also keeps the terminator below inside the array.
        if (info.size_filename >= sizeof name)
            continue; // no part of a workbook has such a name
        name[info.size_filename] = '\0';
        // Of two entries whose names differ only in letter case, the later one replaces the
        // earlier. Bit 0 of the zip flags marks encryption.
        m_entries.insert(QString::fromUtf8(name).toLower(),
                         {position.pos_in_zip_directory, position.num_of_file, info.uncompressed_size, (info.flag & 1) != 0});
    }
    return {};
}

bool XlsxPackage::contains(const QString &partName) const
{
    return m_entries.contains(partName.toLower());
}

Result<QByteArray> XlsxPackage::read(const QString &partName)
{
    const auto it = m_entries.constFind(partName.toLower());
    if (it == m_entries.cend())
        return Result<QByteArray>::failure(damagedMessage(m_fileName, QStringLiteral("the part %1 is missing").arg(partName)));
    if (it->encrypted)
        return Result<QByteArray>::failure(passwordMessage(m_fileName));
    // A first check on the claimed size, before anything is unpacked; it also bounds the memory
    // that readCurrent reserves.
    if (it->size > quint64(m_budget))
        return Result<QByteArray>::failure(tooLargeMessage(m_fileName, m_maxUnpackedBytes));
    unz64_file_pos position{it->directoryOffset, it->fileNumber};
    if (unzGoToFilePos64(m_zip, &position) != UNZ_OK || unzOpenCurrentFile(m_zip) != UNZ_OK)
        return Result<QByteArray>::failure(cannotUnpack(partName));
    auto bytes = readCurrent(partName, *it);
    // The part is closed even after a failed read, so the handle is free for the next one. minizip
    // reports a wrong checksum only here, once all bytes have been read.
    const int closed = unzCloseCurrentFile(m_zip);
    if (bytes && (closed != UNZ_OK || quint64(bytes->size()) != it->size))
        return Result<QByteArray>::failure(
            damagedMessage(m_fileName, QStringLiteral("the part %1 fails its checksum").arg(partName)));
    // Only a part read successfully is charged, and reading it twice charges it twice.
    if (bytes)
        m_budget -= bytes->size();
    return bytes;
}

QString XlsxPackage::cannotUnpack(const QString &partName) const
{
    return damagedMessage(m_fileName, QStringLiteral("the part %1 cannot be unpacked").arg(partName));
}

Result<QByteArray> XlsxPackage::readCurrent(const QString &partName, const Entry &entry)
{
    QByteArray bytes;
    bytes.reserve(qsizetype(entry.size));
    char chunk[64 * 1024];
    while (true) {
        const int n = unzReadCurrentFile(m_zip, chunk, sizeof chunk);
        if (n < 0)
            return Result<QByteArray>::failure(cannotUnpack(partName));
        if (n == 0)
            return bytes;
        // Checked before the chunk is added: with 100000 bytes left, a first full chunk of 65536
        // fits and a second, making 131072, is refused.
        if (bytes.size() + n > m_budget)
            return Result<QByteArray>::failure(tooLargeMessage(m_fileName, m_maxUnpackedBytes));
        bytes.append(chunk, n);
    }
}

} // namespace tvx::excel
