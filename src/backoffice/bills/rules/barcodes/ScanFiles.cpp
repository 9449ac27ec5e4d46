/*
 * Reads and writes the two comma-separated text files of barcode entry. Both readers get their
 * lines from readLines, which refuses a file as a whole, and then judge each line by itself, so
 * that a bad line leaves a numbered message and reading goes on. Both writers build their lines
 * first and pass them to writeLines, which encodes them and replaces the target in one step.
 * Values are matched to fields by position alone, so a change of order in a writer needs the same
 * change in its reader.
 */
#include "backoffice/bills/rules/barcodes/ScanFiles.h"

#include "platform/excel/CodePageEncoder.h"
#include "shared/routines/LegacyText.h"

#include <QFile>
#include <QSaveFile>

#include <limits>

namespace tvx::bills {

namespace {

// Column widths of the scan list.
constexpr int BarCodeWidth = 200;
constexpr int GoodsCodeWidth = 50;
constexpr int GoodsNameWidth = 100;
constexpr int ColorSizeWidth = 20;

QString lineError(int number, const QString &text) { return QStringLiteral("Line %1: %2").arg(number).arg(text); }

// A text of another code page (UTF-16, for one) decodes to control characters, not to text.
bool isPlainText(const QString &text)
{
    // "AB" in UTF-16 is the bytes 41 00 42 00, and the zero bytes show up here as characters below
    // 0x20. Tab, CR and LF are the only control characters let through. U+FFFD is what decoders
    // put in place of bytes they can not read.
    for (const QChar c : text) {
        if (c.unicode() < 0x20 && c != QLatin1Char('\r') && c != QLatin1Char('\n') && c != QLatin1Char('\t'))
            return false;
        if (c == QChar(0xFEFF) || c == QChar::ReplacementCharacter)
            return false;
    }
    return true;
}

Result<QStringList> readLines(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return Result<QStringList>::failure(
            QStringLiteral("The file %1 can not be read: %2").arg(fileName, file.errorString()));
    const auto text = frame::DecodeUtf8OrGbk(file.readAll());
    if (!text || !isPlainText(*text))
        return Result<QStringList>::failure(
            QStringLiteral("The file %1 is not a text file in the GBK or UTF-8 code page.").arg(fileName));
    QStringList lines = text->split(QLatin1Char('\n'));
    // The file is opened without text translation, so the CR of each CR LF is still there after
    // the split and is cut here.
    for (QString &line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    // A final line end leaves one empty piece behind: "a\r\nb\r\n" splits into three. Only that
    // last piece is removed; empty lines further up stay, because the readers count them for their
    // line numbers.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

Status writeLines(const QString &fileName, const QStringList &lines, const QString &codePage)
{
    // The code page is checked before the file is opened, so an unknown one leaves an existing
    // file untouched.
    excel::CodePageEncoder encoder(codePage);
    if (!encoder.isValid())
        return Status::failure(QStringLiteral("The code page %1 is not known.").arg(codePage));
    // QSaveFile writes to a temporary file and puts it in place of the target on commit. A failed
    // write makes commit fail too, which is why the single writes are not checked.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return Status::failure(QStringLiteral("The file %1 can not be written: %2").arg(fileName, file.errorString()));
    for (const QString &line : lines)
        file.write(encoder.encode(line, std::numeric_limits<int>::max()) + "\r\n");
    if (!file.commit())
        return Status::failure(QStringLiteral("The file %1 can not be written: %2").arg(fileName, file.errorString()));
    return {};
}

// Fifteen digits hide binary rounding: 0.1 + 0.2 is written as "0.3". The number is formatted in
// the C locale, so it never contains a comma that would split the field.
QString numberText(double value) { return QString::number(value, 'g', 15); }

} // namespace

Result<double> ParseQuantityText(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !qIsFinite(value))
        return Result<double>::failure(QStringLiteral("\"%1\" is not a quantity.").arg(text.trimmed()));
    return value;
}

Result<FileRecords<BarcodeQty>> ReadBarcodeTextFile(const QString &fileName)
{
    const auto lines = readLines(fileName);
    if (!lines)
        return Result<FileRecords<BarcodeQty>>::failure(lines.error());
    FileRecords<BarcodeQty> read;
    for (int i = 0; i < lines->size(); ++i) {
        const QString &line = lines->at(i);
        if (line.trimmed().isEmpty())
            continue;
        // Only the first comma separates. "A1,2,3" leaves "2,3" as the quantity, which is refused
        // and not cut down to 2.
        const int comma = line.indexOf(QLatin1Char(','));
        if (comma < 0) {
            read.badLines << lineError(i + 1, QStringLiteral("no \",\" between barcode and quantity."));
            continue;
        }
        const QString qtyText = line.mid(comma + 1);
        // Tested before parsing, because ParseQuantityText refuses empty text and the line would
        // then be reported as bad.
        if (qtyText.trimmed().isEmpty())
            continue;
        const auto qty = ParseQuantityText(qtyText);
        if (!qty) {
            read.badLines << lineError(i + 1, qty.error());
            continue;
        }
        read.records.append({line.left(comma).trimmed(), *qty});
    }
    return read;
}

Status WriteBarcodeTextFile(const QString &fileName, const QList<BarcodeQty> &records, const QString &codePage)
{
    QStringList lines;
    for (const BarcodeQty &r : records)
        lines << r.barCode + QLatin1Char(',') + numberText(r.quantity);
    return writeLines(fileName, lines, codePage);
}

Result<FileRecords<ScanRow>> ReadScanDataFile(const QString &fileName)
{
    const auto lines = readLines(fileName);
    if (!lines)
        return Result<FileRecords<ScanRow>>::failure(lines.error());
    FileRecords<ScanRow> read;
    for (int i = 0; i < lines->size(); ++i) {
        const QString &line = lines->at(i);
        if (line.trimmed().isEmpty())
            continue;
        // The quantity is the rest of the line after the fifth ",".
        const QStringList fields = line.split(QLatin1Char(','));
        if (fields.size() < 6) {
            read.badLines << lineError(i + 1, QStringLiteral("six fields separated by \",\" are needed."));
            continue;
        }
        // Everything from the sixth field on is joined again, so a line ending in ",1,2" is
        // refused for the quantity "1,2" and not read as 1.
        const auto qty = ParseQuantityText(fields.mid(5).join(QLatin1Char(',')));
        if (!qty) {
            read.badLines << lineError(i + 1, qty.error());
            continue;
        }
        // The text fields are taken as they stand, blanks included; the barcode text file's reader
        // trims its barcode.
        const ScanRow row{fields[0], fields[1], fields[2], fields[3], fields[4], *qty};
        // The widths are inclusive and count UTF-16 units: a barcode of 200 passes, one of 201 is
        // reported.
        if (row.BarCode.size() > BarCodeWidth || row.GoodsCode.size() > GoodsCodeWidth
            || row.GoodsName.size() > GoodsNameWidth || row.ColorName.size() > ColorSizeWidth
            || row.SizeName.size() > ColorSizeWidth) {
            read.badLines << lineError(i + 1, QStringLiteral("a value is longer than the scan list holds."));
            continue;
        }
        read.records.append(row);
    }
    return read;
}

Status WriteScanDataFile(const QString &fileName, const QList<ScanRow> &records, const QString &codePage)
{
    QStringList lines;
    for (const ScanRow &r : records)
        lines << QStringList{r.BarCode, r.GoodsCode, r.GoodsName, r.ColorName, r.SizeName, numberText(r.Quanity)}.join(
            QLatin1Char(','));
    return writeLines(fileName, lines, codePage);
}

} // namespace tvx::bills
