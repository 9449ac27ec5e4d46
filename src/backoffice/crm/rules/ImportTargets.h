#pragma once

#include "platform/db/Result.h"

#include <QList>
#include <QString>

namespace tvx::db {
class Connection;
}

namespace tvx::crm {

// A related record named in the source that the import turns into its number, creating the
// record when the book has none of that name.
enum class RelatedKind { Brand, GoodsType, ClientType, SupplierType, Department };

struct RelatedName {
    QString nameColumn;   // the destination the operator maps ("BrandName")
    QString numberColumn; // the target's column that receives the number ("BrandNo")
    RelatedKind kind;
};

// What the target's rows receive from the import besides the mapped values.
enum class TargetExtras { None, Goods, TypeTree, Member };

// One master table the wizard imports into ("Objective Table").
struct ImportTarget {
    QString caption;
    QString dataKey;      // its grid columns in the data dictionary name the destinations
    QString table;
    QString nameField;
    QString keyField;
    int keyWidth = 6;
    QString codeField;    // required with the name; empty when the target requires nothing
    QString codeMessage;  // how the check names them
    QString nameMessage;
    QList<RelatedName> related;
    TargetExtras extras = TargetExtras::None;
};

// The ten targets in the order the wizard offers them.
const QList<ImportTarget> &importTargets();

// A destination column offered to the operator: its caption and the column it stands for.
struct ImportDestination {
    QString caption;
    QString column;
};

// The destinations of a target: the dictionary columns of its data key that are shown to the
// operator (ClientVisibleFlag set; where no row sets it, the visible columns); for a data key
// the book does not describe, the target table's own columns and its related names. A book
// without the target table is refused with a message.
Result<QList<ImportDestination>> ImportDestinations(db::Connection &connection, const ImportTarget &target);

} // namespace tvx::crm
