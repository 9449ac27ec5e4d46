/*
 * Fills a combo box with keys and names read from a table. The list is emptied and given its blank
 * item before anything can fail, so each early return leaves a usable list without old entries.
 */
#include "backoffice/masterdata/forms/parties/LookupList.h"

#include "backoffice/frame/routines/session/DataModule.h"
#include "platform/db/Connection.h"
#include "shared/routines/MessageBoxes.h"

#include <QComboBox>

namespace tvx::masterdata {

void FillLookupList(QComboBox &list, const QString &table, const QString &keyField, const QString &nameField)
{
    list.clear();
    // The blank item carries data too, so the list always stores keys, never item numbers.
    list.addItem(QString(), QVariant(QString()));
    if (!frame::DMFM().hasConnection())
        return;
    // Table and column names cannot be bound as query parameters and are put into the SQL text, so
    // each must be a valid identifier first.
    for (const QString &name : {table, keyField, nameField})
        if (!db::isValidIdentifier(name))
            return;
    db::Connection &connection = frame::DMFM().PADOConnetion1();
    const Result<QStringList> tables = connection.tableNames();
    if (!tables || !tables->contains(table, Qt::CaseInsensitive))
        return;
    const Result<db::DataSet> rows =
        connection.query(QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %2").arg(keyField, nameField, table));
    if (!rows) {
        frame::ShowErrorBox(rows.error());
        return;
    }
    for (int row = 0; row < rows->rowCount(); ++row)
        list.addItem(rows->value(row, nameField).toString(), rows->value(row, keyField));
}

} // namespace tvx::masterdata
