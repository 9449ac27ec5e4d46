#pragma once

#include "platform/db/Result.h"
#include "platform/report/PreparedReport.h"

#include <QString>
#include <QStringList>

// Where a prepared report goes as a file, written whole or not at all (printing is the
// widgets library's: a printer comes with print support, which brings Qt Widgets).
namespace tvx::report {

Status writePdf(const PreparedReport &report, const QString &fileName);

// One PNG picture per page: "name_1.png", "name_2.png", ... beside `fileName` (whose own
// suffix is dropped). Answers the files written.
Result<QStringList> writePictures(const PreparedReport &report, const QString &fileName, double dpi = 150);

// A worksheet of the table the report prints: the first page header's texts, then one row
// per printed data row; each row's texts from left to right, numbers kept as numbers.
Status writeXls(const PreparedReport &report, const QString &fileName);

// A simple RTF document: each printed band a paragraph of its texts, tab-separated at their
// positions, a page break between pages.
Status writeRtf(const PreparedReport &report, const QString &fileName);

} // namespace tvx::report
