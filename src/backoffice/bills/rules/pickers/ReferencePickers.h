#pragma once

#include "backoffice/masterdata/rules/Lookups.h"
#include "platform/db/DataSet.h"
#include "platform/db/Result.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tvx::db {
class Connection;
}

namespace tvx::bills {

// The master-data references of a bill header. The operator sees and types a name; the bill
// keeps the number. The values are the Tags the header editors and their buttons carry.
enum class HeaderReference {
    Supplier = 1,
    Client = 2,
    Store = 3,
    Account = 4,
    Department = 5,
    Handler = 6,   // employees flagged as salesmen: trade, stock and finance bills
    OutStore = 7,
    InStore = 8,
    Employee = 60, // every active employee: production bills
};

// The references of the detail lines.
enum class LineReference { Store, Expense, Account, OutAccount, InAccount };

// A field of the bill and the field of the picked master-data row it takes its value from.
struct PickedField {
    QString target;
    QString source;
};

// How one reference is looked up or picked and what it writes into the bill's row.
struct ReferencePicker {
    masterdata::LookupKind kind = masterdata::LookupKind::Supplier; // not used when byTree
    bool byTree = false;        // departments are picked in their tree, never looked up by text
    bool looksUpText = true;    // false: the typed text is ignored and the dialog always opens
    QString noun;               // for the operator's messages
    QString nameField;          // shown in the editor and typed into
    QString numberField;
    QString lookupField;        // the master-data column the typed text must equal
    QList<PickedField> copied;  // written where the bill's row has the field
    // What nothing chosen leaves: these fields null and those empty; neither list, the row as it was.
    QStringList clearedToNull;
    QStringList clearedToEmpty;

    bool clearsWhenNothingChosen() const { return !clearedToNull.isEmpty() || !clearedToEmpty.isEmpty(); }
};

const ReferencePicker &HeaderReferencePicker(HeaderReference reference);
const ReferencePicker &LineReferencePicker(LineReference reference);

// The line reference whose name `field` is (StoreName, ExpenseName, RePayName, OutRePayName,
// InRePayName); none for other fields.
std::optional<LineReference> LineReferenceOfField(const QString &field);

// Copies the current row of `picked` into the current row of `target` as `picker` lists it,
// skipping the fields `target` lacks. The row is left in Edit state.
Status FillReference(const ReferencePicker &picker, const db::DataSet &picked, db::DataSet &target);
// Clears the reference in the current row of `target` as `picker` says nothing chosen does.
Status ClearReference(const ReferencePicker &picker, db::DataSet &target);
// Puts back the name of the row the number field still names (the operator typed a text that
// matched nothing): the name is read again from the master data, or cleared as nothing chosen
// clears it when there is no number.
Status RestoreReferenceName(const ReferencePicker &picker, db::Connection &connection, db::DataSet &target);

// A line's sending and receiving account must differ: true when the current line's other
// account has the name `pickedName` (accounts compare by name, as the operator reads them).
// False for references that are not one of the pair.
bool SameAsOtherAccount(LineReference reference, const db::DataSet &line, const QString &pickedName);

} // namespace tvx::bills
