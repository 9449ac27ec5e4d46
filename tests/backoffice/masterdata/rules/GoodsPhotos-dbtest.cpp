/*
 * Checks the photo rows kept per goods and colour, and the conversion of picture files to JPEG.
 * The first test fills JBGoodsPhoto, then stores, loads and deletes a picture, reading the table
 * back as short texts; its steps build on the rows left by the earlier ones. The second works on
 * files in a temporary directory.
 */
#include "backoffice/masterdata/rules/GoodsPhotos.h"

#include "GoodsBook.h"

#include <QImage>
#include <QTemporaryDir>

using namespace tvx;

namespace {

class GoodsPhotosTest : public test::GoodsBookTest {
protected:
    QStringList photoRows()
    {
        return texts(QStringLiteral("SELECT GoodsNo || ' ' || ColorNo || CASE WHEN Picture IS NULL THEN '' ELSE ' *' END "
                                    "FROM JBGoodsPhoto ORDER BY GoodsNo, ColorNo"));
    }
};

TEST_F(GoodsPhotosTest, everyColourOfAGoodsGroupGetsARowThatOutlivesItsColour)
{
    ASSERT_TRUE(masterdata::AddMissingPhotoRows(db()));
    EXPECT_EQ(photoRows(), (QStringList{"G1 002", "G1 003", "G2 002", "G2 003", "G3 001", "G4 001"}));

    ASSERT_TRUE(masterdata::StorePhoto(db(), QStringLiteral("G1"), QStringLiteral("003"), QByteArray("\xFF\xD8 jpeg")));
    // The DELETE names no group, so colour 003 leaves whichever groups held it. The second fill
    // must add 004 for G1 and G2 and still keep both 003 rows, along with the picture of G1.
    run("INSERT INTO JBCGroupDetail (CGroupNo, ColorNo) VALUES ('C1', '004'); DELETE FROM JBCGroupDetail WHERE ColorNo = '003'");
    ASSERT_TRUE(masterdata::AddMissingPhotoRows(db()));
    EXPECT_EQ(photoRows(), (QStringList{"G1 002", "G1 003 *", "G1 004", "G2 002", "G2 003", "G2 004", "G3 001", "G4 001"}));

    auto picture = masterdata::LoadPhoto(db(), QStringLiteral("G1"), QStringLiteral("003"));
    ASSERT_TRUE(picture);
    EXPECT_EQ(*picture, QByteArray("\xFF\xD8 jpeg"));
    // Empty bytes have to end up as NULL in Picture: photoRows() marks a non-null value with a
    // star, and contains() compares whole entries, so "G1 003 *" would not match.
    ASSERT_TRUE(masterdata::StorePhoto(db(), QStringLiteral("G1"), QStringLiteral("003"), {}));
    EXPECT_TRUE(photoRows().contains(QStringLiteral("G1 003"))) << "deleting a picture keeps the row";
    EXPECT_TRUE(masterdata::LoadPhoto(db(), QStringLiteral("G1"), QStringLiteral("003"))->isEmpty());
}

TEST_F(GoodsPhotosTest, aBitmapIsStoredAsJpegAndAJpegFileKeepsItsBytes)
{
    QTemporaryDir dir;
    QImage image(16, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(dir.filePath(QStringLiteral("p.bmp")), "BMP"));
    ASSERT_TRUE(image.save(dir.filePath(QStringLiteral("p.jpg")), "JPG"));

    auto fromBitmap = masterdata::PictureFileAsJpeg(dir.filePath(QStringLiteral("p.bmp")));
    ASSERT_TRUE(fromBitmap) << fromBitmap.error().toStdString();
    EXPECT_TRUE(fromBitmap->startsWith("\xFF\xD8"));
    EXPECT_EQ(QImage::fromData(*fromBitmap, "JPG").size(), QSize(16, 8));

    QFile jpeg(dir.filePath(QStringLiteral("p.jpg")));
    ASSERT_TRUE(jpeg.open(QIODevice::ReadOnly));
    // JPEG encoding is lossy, so equal bytes show that the file was passed through and not decoded
    // and written again.
    EXPECT_EQ(*masterdata::PictureFileAsJpeg(jpeg.fileName()), jpeg.readAll());

    EXPECT_FALSE(masterdata::PictureFileAsJpeg(dir.filePath(QStringLiteral("missing.jpg"))));
}

} // namespace
