#pragma once

class QTreeWidgetItem;

namespace tvx::frame {

class MainMenuBar;

// Mirrors the visible items below the menu item at `parent` (an index of the menu's model;
// -1 for the whole menu) as nodes under `node`, each node carrying its item's name
// (NodeNameRole). Tidies the menu on the way: separators and sub-menus holding nothing but
// separators are hidden. Items below a hidden sub-menu get no nodes. True when the walk met
// at least one item that is no separator.
bool BuildMenuTree(MainMenuBar &menu, int parent, QTreeWidgetItem *node);

// The role of a node's data holding the name of its menu item.
inline constexpr int NodeNameRole = 0x0100 + 1;

// The images of the tree nodes: a closed branch, an open branch, a leaf.
enum class NodeImage { Closed, Open, Leaf };
void SetNodeImage(QTreeWidgetItem &node, NodeImage image);

} // namespace tvx::frame
