#pragma once

#include <QString>

class QComboBox;

namespace tvx::frame {
class TfrmRootSet;
}

namespace tvx::frontdesk {

// The "New" button beside a drop-down of another table: `editor` (owned by the caller) adds a
// record of `table` through the dictionary SQL `dataNo`; the drop-down is then reloaded with
// every row of the table. Gives the key of the record added, empty when none was saved.
QString AddThroughEditor(frame::TfrmRootSet &editor, const QString &table, const QString &keyField,
                         const QString &dataNo);

} // namespace tvx::frontdesk
