/*
 * Fills a tree with the rows of a type table, either by following parent keys or by cutting
 * AutoCode into levels. LoadTypeTreeWithRoot creates the "All types" root and picks one of the two
 * loaders; both read through readNodes and attach a TNodeData to every item they add. The root
 * gets none, which is how NodeData lets callers tell it from a type. A failed read is shown in a
 * message box and adds no nodes.
 */
#include "backoffice/frame/forms/data/TypeTreeLoaders.h"

#include "backoffice/frame/routines/session/DataModule.h"
#include "platform/db/Connection.h"
#include "shared/routines/MessageBoxes.h"

#include <QHash>
#include <QSet>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <functional>

namespace tvx::frame {

namespace {

constexpr int NodeDataRole = Qt::UserRole;
// Each level takes eight characters of AutoCode, so a path of 16 characters lies on level 2.
constexpr int AutoCodeLevelLength = 8;

// Table and column names are placed in the SQL text, where parameters cannot stand for them, so
// each one must pass as an identifier.
bool validSource(const TypeTreeSource &s)
{
    for (const QString &name : {s.table, s.keyField, s.nameField, s.parentField})
        if (!db::isValidIdentifier(name))
            return false;
    return true;
}

// The rows of the type table as nodes, in the given order.
Result<db::DataSet> readNodes(const TypeTreeSource &s, const QString &order)
{
    if (!validSource(s))
        return Result<db::DataSet>::failure(QStringLiteral("The type tree names no valid table and columns."));
    if (!DMFM().hasConnection())
        return Result<db::DataSet>::failure(QStringLiteral("There is no connection to the account book."));
    // AutoCode is read under its fixed name in both loading modes, so the type table needs that
    // column even when the tree follows parent keys.
    return DMFM().PADOConnetion1().query(
        QStringLiteral("SELECT %1 AS NodeParent, %2 AS NodeKey, %3 AS NodeName, AutoCode FROM %4 ORDER BY %5")
            .arg(s.parentField, s.keyField, s.nameField, s.table, order));
}

TNodeData nodeOf(const db::DataSet &rows, int row)
{
    // A null or empty parent becomes "0", so such rows join those that name "0" as top-level
    // types.
    const QString parent = rows.value(row, QStringLiteral("NodeParent")).toString();
    return {parent.isEmpty() ? QStringLiteral("0") : parent, rows.value(row, QStringLiteral("NodeKey")).toString(),
            rows.value(row, QStringLiteral("NodeName")).toString(),
            rows.value(row, QStringLiteral("AutoCode")).toString()};
}

QTreeWidgetItem *addNode(QTreeWidgetItem *parent, const TNodeData &data)
{
    auto *item = new QTreeWidgetItem(parent, {data.Soncaption});
    item->setData(0, NodeDataRole, QVariant::fromValue(data));
    return item;
}

} // namespace

std::optional<TNodeData> NodeData(const QTreeWidgetItem *item)
{
    if (!item)
        return std::nullopt;
    const QVariant v = item->data(0, NodeDataRole);
    // An item without stored data yields an invalid variant, which fails this comparison.
    if (v.metaType() != QMetaType::fromType<TNodeData>())
        return std::nullopt;
    return v.value<TNodeData>();
}

// Reads the table once and builds the levels from memory, with siblings in key order. Rows whose
// chain of parents does not lead to parentNo are not shown.
void LoadTypeTree(QTreeWidget &tree, QTreeWidgetItem *parentNode, const QString &parentNo,
                  const TypeTreeSource &source)
{
    const Result<db::DataSet> rows = readNodes(source, source.keyField);
    if (!rows) {
        ShowErrorBox(rows.error());
        return;
    }
    QHash<QString, QList<int>> childrenOf;
    for (int row = 0; row < rows->rowCount(); ++row)
        childrenOf[nodeOf(*rows, row).ParentID] << row;
    QSet<QString> loaded;  // a node listed as its own ancestor is shown once
    std::function<void(QTreeWidgetItem *, const QString &)> load = [&](QTreeWidgetItem *under, const QString &no) {
        for (int row : childrenOf.value(no)) {
            const TNodeData data = nodeOf(*rows, row);
            if (loaded.contains(data.SonID))
                continue;
            // Marked before descending: with A under B and B under A, marking afterwards would
            // recurse without end.
            loaded.insert(data.SonID);
            load(addNode(under, data), data.SonID);
        }
    };
    load(parentNode, parentNo.isEmpty() ? QStringLiteral("0") : parentNo);
    tree.expandAll();
}

// Needs the root item to exist already and does nothing without it.
void LoadTypeTreeByAutoCode(QTreeWidget &tree, const TypeTreeSource &source)
{
    QTreeWidgetItem *root = tree.topLevelItem(0);
    if (!root)
        return;
    // In this order a path comes before the longer paths that begin with it, so parents are read
    // before their children.
    const Result<db::DataSet> rows = readNodes(source, QStringLiteral("AutoCode"));
    if (!rows) {
        ShowErrorBox(rows.error());
        return;
    }
    tree.setUpdatesEnabled(false);
    QList<QTreeWidgetItem *> lastOfLevel{root};
    for (int row = 0; row < rows->rowCount(); ++row) {
        const TNodeData data = nodeOf(*rows, row);
        const int level = int(data.AutoValue.size()) / AutoCodeLevelLength;
        if (level < 1)
            continue;  // a row without a path has no place in the tree
        // A level whose parent was never read hangs under the deepest node there is.
        QTreeWidgetItem *parent = lastOfLevel.at(std::min<qsizetype>(level - 1, lastOfLevel.size() - 1));
        QTreeWidgetItem *item = addNode(parent, data);
        // Forgets deeper items of the previous branch. After paths of 8 and 24 characters the list
        // holds the root and both items, the second hanging under the first; a following path of
        // 16 also goes under the first and replaces the second as the last entry.
        lastOfLevel.resize(std::min<qsizetype>(level, lastOfLevel.size()) + 1);
        lastOfLevel.last() = item;
    }
    tree.setUpdatesEnabled(true);
    tree.expandAll();
}

void LoadTypeTreeWithRoot(QTreeWidget &tree, const TypeTreeSource &source, TypeTreeLoading loading)
{
    tree.clear();
    auto *root = new QTreeWidgetItem(&tree, {QStringLiteral("All types")});
    if (loading == TypeTreeLoading::ByParent)
        LoadTypeTree(tree, root, QStringLiteral("0"), source);
    else
        LoadTypeTreeByAutoCode(tree, source);
    // Making the root current does not emit itemClicked, so a list that filters on clicks is not
    // reopened by loading the tree.
    tree.setCurrentItem(root);
}

// Takes the first match from the top. When no node has the key, the current item stays as it was.
bool SelectTypeNode(QTreeWidget &tree, const QString &key)
{
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
        const auto node = NodeData(*it);
        if (node && node->SonID == key) {
            tree.setCurrentItem(*it);
            return true;
        }
    }
    return false;
}

} // namespace tvx::frame
