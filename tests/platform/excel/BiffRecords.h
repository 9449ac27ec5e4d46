/*
 * Splits a BIFF stream into its records, each a 2-byte type, a 2-byte body length and the body,
 * with both numbers little-endian.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QtEndian>

#include <optional>

namespace tvx::test {

struct BiffRecord {
    quint16 type = 0;
    QByteArray body;
};

// The records of a BIFF stream, nothing when the stream ends inside a record.
inline std::optional<QList<BiffRecord>> parseBiffRecords(const QByteArray &stream)
{
    QList<BiffRecord> records;
    qsizetype at = 0;
    while (at < stream.size()) {
        if (stream.size() - at < 4)
            return std::nullopt;
        const quint16 type = qFromLittleEndian<quint16>(stream.constData() + at);
        const quint16 length = qFromLittleEndian<quint16>(stream.constData() + at + 2);
        // Checked before the body is taken, because mid would quietly return a shorter one. An
        // empty stream, which an unreadable file also yields, gives an empty list rather than
        // nothing.
        if (stream.size() - at - 4 < length)
            return std::nullopt;
        records.append({type, stream.mid(at + 4, length)});
        at += 4 + length;
    }
    return records;
}

inline QByteArray readWholeFile(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline std::optional<QList<BiffRecord>> readBiffRecords(const QString &fileName)
{
    return parseBiffRecords(readWholeFile(fileName));
}

} // namespace tvx::test
