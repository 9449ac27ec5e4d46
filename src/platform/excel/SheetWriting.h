#pragma once

#include "platform/db/Result.h"

#include <QAbstractItemModel>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace tvx::excel {

// A value and the type that decides its record: integer types an RK record (NUMBER when
// the value is too large for RK), float types NUMBER, anything else a LABEL of its text
// (dates as "YYYY-MM-DD", date-times as "YYYY-MM-DD HH:MM:SS"). A null number is 0.
struct SheetCell {
    int type;
    QVariant value;
};

// Writes the titles in row 0 (when there are any), then rowCount rows of columnCount
// cells. A sheet too large for the 16-bit cell positions is refused before the file is
// touched; an existing file of that name is replaced.
Status writeSheet(const QString &fileName, const QString &codePage, const QStringList &titles,
                  int rowCount, int columnCount, const std::function<SheetCell(int row, int column)> &cellAt);

// Writes what a model shows: its horizontal header texts, then every row's DisplayRole
// values, each cell typed by its value (numbers become numbers).
Status writeModelSheet(const QAbstractItemModel &model, const QString &fileName, const QString &codePage);

} // namespace tvx::excel
