#pragma once

#include "backoffice/masterdata/rules/ColorSizeTables.h"
#include "platform/db/DataSet.h"
#include "platform/db/Result.h"

#include <QString>
#include <QStringList>

namespace tvx::db {
class Connection;
}
namespace tvx::frame {
struct LoginContext;
}

namespace tvx::masterdata {

// The members of a group in the order they were chosen: key, code and name of each colour
// (size). `members` false: the colours (sizes) that are not members and may become ones, which
// leaves out the system rows.
Result<db::DataSet> GroupMemberRows(db::Connection &connection, ColorSizeKind kind, const QString &groupNo,
                                    bool members);

// Replaces the member rows of the group by `memberNos`, in their order, in one transaction.
Status SaveGroupMembers(db::Connection &connection, ColorSizeKind kind, const QString &groupNo,
                        const QStringList &memberNos);

// Deletes a group with its member rows in one transaction. The group "001" is refused with
// SystemDataNotDeletedText; a group that goods still refer to with RecordInUseText.
Status DeleteColorSizeGroup(db::Connection &connection, ColorSizeKind kind, const QString &groupNo);

// Refuses with SystemDataNotModifiedText a change of the row "001" of a colour, size or group list.
Status CheckColorSizeChange(const QString &key);

// The goods' own group: the previous one of the goods is removed, a new one named after the
// goods code with `memberNos` is written and its number returned. Run inside the goods save.
Result<QString> SaveOwnGroup(db::Connection &connection, const frame::LoginContext &login, ColorSizeKind kind,
                             const QString &goodsNo, const QString &goodsCode, const QStringList &memberNos);

// Removes the goods' own group with its member rows (none: nothing to do).
Status RemoveOwnGroup(db::Connection &connection, ColorSizeKind kind, const QString &goodsNo);

// Whether the goods holds stock rows or colour/size lines of a bill in that colour or size (the
// other number empty): such a colour or size stays on the goods' own list. A goods not saved
// yet holds none.
Result<bool> IsColorSizeInUse(db::Connection &connection, const QString &goodsNo, const QString &colorNo,
                              const QString &sizeNo);

} // namespace tvx::masterdata
