#pragma once

#include "backoffice/bills/forms/TfrmRootOrderBill.h"
#include "platform/db/Result.h"

#include <QString>

namespace tvx::test {

// The smallest window of a goods bill: the purchase stock bill of GoodsBillFixture with its
// supplier and warehouse editors (tagged for their pickers) over the base's lines grid, for
// the bill base's window tests.
class TfrmTestGoodsBill : public frame::TfrmRootOrderBill {
    Q_OBJECT
public:
    explicit TfrmTestGoodsBill(QWidget *parent = nullptr);
};

class BookSession;

// Types `text` into a cell of the window's lines as the operator does: the editor opens, takes
// the keys and Enter commits it. Fails the running Qt test when the cell takes no typing.
void typeIntoLine(frame::TfrmRootOrderBill &window, int row, const QString &field, const QString &text);

// Starts a test of a goods-bill window on a book opened with the goods bill's seed rows: the
// bill's tables empty, then `rows`, and the seeded warehouse as the operator's default.
Status startGoodsBillTest(BookSession &book, const QString &rows = {});
// Ends it: the default warehouse cleared and the test's windows gone.
void endGoodsBillTest(BookSession &book);

} // namespace tvx::test
