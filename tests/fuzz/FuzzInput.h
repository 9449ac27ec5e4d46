#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <unistd.h>

namespace tvx::fuzz {

inline QByteArray bytesOf(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// The readers that take a file name get the input as a file of this process's own, so
// that parallel fuzzing jobs do not share one. A write that fails ends the run: the
// inputs that follow would test nothing.
inline QString inputFile(const uint8_t *data, size_t size, const char *suffix)
{
    static const QString fileName =
        QDir::temp().filePath(QStringLiteral("tovex-fuzz-%1.%2").arg(getpid()).arg(QLatin1String(suffix)));
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytesOf(data, size)) != qint64(size))
        std::abort();
    return fileName;
}

} // namespace tvx::fuzz
