#pragma once

#include "backoffice/reports/rules/pda/PdaBillKinds.h"
#include "platform/db/DataSet.h"
#include "platform/db/Result.h"

#include <QString>

namespace tvx::db {
class Connection;
}

namespace tvx::reports {

// A bill as a handheld template prints it: header, lines and colour/size lines, read by the
// kind's dictionary keys with the bill number bound as a value. A bill that does not exist
// gives three empty data sets.
struct PdaBillData {
    db::DataSet header;
    db::DataSet lines;
    db::DataSet colorSizes;
};

Result<PdaBillData> OpenPdaBill(db::Connection &connection, const PdaBillKind &kind, const QString &billNo);

// Colour/size lines in bill, line, colour and size order when the text has those columns.
void SortPdaColorSizes(db::DataSet &colorSizes);

// The lowest bill number of the kind's table; empty when the table has no bills.
Result<QString> LowestPdaBillNo(db::Connection &connection, const PdaBillKind &kind);

} // namespace tvx::reports
