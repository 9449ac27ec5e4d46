#pragma once

#include "platform/db/DataSet.h"
#include "platform/db/Result.h"

#include <QString>

namespace tvx::db {
class Connection;
}

namespace tvx::masterdata {

// What the barcodes of a goods are built from, as its record holds it.
struct GoodsBarcodeSource {
    QString GoodsNo;
    QString GoodsCode;
    QString BarCode;      // the goods' own barcode; its code stands in when empty
    QString CGroupNo;
    QString SGroupNo;
    int CSOptions = 0;    // 0 none, 1 colour, 2 size, 3 colour and size
    int BarcodeType = 1;  // 1 puts the colour code before the size code, others after
};

// Reads the source from the current row of a goods record (JBGoods columns).
GoodsBarcodeSource GoodsBarcodeSourceOf(const db::DataSet &goods);

// The barcode of one colour and size: the goods barcode followed by the codes that its
// colour/size option names, joined without separator.
QString GeneratedBarcode(const QString &goodsBarcode, const QString &colorCode, const QString &sizeCode,
                         int csOptions, int barcodeType);

// The refusal of a barcode that another row of the book carries already.
QString DuplicateBarcodeText(const QString &barcode);

// Rebuilds the generated barcodes of a goods: one per colour of its colour group and size of
// its size group, replacing its earlier generated rows; the operator's own rows (BarNo set)
// stay. Runs inside the caller's transaction (the goods save). A barcode that repeats within
// the goods (an option that leaves the colour or size out) is written once, for the first
// colour and size; one that another row of the book already carries fails the whole call.
Status GenerateGoodsBarcodes(db::Connection &connection, const GoodsBarcodeSource &goods);

} // namespace tvx::masterdata
