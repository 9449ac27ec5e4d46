#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace tvx::db {
class Connection;
}

namespace tvx::masterdata {

// A colour or size of a goods' group.
struct GroupMember {
    QString no;
    QString code;
    QString name;
};

// Lets the operator choose one colour (kind 1) or size (kind 2) among the members of a
// goods' colour or size group; nothing when the operator chooses none.
std::optional<GroupMember> ChooseGroupMember(db::Connection &connection, int kind, const QString &groupNo,
                                             const QString &goodsName, QWidget *owner);

} // namespace tvx::masterdata
