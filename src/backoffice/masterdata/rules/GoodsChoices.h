#pragma once

#include "backoffice/masterdata/rules/ColorSizeTables.h"
#include "platform/db/Result.h"

#include <QList>
#include <QString>

namespace tvx::db {
class Connection;
}

namespace tvx::masterdata {

// What the goods editor's drop-downs offer: a key and the name shown for it.
struct GoodsChoice {
    QString key;
    QString name;
};

// The colour or size groups a goods item may take, by name: the shared groups and the goods'
// own ones (the groups of other goods are theirs alone), never the system's group.
Result<QList<GoodsChoice>> GoodsGroupChoices(db::Connection &connection, ColorSizeKind kind, const QString &goodsNo);

// The brands in use, by number.
Result<QList<GoodsChoice>> BrandChoices(db::Connection &connection);

} // namespace tvx::masterdata
