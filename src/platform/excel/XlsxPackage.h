#pragma once

#include "platform/db/Result.h"

#include <QByteArray>
#include <QHash>
#include <QString>

namespace tvx::excel {

// The parts of an .xlsx zip package. All parts read from one package together unpack to at
// most maxUnpackedBytes, counted on what really comes out rather than on what the zip
// directory claims, so a small file that unpacks to gigabytes is refused before it fills
// memory. Errors name the file.
class XlsxPackage {
public:
    XlsxPackage(QString fileName, qint64 maxUnpackedBytes);
    ~XlsxPackage();
    XlsxPackage(const XlsxPackage &) = delete;
    XlsxPackage &operator=(const XlsxPackage &) = delete;

    // Opens the archive and lists its parts.
    Status open();
    // Part names are compared without letter case, as the package format has them.
    bool contains(const QString &partName) const;
    Result<QByteArray> read(const QString &partName);

private:
    struct Entry {
        quint64 directoryOffset = 0;
        quint64 fileNumber = 0;
        quint64 size = 0;
        bool encrypted = false;
    };

    QString cannotUnpack(const QString &partName) const;
    Result<QByteArray> readCurrent(const QString &partName, const Entry &entry);

    QString m_fileName;
    qint64 m_budget;
    const qint64 m_maxUnpackedBytes;
    void *m_zip = nullptr;
    QHash<QString, Entry> m_entries;
};

} // namespace tvx::excel
