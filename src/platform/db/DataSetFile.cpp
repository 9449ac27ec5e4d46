/*
 * Turns a data set into a byte stream and back, so that changes not yet applied to a database can
 * outlive the object. saveToFile() writes header, fields and rows, passing each cell to
 * writeValue(); loadFromFile() takes the same sequence apart through readValues(), so the two
 * sides must change together. Loading checks each part before building on it and returns either a
 * complete data set or a failure. Filter, sort keys, hooks and cursor position are not stored.
 */
#include "platform/db/DataSet.h"

#include <QByteArray>
#include <QDataStream>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QSaveFile>
#include <QTime>

#include <algorithm>

// File layout (QDataStream, Qt 6.4 encoding, big-endian):
//   quint32 magic, quint16 format version
//   qint32 field count; per field: name, qint32 type, display label, display format, read-only
//   qint64 row count; per row: quint8 status, quint8 has-original, the values, then the
//   original values when flagged
//   value: quint32 type id (0 = null), then the value in that type's encoding
// Counts are checked against the bytes left before anything is allocated, so a damaged or
// foreign file is refused instead of exhausting memory.

namespace tvx::db {

namespace {

constexpr quint32 fileMagic = 0x54565844; // "TVXD"
// Raise this with any layout change: loadFromFile() refuses only numbers above its own.
constexpr quint16 fileVersion = 1;
constexpr qint32 maxFields = 32767;
// A null cell is the smallest: its quint32 type id and nothing after it.
constexpr qint64 minValueBytes = 4;

// Related types share one stored id, so a Short comes back as an Int and a Float as a Double. A
// null loses its own type here; readValue() gives it the field's.
void writeValue(QDataStream &out, const QVariant &v)
{
    if (v.isNull()) {
        out << quint32(QMetaType::UnknownType);
        return;
    }
    switch (v.metaType().id()) {
    case QMetaType::Bool:
        out << quint32(QMetaType::Bool) << v.toBool();
        break;
    case QMetaType::Char: case QMetaType::SChar: case QMetaType::Short: case QMetaType::Int:
        out << quint32(QMetaType::Int) << qint32(v.toInt());
        break;
    case QMetaType::UChar: case QMetaType::UShort: case QMetaType::UInt:
        out << quint32(QMetaType::UInt) << quint32(v.toUInt());
        break;
    // long has 32 or 64 bits depending on the platform; storing 64 keeps the file the same on
    // both.
    case QMetaType::Long: case QMetaType::LongLong:
        out << quint32(QMetaType::LongLong) << qint64(v.toLongLong());
        break;
    case QMetaType::ULong: case QMetaType::ULongLong:
        out << quint32(QMetaType::ULongLong) << quint64(v.toULongLong());
        break;
    case QMetaType::Float: case QMetaType::Double:
        out << quint32(QMetaType::Double) << v.toDouble();
        break;
    case QMetaType::QByteArray:
        out << quint32(QMetaType::QByteArray) << v.toByteArray();
        break;
    case QMetaType::QDate:
        out << quint32(QMetaType::QDate) << v.toDate();
        break;
    case QMetaType::QTime:
        out << quint32(QMetaType::QTime) << v.toTime();
        break;
    case QMetaType::QDateTime:
        out << quint32(QMetaType::QDateTime) << v.toDateTime();
        break;
    // Any other type is kept as its text and loads as a QString.
    default:
        out << quint32(QMetaType::QString) << v.toString();
        break;
    }
}

// T must be the type writeValue() streamed under the same id, or every later read starts at the
// wrong byte. A failed read still returns a value, so the caller has to check the stream status.
template <typename T>
QVariant readAs(QDataStream &in)
{
    T value{};
    in >> value;
    return QVariant::fromValue(value);
}

// False for a type id this format never writes.
bool readValue(QDataStream &in, const FieldInfo &field, QVariant &v)
{
    quint32 type = 0;
    in >> type;
    switch (type) {
    case QMetaType::UnknownType: v = QVariant(QMetaType(field.type)); return true;
    case QMetaType::Bool: v = readAs<bool>(in); return true;
    case QMetaType::Int: v = readAs<qint32>(in); return true;
    case QMetaType::UInt: v = readAs<quint32>(in); return true;
    case QMetaType::LongLong: v = readAs<qint64>(in); return true;
    case QMetaType::ULongLong: v = readAs<quint64>(in); return true;
    case QMetaType::Double: v = readAs<double>(in); return true;
    case QMetaType::QString: v = readAs<QString>(in); return true;
    case QMetaType::QByteArray: v = readAs<QByteArray>(in); return true;
    case QMetaType::QDate: v = readAs<QDate>(in); return true;
    case QMetaType::QTime: v = readAs<QTime>(in); return true;
    case QMetaType::QDateTime: v = readAs<QDateTime>(in); return true;
    default: return false;
    }
}

// The status test after each cell is needed because a type id cut off by the end of the file reads
// as 0, which readValue() accepts as a null.
bool readValues(QDataStream &in, const QList<FieldInfo> &fields, QList<QVariant> &values)
{
    values.resize(fields.size());
    for (int i = 0; i < fields.size(); ++i)
        if (!readValue(in, fields[i], values[i]) || in.status() != QDataStream::Ok)
            return false;
    return true;
}

// Relies on Deleted being the last enumerator. The numbers are stored, so reordering RowStatus
// would change the meaning of existing files.
bool isStatus(quint8 s) { return s <= quint8(RowStatus::Deleted); }

// Only built-in types pass, as ids from QMetaType::User up are assigned at run time. 0 gets
// through the range test but is not a valid type.
bool isFieldType(qint32 type)
{
    return type >= 0 && type < QMetaType::User && QMetaType(type).isValid();
}

} // namespace

// QSaveFile replaces the target only in commit(), so a failure on the way leaves an earlier file
// of that name as it was.
Status DataSet::saveToFile(const QString &fileName) const
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return Status::failure(QStringLiteral("Cannot write %1: %2").arg(fileName, file.errorString()));
    QDataStream out(&file);
    out.setVersion(QDataStream::Qt_6_4);
    out << fileMagic << fileVersion;
    out << qint32(m_fields.size());
    for (const FieldInfo &f : m_fields)
        out << f.name << qint32(f.type) << f.displayLabel << f.displayFormat << f.readOnly;

    // Raw index of the row being edited, or -1, which matches no row in the loop below.
    const int editing = m_state == DataSetState::Browse ? -1 : m_view[size_t(m_current)];
    // A row in Insert state did not exist before the edit, so it is left out and the count lowered
    // to match: 5 rows with one being inserted are stored as 4.
    const bool skipEdited = m_state == DataSetState::Insert;
    out << qint64(m_rows.size() - (skipEdited ? 1 : 0));
    for (size_t raw = 0; raw < m_rows.size(); ++raw) {
        if (int(raw) == editing && skipEdited)
            continue;
        const Row &r = m_rows[raw];
        out << quint8(r.status) << quint8(!r.original.isEmpty());
        for (const QVariant &v : int(raw) == editing ? valuesBeforeEdit(r) : r.values)
            writeValue(out, v);
        for (const QVariant &v : r.original)
            writeValue(out, v);
    }
    if (out.status() != QDataStream::Ok || !file.commit())
        return Status::failure(QStringLiteral("Cannot write %1: %2").arg(fileName, file.errorString()));
    return {};
}

Result<DataSet> DataSet::loadFromFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return Result<DataSet>::failure(QStringLiteral("Cannot open %1: %2").arg(fileName, file.errorString()));
    const auto damaged = [&fileName] {
        return Result<DataSet>::failure(QStringLiteral("The data file %1 is damaged or incomplete.").arg(fileName));
    };
    QDataStream in(&file);
    in.setVersion(QDataStream::Qt_6_4);
    quint32 magic = 0;
    quint16 version = 0;
    in >> magic >> version;
    if (in.status() != QDataStream::Ok || magic != fileMagic)
        return Result<DataSet>::failure(QStringLiteral("%1 is not a data file of this program.").arg(fileName));
    if (version > fileVersion)
        return Result<DataSet>::failure(
            QStringLiteral("The data file %1 was written by a newer version of the program.").arg(fileName));

    qint32 fieldCount = -1;
    in >> fieldCount;
    if (in.status() != QDataStream::Ok || fieldCount < 0 || fieldCount > maxFields)
        return damaged();
    QList<FieldInfo> fields;
    for (qint32 i = 0; i < fieldCount; ++i) {
        FieldInfo f;
        qint32 type = 0;
        in >> f.name >> type >> f.displayLabel >> f.displayFormat >> f.readOnly;
        if (in.status() != QDataStream::Ok || !isFieldType(type))
            return damaged();
        f.type = static_cast<QMetaType::Type>(type);
        fields << f;
    }

    qint64 rowCount = -1;
    in >> rowCount;
    // Never below 2, so the division holds even without fields. With 3 fields a row takes at least
    // 14 bytes, so 140 remaining bytes allow a count of 10 at most.
    const qint64 minRowBytes = 2 + minValueBytes * fieldCount;
    if (in.status() != QDataStream::Ok || rowCount < 0 || rowCount > (file.size() - file.pos()) / minRowBytes)
        return damaged();
    DataSet ds(fields);
    ds.m_rows.reserve(size_t(rowCount));
    for (qint64 i = 0; i < rowCount; ++i) {
        quint8 status = 0, hasOriginal = 0;
        in >> status >> hasOriginal;
        if (in.status() != QDataStream::Ok || !isStatus(status) || hasOriginal > 1)
            return damaged();
        Row r;
        r.status = RowStatus(status);
        // Only changed loaded rows carry the values they were read with.
        const bool mayHaveOriginal = r.status == RowStatus::Modified || r.status == RowStatus::Deleted;
        // A Modified row without originals is refused because originalValues() would fall back to
        // the current values and applyUpdates() would see no changed column. A Deleted row may
        // lack them: it was never changed before. Without fields the original list is empty, so
        // the flag is 0 even for Modified.
        if ((hasOriginal && !mayHaveOriginal) || (r.status == RowStatus::Modified && !hasOriginal && fieldCount > 0))
            return damaged();
        if (!readValues(in, fields, r.values) || (hasOriginal && !readValues(in, fields, r.original)))
            return damaged();
        // Pushed directly, since appendLoadedRow() would mark the row Unchanged.
        ds.m_rows.push_back(std::move(r));
    }
    // Bytes left over mean that the counts and the content disagree.
    if (!in.atEnd())
        return damaged();
    // The loop filled only m_rows; the visible rows have to be derived from them before the set is
    // used.
    ds.rebuildView();
    return ds;
}

} // namespace tvx::db
