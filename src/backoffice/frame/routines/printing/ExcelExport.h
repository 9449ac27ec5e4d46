#pragma once

#include "platform/db/DataSet.h"
#include "platform/db/Result.h"

#include <QAbstractItemModel>
#include <QString>

namespace tvx::frame {

// Writes the visible rows of `dataSet` as a worksheet, one cell per field in field order,
// after a row of field labels when `WithHeader`. An existing file is replaced. Integer
// fields become numbers, float fields numbers, every other field its text (dates as
// "YYYY-MM-DD", date-times as "YYYY-MM-DD HH:MM:SS"); a masked field keeps its mask. Texts
// go out in `codePage`. The data set's current row does not move.
Status SaveDataSetAsXls(const QString &FileName, bool WithHeader, const db::DataSet &dataSet,
                        const QString &codePage = QStringLiteral("GBK"));

inline constexpr const char *NoDataToExportText = "No data can be export";

// Writes what a grid shows: the header texts of the model's columns, then every row, with
// numeric cells as numbers. A model without rows is refused with NoDataToExportText and
// writes no file.
Status ExportGridToXls(const QAbstractItemModel &model, const QString &fileName,
                       const QString &codePage = QStringLiteral("GBK"));

} // namespace tvx::frame
