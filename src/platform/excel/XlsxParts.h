#pragma once

#include "platform/db/Result.h"
#include "platform/excel/DateFormats.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace tvx::excel {

// Readers of the parts of an .xlsx package that describe its sheets. Errors are details
// (part, line, problem) for the reader to put into its message.

struct XlsxSheetEntry {
    QString name;
    QString relationshipId;
};

// xl/workbook.xml: the sheets in workbook order and the date system.
struct XlsxWorkbookPart {
    QList<XlsxSheetEntry> sheets;
    bool date1904 = false;
};

struct XlsxRelationship {
    QString type;
    QString partName; // the target, as a part name from the package root
};

// What every worksheet of the workbook refers to.
struct XlsxSharedParts {
    QStringList strings;
    // The date kind of each cell format (<cellXfs>), by the index the cells carry.
    QList<DateKind> cellFormats;
    bool date1904 = false;
};

Result<XlsxWorkbookPart> parseXlsxWorkbook(const QByteArray &xml, const QString &partName);
// The relationships by their ids; targets are resolved against baseFolder (e.g. "xl").
Result<QHash<QString, XlsxRelationship>> parseXlsxRelationships(const QByteArray &xml, const QString &partName,
                                                                 const QString &baseFolder);
Result<QStringList> parseXlsxSharedStrings(const QByteArray &xml, const QString &partName);
Result<QList<DateKind>> parseXlsxCellFormats(const QByteArray &xml, const QString &partName);

} // namespace tvx::excel
