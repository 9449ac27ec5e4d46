#pragma once

#include "backoffice/bills/rules/BillKind.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/db/Result.h"
#include "support/TestDb.h"

#include <QList>
#include <QString>

namespace tvx::bills {
class BillDocument;
}

namespace tvx::test {

// The purchase stock bill (header, lines, colour/size rows) as the goods bills' tests and
// benchmarks use it, with the master data its lines and header refer to.
namespace goodsbill {

inline const QString PlainGoods = QStringLiteral("GB1");       // code GB100, no colours, no sizes
inline const QString ColorSizeGoods = QStringLiteral("GB2");   // code GB200, both colours and sizes
inline const QStringList Colors{QStringLiteral("GBC1"), QStringLiteral("GBC2")};
inline const QStringList Sizes{QStringLiteral("GBS1"), QStringLiteral("GBS2"), QStringLiteral("GBS3")};
inline const QString Warehouse = QStringLiteral("GBW1");
inline const QString Supplier = QStringLiteral("GBP1");
inline const QString Client = QStringLiteral("GBK1");
inline const QString HeaderTable = QStringLiteral("CKJHCheck");
inline const QString LinesTable = QStringLiteral("CKJHCheckDetail");
inline const QString CsTable = QStringLiteral("CKJHCheckDetailCS");

// The kind of the purchase stock bill: its dictionary keys, tables and series.
bills::BillKind Kind();

// Portable INSERTs of the master data above, for a fresh book.
QString SeedScript();
// Empties the bill's tables and restarts its series; with SeedScript it makes the rows of a
// window test (BookSession::startTest).
QString ResetScript();

// A colour/size cell of a line.
struct Cell {
    QString colorNo;
    QString sizeNo;
    double quantity;
};

// Appends a line of `goodsNo` at `price` to the bill, with its colour/size rows when `cells`
// holds any; its quantity is `quantity`, or the cells' total when there are cells.
Status AddLine(bills::BillDocument &bill, int serialNo, const QString &goodsNo, double price,
               const QList<Cell> &cells = {}, double quantity = 0);

} // namespace goodsbill

// A fresh book on the test server with the goods bill's master data and an operator whose
// default warehouse is the seeded one.
class GoodsBillBook {
public:
    explicit GoodsBillBook(const QString &prefix = QStringLiteral("goodsbill"));
    // False with the reason when the schema or the seed rows could not be made.
    const Status &made() const { return m_made; }
    db::Connection &db() { return m_catalog.connection(); }
    ScratchCatalog &catalog() { return m_catalog; }
    frame::LoginContext login;

private:
    ScratchCatalog m_catalog;
    Status m_made;
};

} // namespace tvx::test
