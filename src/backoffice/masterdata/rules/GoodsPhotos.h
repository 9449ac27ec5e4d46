#pragma once

#include "platform/db/Result.h"

#include <QByteArray>
#include <QString>

namespace tvx::db {
class Connection;
}

namespace tvx::masterdata {

// One picture (JPEG data) per goods and colour, in JBGoodsPhoto.

// Adds a row without picture for every goods and colour of its colour group that has none
// yet. Rows of colours since removed from a group stay, pictures and all.
Status AddMissingPhotoRows(db::Connection &connection);

// The JPEG data of a picture file: a JPEG file keeps its bytes, any other picture (a bitmap)
// is compressed to JPEG. A file that is no readable picture is refused.
Result<QByteArray> PictureFileAsJpeg(const QString &fileName);

// Stores the picture of a goods and colour, creating its row when there is none; empty data
// removes the picture and keeps the row.
Status StorePhoto(db::Connection &connection, const QString &goodsNo, const QString &colorNo, const QByteArray &jpeg);

// The stored picture; empty when there is none.
Result<QByteArray> LoadPhoto(db::Connection &connection, const QString &goodsNo, const QString &colorNo);

} // namespace tvx::masterdata
