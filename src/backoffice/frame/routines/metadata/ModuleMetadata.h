#pragma once

#include "platform/db/DataSet.h"
#include "platform/db/Result.h"

#include <QList>
#include <QString>

namespace tvx::db {
class Connection;
}

namespace tvx::frame {

// The data dictionary of the windows: SQL texts (XTSqlData), grid columns (XTSqlField) and
// print templates (XTReport). A key without metadata is refused with the message the window
// shows (ShowFailureBox), which then opens without data; a database error comes back as
// "Failed while saving-getting the database!" where the routine has that message, followed by
// the server's text.

// DataSql of the key.
Result<QString> GetModuleSQL(db::Connection &connection, const QString &dataNo);

// The key's grid columns in SerialNo order, editable; written back with
// applyUpdates(connection, "XTSqlField", {"DataNo", "SerialNo"}).
Result<db::DataSet> OpenModuleFields(db::Connection &connection, const QString &dataNo);

// SqFieldName of the key's first column with KeyFlag set.
Result<QString> GetModuleKeyField(db::Connection &connection, const QString &dataNo);

// Puts the condition into the one "%s" of a dictionary SQL text, as it stands: a "%" in the
// condition is kept. A text without exactly one "%s" is refused rather than run with its
// condition missing.
Result<QString> FillSqlCondition(const QString &sql, const QString &condition);

// One item of a window's print menu. The windows layer builds the menu and attaches the clicks.
struct PrintMenuEntry {
    QString name;     // "Pm" + ReportNo, "Designer"; empty for the separator
    QString caption;  // ReportName, "-", "Design Report..."
    bool isSeparator() const { return name.isEmpty(); }
};

// The print menu of a module: one entry per template in XTReport, a separator, and
// "Design Report...".
Result<QList<PrintMenuEntry>> LoadPrintMenu(db::Connection &connection, const QString &moduleNo);

} // namespace tvx::frame
