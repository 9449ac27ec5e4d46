#pragma once

#include "platform/db/DataSet.h"
#include "platform/db/Result.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tvx::db {
class Connection;
}
namespace tvx::frame {
struct LoginContext;
}

namespace tvx::masterdata {

inline constexpr const char *GoodsSaveFailedText = "Saving data has failed. The same code exists!";
inline constexpr int GoodsCodeLength = 5;

// A goods record the save refuses: what to tell, the column to focus, and whether it is told
// in a message box (the colour/size options) rather than a hint.
struct GoodsRefusal {
    QString text;
    QString field;
    bool messageBox = false;
};

// An empty name takes the goods type's name when one is chosen.
void CompleteGoodsName(db::DataSet &record, const QString &typeName);

// The checks of a goods before it is written, in the order the operator is told of them. The
// colour/size options are checked only while the book's colour/size switch is off: with it on
// the goods gets its own colours and sizes instead.
std::optional<GoodsRefusal> CheckGoodsRecord(const db::DataSet &record, bool colorSizeSwitch);

// What every goods save writes: an empty barcode is the goods code, an unset barcode order is
// colour before size, an empty type is none, unset flags are 0, and the promotion kind.
void PrepareGoodsForSave(db::DataSet &record, int salesType);

// The colours and sizes chosen on the goods' own lists. A list holding only the "no colour"
// ("no size") row counts as empty.
struct OwnColorsSizes {
    QStringList colorNos;
    QStringList sizeNos;
};
bool ChosenListIsEmpty(const QStringList &memberNos);

// Writes the goods' own colour and size groups for the saved row (its key known) and sets
// CSOptions, CGroupNo and SGroupNo of the row and of `record` by what was chosen. An empty
// choice drops the own group and stores "001". Runs inside the goods save's transaction.
Status SaveGoodsColorSizeGroups(db::Connection &connection, const frame::LoginContext &login,
                                db::DataSet &record, const OwnColorsSizes &chosen);

} // namespace tvx::masterdata
