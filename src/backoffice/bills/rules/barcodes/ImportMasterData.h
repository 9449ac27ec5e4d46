#pragma once

#include "backoffice/bills/rules/barcodes/ImportSheet.h"
#include "platform/db/Result.h"

#include <QHash>
#include <QString>

namespace tvx::db {
class Connection;
}
namespace tvx::frame {
struct LoginContext;
}

namespace tvx::bills {

inline const char *const ImportNeedsGoodsRightText =
    "You are not authorized to add goods: the import can not create the goods, colours or sizes the sheet names.";

// The master-data phase of a line import: what the sheet names and the book lacks is created
// inside the caller's transaction - colours ("C" + key), sizes ("S" + key), goods with groups
// of their own, colours and sizes added to the own groups of existing goods - and the generated
// barcodes of every goods it touched are rebuilt, the operator's own barcodes kept. Creating
// anything needs the goods module's "Add" right. Names compare without regard to letter case.
class ImportMasterData {
public:
    ImportMasterData(db::Connection &connection, const frame::LoginContext &login);

    Status apply(const ImportedSheet &sheet);
    // The barcode a cell's goods, colour and size were given: goods code, colour code, size code.
    QString composedBarcode(const ImportCell &cell) const;

private:
    struct Coded {
        QString no;
        QString code;
    };
    struct Goods {
        QString no;
        QString code;
        QString barCode;
        QString cGroupNo;
        QString sGroupNo;
        int csOptions = 0;
        int barcodeType = 1;
    };
    Status load();
    Status requireRight();
    Status createMissing(QHash<QString, Coded> &known, bool color, const QStringList &names);
    Status createGoods(const ImportGoodsRow &row, const QStringList &colors, const QStringList &sizes);
    Status extendGoods(Goods &goods, const QStringList &colors, const QStringList &sizes);
    Result<QStringList> numbersOf(bool color, const QStringList &names) const;

    db::Connection &m_connection;
    const frame::LoginContext &m_login;
    QHash<QString, Coded> m_colors;  // by lower-case name
    QHash<QString, Coded> m_sizes;
    QHash<QString, Goods> m_goods;   // by lower-case code
    QList<QString> m_touched;        // lower-case codes whose barcodes are rebuilt
    bool m_rightChecked = false;
    qint64 m_downLogNo = -1;
};

} // namespace tvx::bills
