#pragma once

#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/Result.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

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

// GenerateGoodsBarcodes for many goods in a row: the statements are prepared once and each
// colour and size group is read once, so the groups must not change while it is in use.
class GoodsBarcodeGenerator {
public:
    explicit GoodsBarcodeGenerator(db::Connection &connection);
    ~GoodsBarcodeGenerator();
    GoodsBarcodeGenerator(const GoodsBarcodeGenerator &) = delete;
    GoodsBarcodeGenerator &operator=(const GoodsBarcodeGenerator &) = delete;

    Status generate(const GoodsBarcodeSource &goods);

private:
    struct CodedRow {
        QString no;
        QString code;
    };
    Result<QList<CodedRow>> members(QHash<QString, QList<CodedRow>> &cache, const QString &sql, const QString &groupNo);
    Status prepareStatements();

    db::Connection &m_connection;
    std::optional<db::PreparedStatement> m_delete;
    std::optional<db::PreparedStatement> m_insert;
    QHash<QString, QList<CodedRow>> m_colors;
    QHash<QString, QList<CodedRow>> m_sizes;
};

} // namespace tvx::masterdata
