/*
 * Moves pictures of goods between files and the database. PictureFileAsJpeg() turns a file into
 * bytes that StorePhoto() can write and LoadPhoto() reads back. StorePhoto() does not look at the
 * format itself, so its caller must hand it JPEG data.
 */
#include "backoffice/masterdata/rules/GoodsPhotos.h"

#include "platform/db/Connection.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>

namespace tvx::masterdata {

Status AddMissingPhotoRows(db::Connection &connection)
{
    // NOT EXISTS keeps a second run from adding the same pair again, and the join to JBColor
    // leaves out group members whose colour has no row there.
    return Status::of(connection.execute(QStringLiteral(
        "INSERT INTO JBGoodsPhoto (GoodsNo, ColorNo) "
        "SELECT g.GoodsNo, d.ColorNo FROM JBGoods g "
        "JOIN JBCGroupDetail d ON d.CGroupNo = g.CGroupNo JOIN JBColor c ON c.ColorNo = d.ColorNo "
        "WHERE NOT EXISTS (SELECT 1 FROM JBGoodsPhoto p WHERE p.GoodsNo = g.GoodsNo AND p.ColorNo = d.ColorNo)")));
}

Result<QByteArray> PictureFileAsJpeg(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return Result<QByteArray>::failure(QStringLiteral("%1: %2").arg(fileName, file.errorString()));
    const QByteArray bytes = file.readAll();
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    // The buffer has no file name, so the format is found from the content: a JPEG named .bmp
    // still counts as a JPEG.
    const QByteArray format = reader.format();
    QImage image = reader.read();
    if (image.isNull())
        return Result<QByteArray>::failure(QStringLiteral("%1 is not a picture that can be read.").arg(fileName));
    // The decoding above only proves such a file readable; returning its own bytes spares it a
    // second lossy compression.
    if (format == "jpeg" || format == "jpg")
        return bytes;
    QByteArray jpeg;
    QBuffer out(&jpeg);
    out.open(QIODevice::WriteOnly);
    if (!image.save(&out, "JPG", 90))
        return Result<QByteArray>::failure(QStringLiteral("%1 could not be turned into a JPEG picture.").arg(fileName));
    return jpeg;
}

Status StorePhoto(db::Connection &connection, const QString &goodsNo, const QString &colorNo, const QByteArray &jpeg)
{
    // Empty data is bound as a typed null, so the column becomes NULL rather than a zero-length
    // value.
    const QVariant picture = jpeg.isEmpty() ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(jpeg);
    // ON CONFLICT needs a unique key over GoodsNo and ColorNo.
    return Status::of(connection.execute(
        QStringLiteral("INSERT INTO JBGoodsPhoto (GoodsNo, ColorNo, Picture) VALUES (:GoodsNo, :ColorNo, :Picture) "
                       "ON CONFLICT (GoodsNo, ColorNo) DO UPDATE SET Picture = excluded.Picture"),
        {{QStringLiteral("GoodsNo"), goodsNo}, {QStringLiteral("ColorNo"), colorNo}, {QStringLiteral("Picture"), picture}}));
}

Result<QByteArray> LoadPhoto(db::Connection &connection, const QString &goodsNo, const QString &colorNo)
{
    auto picture = connection.scalar(
        QStringLiteral("SELECT Picture FROM JBGoodsPhoto WHERE GoodsNo = :GoodsNo AND ColorNo = :ColorNo"),
        {{QStringLiteral("GoodsNo"), goodsNo}, {QStringLiteral("ColorNo"), colorNo}});
    if (!picture)
        return Result<QByteArray>::failure(picture.error());
    return picture->toByteArray();
}

} // namespace tvx::masterdata
