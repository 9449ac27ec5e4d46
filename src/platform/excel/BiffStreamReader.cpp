#include "platform/excel/BiffStreamReader.h"

#include "platform/excel/ReaderMessages.h"

#include <QFile>
#include "platform/excel/BiffRecordTypes.h"
#include "platform/excel/WindowsCodePages.h"

#include <QFileInfo>
#include <QStringDecoder>
#include <QtEndian>

#include <algorithm>
#include <bit>
#include <cmath>

namespace tvx::excel {

namespace {

using namespace biff;
// Cell records whose values this reader does not decode.
constexpr quint16 UntakenCells[] = {0x0006, 0x0406, 0x00BD, 0x00D6, 0x00FD, 0x0205};
// Well above any sheet of 65536 rows that the writer can make.
constexpr qint64 MaxStreamBytes = 256LL << 20;

quint16 word(const char *at) { return qFromLittleEndian<quint16>(at); }

// An RK value: a 30-bit integer or the high 30 bits of a double, optionally divided by 100.
double rkValue(quint32 rk)
{
    const double v = (rk & 2) ? double(qint32(rk) >> 2) : std::bit_cast<double>(quint64(rk & 0xFFFFFFFCu) << 32);
    return (rk & 1) ? v / 100 : v;
}

// Puts the value of a LABEL, RK or NUMBER record into the sheet; the problem when the
// record is too short for its value or its text is not in the stream's code page.
QString readCell(Sheet &sheet, quint16 type, QByteArrayView body, QStringDecoder &decoder)
{
    const qsizetype valueSize = type == LabelRecord ? 2 : type == RkRecord ? 4 : 8;
    if (body.size() < 6 + valueSize)
        return QStringLiteral("a cell record is too short");
    const int row = word(body.data());
    const int column = word(body.data() + 2);
    const char *value = body.data() + 6;
    if (type == RkRecord) {
        sheet.setCell(row, column, rkValue(qFromLittleEndian<quint32>(value)));
    } else if (type == NumberRecord) {
        sheet.setCell(row, column, std::bit_cast<double>(qFromLittleEndian<quint64>(value)));
    } else {
        if (body.size() - 8 < word(value))
            return QStringLiteral("a text cell is too short");
        const QString text = decoder.decode(QByteArrayView(value + 2, word(value)));
        if (decoder.hasError())
            return QStringLiteral("a text cell is not in the %1 code page").arg(QString::fromLatin1(decoder.name()));
        sheet.setCell(row, column, text);
    }
    return {};
}

} // namespace

Result<QList<Sheet>> BiffStreamReader::read(const QString &fileName) const
{
    using Sheets = Result<QList<Sheet>>;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return Sheets::failure(cannotReadMessage(fileName, file.errorString()));
    if (file.size() > MaxStreamBytes)
        return Sheets::failure(tooLargeMessage(fileName, MaxStreamBytes));
    const QByteArray stream = file.readAll();
    const auto damaged = [&fileName](const QString &detail) { return Sheets::failure(damagedMessage(fileName, detail)); };

    Sheet sheet(QFileInfo(fileName).completeBaseName());
    // Streams without a CODEPAGE record are those of older exports, written in GBK.
    QStringDecoder decoder("GBK", QStringDecoder::Flag::Stateless);
    qsizetype at = 0;
    bool first = true;
    while (true) {
        if (stream.size() - at < 4)
            return damaged(QStringLiteral("the worksheet stream ends before its EOF record"));
        const quint16 type = word(stream.constData() + at);
        const quint16 length = word(stream.constData() + at + 2);
        if (stream.size() - at - 4 < length)
            return damaged(QStringLiteral("the worksheet stream ends inside a record"));
        const char *body = stream.constData() + at + 4;
        at += 4 + length;

        if (first) {
            const bool worksheetBof = type == BofRecord && length >= 4
                && (word(body) == 0 || word(body) == 0x0500) && word(body + 2) == WorksheetSubstream;
            if (!worksheetBof)
                return damaged(QStringLiteral("the stream is not a BIFF5 worksheet"));
            first = false;
            continue;
        }
        if (type == EofRecord)
            break;
        if (type == BofRecord)
            return damaged(QStringLiteral("the worksheet stream holds nested substreams"));
        if (std::find(std::begin(UntakenCells), std::end(UntakenCells), type) != std::end(UntakenCells))
            return damaged(QStringLiteral("the worksheet holds formula or shared-string cells"));
        if (type == CodePageRecord) {
            const std::optional<QString> name = length >= 2 ? codePageNameOf(word(body)) : std::nullopt;
            if (!name)
                return damaged(QStringLiteral("the worksheet names a code page this program does not know"));
            decoder = QStringDecoder(name->toLatin1().constData(), QStringDecoder::Flag::Stateless);
            if (!decoder.isValid())
                return damaged(QStringLiteral("the worksheet names a code page this program does not know"));
            continue;
        }
        if (type != LabelRecord && type != RkRecord && type != NumberRecord)
            continue; // formats, dimensions, blanks: nothing to read

        if (const QString problem = readCell(sheet, type, QByteArrayView(body, length), decoder); !problem.isEmpty())
            return damaged(problem);
    }
    return QList<Sheet>{sheet};
}

} // namespace tvx::excel
