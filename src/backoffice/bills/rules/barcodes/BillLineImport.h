#pragma once

#include "backoffice/bills/rules/barcodes/ImportSheet.h"
#include "platform/db/Result.h"

#include <QStringList>

#include <functional>

namespace tvx::db {
class Connection;
}
namespace tvx::frame {
struct LoginContext;
}

namespace tvx::bills {

class BarcodeEntry;
class BillDocument;

// How far an import got: `done` of `total` additions.
using ImportProgress = std::function<void(int done, int total)>;

struct ImportOutcome {
    int linesAdded = 0;
    QStringList notFound;  // composed barcodes no goods has (its own barcode differs from its code)
    QStringList badLines;  // sheet rows that could not be read, the rest imported
};

// Imports a sheet of bill lines: the master data it lacks, then every cell through
// AddBarcodeQty, then `saveBill` - all in one transaction, so a failure anywhere (a database
// error, a refused save) leaves no goods, colours or sizes behind and gives the bill its lines
// back as they were. The bill is being edited; its blank lines are dropped first and it is
// padded to `padRows` afterwards.
Result<ImportOutcome> ImportBillLines(BillDocument &bill, BarcodeEntry &entry, const frame::LoginContext &login,
                                      const ImportedSheet &sheet, const std::function<Status()> &saveBill,
                                      int padRows, const ImportProgress &progress = {});

} // namespace tvx::bills
