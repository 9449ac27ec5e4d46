/*
 * Creates the barcode rows of a goods, one for each distinct code that its colours and sizes
 * produce. The goods row is first reduced to the few fields needed; the generator then reads the
 * members of both groups, removes the goods' earlier rows and inserts the new ones in one
 * transaction. A generator keeps the group members and its prepared statements between calls,
 * which pays off when many goods are handled in turn.
 */
#include "backoffice/masterdata/rules/GoodsBarcodes.h"

#include "platform/db/Connection.h"

#include <QSet>

namespace tvx::masterdata {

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
    // A missing type counts as 1, which puts the colour before the size.
    source.BarcodeType = type.isNull() ? 1 : type.toInt();
    return source;
}

QString GeneratedBarcode(const QString &goodsBarcode, const QString &colorCode, const QString &sizeCode,
                         int csOptions, int barcodeType)
{
    // With goods barcode A100, colour RD and size XL, option 3 gives A100RDXL for type 1 and
    // A100XLRD for any other type. Option 2 gives A100XL, option 1 A100RD, and other values A100
    // alone.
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
    // The generator lives for this one call, so the groups are read afresh each time.
    return GoodsBarcodeGenerator(connection).generate(goods);
}

GoodsBarcodeGenerator::GoodsBarcodeGenerator(db::Connection &connection) : m_connection(connection) {}

GoodsBarcodeGenerator::~GoodsBarcodeGenerator() = default;

Result<QList<GoodsBarcodeGenerator::CodedRow>> GoodsBarcodeGenerator::members(QHash<QString, QList<CodedRow>> &cache,
                                                                            const QString &sql, const QString &groupNo)
{
    // A group is read once per generator, so later changes to its members are not seen by the same
    // object. Failed reads are not cached, but an empty group is.
    if (auto known = cache.constFind(groupNo); known != cache.constEnd())
        return *known;
    auto rows = m_connection.query(sql, {{QStringLiteral("GroupNo"), groupNo}});
    if (!rows)
        return Result<QList<CodedRow>>::failure(rows.error());
    QList<CodedRow> read;
    read.reserve(rows->rowCount());
    for (int row = 0; row < rows->rowCount(); ++row)
        read.append({rows->valueAt(row, 0).toString(), rows->valueAt(row, 1).toString()});
    cache.insert(groupNo, read);
    return read;
}

Status GoodsBarcodeGenerator::prepareStatements()
{
    // Both statements are stored together at the end, after each was prepared, so a set m_insert
    // means that m_delete is set too.
    if (m_insert)
        return {};
    // Rows with a BarNo are kept; only those without one are replaced.
    auto removal = m_connection.prepare(QStringLiteral("DELETE FROM JBClothBarcode WHERE GoodsNo = :GoodsNo AND BarNo IS NULL"));
    if (!removal)
        return Status::failure(removal.error());
    // The barcode is the key: a row that another goods (or an operator) holds is not
    // overwritten, the insert reports it by changing nothing.
    auto insert = m_connection.prepare(QStringLiteral(
        "INSERT INTO JBClothBarcode (GoodsNo, BarCode, ColorNo, SizeNo) VALUES (:GoodsNo, :BarCode, :ColorNo, :SizeNo) "
        "ON CONFLICT DO NOTHING"));
    if (!insert)
        return Status::failure(insert.error());
    m_delete.emplace(std::move(*removal));
    m_insert.emplace(std::move(*insert));
    return {};
}

Status GoodsBarcodeGenerator::generate(const GoodsBarcodeSource &goods)
{
    auto colors = members(m_colors,
                          QStringLiteral("SELECT c.ColorNo, c.ColorCode FROM JBCGroupDetail d "
                                         "JOIN JBColor c ON c.ColorNo = d.ColorNo "
                                         "WHERE d.CGroupNo = :GroupNo ORDER BY c.ColorCode, c.ColorNo"),
                          goods.CGroupNo);
    if (!colors)
        return Status::failure(colors.error());
    auto sizes = members(m_sizes,
                         QStringLiteral("SELECT s.SizeNo, s.SizeCode FROM JBSGroupDetail d "
                                        "JOIN JBSize s ON s.SizeNo = d.SizeNo "
                                        "WHERE d.SGroupNo = :GroupNo ORDER BY s.SizeCode, s.SizeNo"),
                         goods.SGroupNo);
    if (!sizes)
        return Status::failure(sizes.error());

    // Removal and inserts share the transaction, so a duplicate found halfway does not commit a
    // partial set of barcodes.
    db::Transaction tx(m_connection);
    if (!tx.started())
        return tx.beginStatus();
    if (auto prepared = prepareStatements(); !prepared)
        return prepared;
    // The old rows go first, as they would otherwise conflict with the same barcodes being
    // inserted again.
    if (auto removed = m_delete->execute(QList<QVariant>{goods.GoodsNo}); !removed)
        return Status::failure(removed.error());
    const QString base = goods.BarCode.trimmed().isEmpty() ? goods.GoodsCode : goods.BarCode;
    QSet<QString> written;
    for (const CodedRow &color : *colors) {
        for (const CodedRow &size : *sizes) {
            // Different pairs can give the same code. With option 1, two colours and three sizes
            // make six pairs but only two barcodes; each is stored with the first size in code
            // order. Codes that differ only in case count as the same.
            const QString barcode = GeneratedBarcode(base, color.code, size.code, goods.CSOptions, goods.BarcodeType);
            const QString key = barcode.toUpper();
            if (written.contains(key))
                continue;
            written.insert(key);
            // Values are bound by position, in the order of the placeholders: goods, barcode,
            // colour, size.
            auto inserted = m_insert->execute(QList<QVariant>{goods.GoodsNo, barcode, color.no, size.no});
            if (!inserted)
                return Status::failure(inserted.error());
            // No row changed means that the barcode is already taken, and the whole generation
            // stops without a commit.
            if (*inserted == 0)
                return Status::failure(DuplicateBarcodeText(barcode));
        }
    }
    // If either group has no members, nothing is inserted, yet the removal above is still
    // committed.
    return tx.commit();
}

} // namespace tvx::masterdata
