#pragma once

#include "platform/db/Result.h"

#include <QList>
#include <QString>

namespace tvx::db {
class Connection;
}

namespace tvx::masterdata {

// One component of a goods that is assembled from others.
struct GoodsComponent {
    QString goodsNo;   // the component (CGoodsNo)
    double quantity = 1;
    double loseRate = 0; // wastage, in percent
};

// Replaces the components of `goodsNo` by `components`, in the caller's transaction.
Status SaveGoodsCombine(db::Connection &connection, const QString &goodsNo, const QList<GoodsComponent> &components);

} // namespace tvx::masterdata
