#pragma once

#include "backoffice/frame/routines/metadata/TypeTreeTables.h"
#include "platform/db/DataSet.h"
#include "platform/db/Params.h"
#include "platform/db/Result.h"

#include <QString>

namespace tvx::db {
class Connection;
}

namespace tvx::frame {

struct LoginContext;

inline constexpr const char *TypeNameEmptyText = "The name can not be empty!";
inline constexpr const char *TypeSameCodeText = "Saving the data has failed , The same code  exists .";
inline constexpr const char *TypeHasChildrenText = "The crunode comprises subordinate crunode ,it can not be deleted!";
inline constexpr const char *TypeInUseText = "The data has set up the business relation, it can not be deleted. ";
inline constexpr const char *SystemTypeText = "System administrator's data can not be deleted!";

// Digits of the counter in a node key: with the four-digit organisation code a key has 8
// characters, the length of one level of an AutoCode.
inline constexpr int TypeKeyCounterLength = 4;
inline constexpr int TypeCodeLength = 3;

// A node of a type table. ParentNo is "0" for a node directly under the root.
struct TypeNode {
    QString key;
    QString code;
    QString name;
    QString parentNo;
    QString autoCode;
};

// What the node editor saves: the code (empty: the next free three-digit code), the name and
// the values of further columns the editor binds.
struct TypeNodeInput {
    QString code;
    QString name;
    db::Params otherFields;
};

// The nodes of one type table. A node's AutoCode is its parent's AutoCode followed by its own
// key, so a type and all its sub-types share the type's AutoCode as prefix; keys and AutoCodes
// never change once a node exists, and renaming a node keeps its sub-types' paths valid.
class TypeTree {
public:
    TypeTree(db::Connection &connection, TypeTreeTable table);

    const TypeTreeTable &table() const { return m_table; }

    // The node with `key`; a failure when there is none.
    Result<TypeNode> node(const QString &key) const;
    // Every column of the node's row (the editor shows the columns it binds).
    Result<db::DataSet> nodeRow(const QString &key) const;
    // Every row of the table, in AutoCode order.
    Result<db::DataSet> rows() const;
    // The code proposed for a node saved without one.
    Result<QString> proposeCode() const;

    // Adds a node under `parentKey` ("0" or empty: directly under the root) in one
    // transaction: the code proposed when empty, refused when another node has it
    // (TypeSameCodeText) or when the name is empty (TypeNameEmptyText); the key from
    // GetNewKeyNo with four counter digits. Returns the node as stored.
    Result<TypeNode> addChild(const LoginContext &login, const QString &parentKey, const TypeNodeInput &input);
    // Changes the code, name and other columns of a node with the checks of addChild.
    Result<TypeNode> modify(const QString &key, const TypeNodeInput &input);
    // Deletes a node, refusing a node of the system (SystemTypeText), one with sub-types
    // (TypeHasChildrenText) and one that a record uses or the database keeps (TypeInUseText).
    Status remove(const QString &key);

    // The whole table, with a header row, as a worksheet.
    Status exportTo(const QString &fileName) const;

private:
    Result<TypeNodeInput> checkedInput(const TypeNodeInput &input) const;
    // Proposes a code when `code` is empty; refuses one that another node has.
    Status completeCode(QString &code, const QString &exceptKey) const;
    Result<bool> isUsed(const QString &key) const;
    Status checkRemovable(const QString &key) const;

    db::Connection &m_connection;
    TypeTreeTable m_table;
    Status m_valid;
};

} // namespace tvx::frame
