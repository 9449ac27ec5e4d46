#pragma once

#include <QString>
#include <QStringList>

namespace tvx::masterdata {

// The records kept by the master-data list windows and their editors. (The nodes of the type
// trees are the frame's TypeTree.)
enum class MasterKind {
    Employee,
    Supplier,
    Client,
    ClientLevel,
    Store,
    Brand,
    SettlementAccount,
    Expense,
    STInOutType,
};

// What the rules know of one kind: where its rows live and what protects them.
struct MasterTable {
    QString table;
    QString keyField;
    QString codeField;            // empty for the kinds without a code
    int proposedCodeLength = 0;   // digits of the code proposed for an empty code; 0: none
    QString balanceField;         // a record whose balance is not zero is in use
    QString sysFlagField;         // rows with 1 in this column belong to the system
    // "Table.Column" pairs that refer to the key. Empty: the key's name is its own, and every
    // column of that name in another table of the book refers to it.
    QStringList references;
    QString duplicateCodeMessage; // the editor's failure message, for a code already taken
};

const MasterTable &masterTable(MasterKind kind);

// The editor's failure message for a code that another record holds, naming the code.
QString SameCodeMessage(MasterKind kind, const QString &code);

} // namespace tvx::masterdata
