#pragma once

#include <QMetaType>
#include <QString>

#include <optional>

class QTreeWidget;
class QTreeWidgetItem;

namespace tvx::frame {

// What every node of a type tree carries (the first node, standing for all types, carries
// nothing). Keys are the type table's text keys; ParentID is "0" under the root.
struct TNodeData {
    QString ParentID;
    QString SonID;
    QString Soncaption;
    QString AutoValue;
};

// The type table of a tree and its key, name and parent columns.
struct TypeTreeSource {
    QString table;
    QString keyField;
    QString nameField;
    QString parentField;
};

// How a type tree is read: by parent, or flat in AutoCode order.
enum class TypeTreeLoading { ByParent, ByAutoCode };

// The node's data; none for the root and for items without data.
std::optional<TNodeData> NodeData(const QTreeWidgetItem *item);

// Loads the rows of the type table below `parentNo` ("0": the top) under `parentNode`, each
// row's children under it, and expands the tree. Rows are read in key order; the top rows
// are those whose parent is 0, empty or null.
void LoadTypeTree(QTreeWidget &tree, QTreeWidgetItem *parentNode, const QString &parentNo,
                  const TypeTreeSource &source);

// Loads the whole type table in AutoCode order under the tree's first node: a node of AutoCode
// length 8 x d goes under the last node of length 8 x (d - 1) read before it. The tree's
// first node must exist.
void LoadTypeTreeByAutoCode(QTreeWidget &tree, const TypeTreeSource &source);

// Empties the tree, gives it the first node "All types" and loads the type table under it;
// the first node becomes the current one.
void LoadTypeTreeWithRoot(QTreeWidget &tree, const TypeTreeSource &source, TypeTreeLoading loading);

// Makes the node with key `key` the tree's current one; false when the tree has none.
bool SelectTypeNode(QTreeWidget &tree, const QString &key);

} // namespace tvx::frame

Q_DECLARE_METATYPE(tvx::frame::TNodeData)
