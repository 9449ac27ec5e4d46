#include "backoffice/masterdata/rules/GoodsBarcodes.h"

#include "platform/db/Connection.h"

#include <QSet>

namespace tvx::masterdata {

namespace {

struct CodedRow {
    QString no;
    QString code;
};

Result<QList<CodedRow>> groupMembers(db::Connection &connection, const QString &sql, const QString &groupNo)
{
    auto rows = connection.query(sql, {{QStringLiteral("GroupNo"), groupNo}});
    if (!rows)
        return Result<QList<CodedRow>>::failure(rows.error());
    QList<CodedRow> members;
    members.reserve(rows->rowCount());
    for (int row = 0; row < rows->rowCount(); ++row)
        members.append({rows->valueAt(row, 0).toString(), rows->valueAt(row, 1).toString()});
    return members;
}

} // namespace

GoodsBarcodeSource GoodsBarcodeSourceOf(const db::DataSet &goods)
{
    GoodsBarcodeSource source;
    source.GoodsNo = goods.text(QStringLiteral("GoodsNo"));
    source.GoodsCode = goods.text(QStringLiteral("GoodsCode"));
    source.BarCode = goods.text(QStringLiteral("BarCode"));
    source.CGroupNo = goods.text(QStringLiteral("CGroupNo"));
    source.SGroupNo = goods.text(QStringLiteral("SGroupNo"));
    source.CSOptions = goods.value(QStringLiteral("CSOptions")).toInt();
    const QVariant type = goods.value(QStringLiteral("BarcodeType"));
    source.BarcodeType = type.isNull() ? 1 : type.toInt();
    return source;
}

QString GeneratedBarcode(const QString &goodsBarcode, const QString &colorCode, const QString &sizeCode,
                         int csOptions, int barcodeType)
{
    switch (csOptions) {
    case 3:
        return barcodeType == 1 ? goodsBarcode + colorCode + sizeCode : goodsBarcode + sizeCode + colorCode;
    case 2:
        return goodsBarcode + sizeCode;
    case 1:
        return goodsBarcode + colorCode;
    default:
        return goodsBarcode;
    }
}

QString DuplicateBarcodeText(const QString &barcode)
{
    return QStringLiteral("The barcode %1 exists already!").arg(barcode);
}

Status GenerateGoodsBarcodes(db::Connection &connection, const GoodsBarcodeSource &goods)
{
    auto colors = groupMembers(connection,
                               QStringLiteral("SELECT c.ColorNo, c.ColorCode FROM JBCGroupDetail d "
                                              "JOIN JBColor c ON c.ColorNo = d.ColorNo "
                                              "WHERE d.CGroupNo = :GroupNo ORDER BY c.ColorCode, c.ColorNo"),
                               goods.CGroupNo);
    if (!colors)
        return Status::failure(colors.error());
    auto sizes = groupMembers(connection,
                              QStringLiteral("SELECT s.SizeNo, s.SizeCode FROM JBSGroupDetail d "
                                             "JOIN JBSize s ON s.SizeNo = d.SizeNo "
                                             "WHERE d.SGroupNo = :GroupNo ORDER BY s.SizeCode, s.SizeNo"),
                              goods.SGroupNo);
    if (!sizes)
        return Status::failure(sizes.error());

    db::Transaction tx(connection);
    if (!tx.started())
        return tx.beginStatus();
    if (auto removed = connection.execute(QStringLiteral("DELETE FROM JBClothBarcode WHERE GoodsNo = :GoodsNo AND BarNo IS NULL"),
                                          {{QStringLiteral("GoodsNo"), goods.GoodsNo}});
        !removed)
        return Status::failure(removed.error());
    // The barcode is the key: a row that another goods (or an operator) holds is not
    // overwritten, the insert reports it by changing nothing.
    auto insert = connection.prepare(QStringLiteral(
        "INSERT INTO JBClothBarcode (GoodsNo, BarCode, ColorNo, SizeNo) VALUES (:GoodsNo, :BarCode, :ColorNo, :SizeNo) "
        "ON CONFLICT DO NOTHING"));
    if (!insert)
        return Status::failure(insert.error());
    const QString base = goods.BarCode.trimmed().isEmpty() ? goods.GoodsCode : goods.BarCode;
    QSet<QString> written;
    for (const CodedRow &color : *colors) {
        for (const CodedRow &size : *sizes) {
            const QString barcode = GeneratedBarcode(base, color.code, size.code, goods.CSOptions, goods.BarcodeType);
            const QString key = barcode.toUpper();
            if (written.contains(key))
                continue;
            written.insert(key);
            auto inserted = insert->execute(QList<QVariant>{goods.GoodsNo, barcode, color.no, size.no});
            if (!inserted)
                return Status::failure(inserted.error());
            if (*inserted == 0)
                return Status::failure(DuplicateBarcodeText(barcode));
        }
    }
    return tx.commit();
}

} // namespace tvx::masterdata
