#pragma once

#include "platform/db/Result.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tvx::bills {

// The two text files of barcode entry, one line per record, CR LF line ends, written in the
// legacy code page (GBK) and read in it or in UTF-8:
// - the barcode text file: "barcode,quantity" (the totals of a scan, what bills import);
// - the scan data file: "barcode,goods code,goods name,colour,size,quantity", one line per scan.
// Numbers are written and read with "." as decimal point.

struct BarcodeQty {
    QString barCode;
    double quantity = 0;
};

struct ScanRow {
    QString BarCode;
    QString GoodsCode;
    QString GoodsName;
    QString ColorName;
    QString SizeName;
    double Quanity = 0;
};

// What a file gave: its good records in file order, and a message for each line that could not
// be read ("Line 3: ..."), the rest of the file still read.
template <typename T>
struct FileRecords {
    QList<T> records;
    QStringList badLines;
};

// A barcode text file; an empty line, or one with nothing after its first ",", is skipped. A
// file that is not text in either code page is refused with a message naming it.
Result<FileRecords<BarcodeQty>> ReadBarcodeTextFile(const QString &fileName);
Status WriteBarcodeTextFile(const QString &fileName, const QList<BarcodeQty> &records,
                            const QString &codePage = QStringLiteral("GBK"));

// A scan data file; a line needs six fields, its values no longer than the scan list holds.
Result<FileRecords<ScanRow>> ReadScanDataFile(const QString &fileName);
Status WriteScanDataFile(const QString &fileName, const QList<ScanRow> &records,
                         const QString &codePage = QStringLiteral("GBK"));

// The quantity text of a file, a scan or a box: a decimal number with "." and an optional sign.
Result<double> ParseQuantityText(const QString &text);

} // namespace tvx::bills
