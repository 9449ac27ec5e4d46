/*
 * Copies the main menu into a tree widget and hides menu entries that would lead nowhere.
 * BuildMenuTree walks the model depth first, creates the nodes on the way down and decides on
 * hiding from the results that come back up. SetNodeImage supplies the icons, which are loaded
 * once on first use and shared by the nodes.
 */
#include "backoffice/frame/forms/nav/MenuTree.h"

#include "backoffice/frame/forms/main/menu/MainMenuBar.h"
#include "backoffice/frame/forms/nav/MenuItemLookup.h"
#include "backoffice/frame/forms/nav/NavPictures.h"

#include <QAction>
#include <QTreeWidgetItem>

namespace tvx::frame {

namespace {

const QString Separator = QStringLiteral("-");

} // namespace

void SetNodeImage(QTreeWidgetItem &node, NodeImage image)
{
    static const QIcon closed = ThemeIcon(QStringLiteral("folder"));
    static const QIcon open = ThemeIcon(QStringLiteral("folder-open"));
    static const QIcon leaf = ThemeIcon(QStringLiteral("text-x-generic"));
    switch (image) {
    case NodeImage::Closed:
        node.setIcon(0, closed);
        return;
    case NodeImage::Open:
        node.setIcon(0, open);
        return;
    case NodeImage::Leaf:
        node.setIcon(0, leaf);
        return;
    }
}

bool BuildMenuTree(MainMenuBar &menu, int parent, QTreeWidgetItem *node)
{
    const MainMenuModel &model = menu.model();
    bool result = false;
    for (int index : model.children(parent)) {
        const MenuItem &item = model.items()[index];
        QAction *action = menu.item(item.name);
        const QString caption = action->text();
        const bool hasChildren = !model.children(index).empty();
        QTreeWidgetItem *childNode = nullptr;
        // With no node to hang it on, childNode stays null and the walk below goes on, so tidying
        // still reaches those items.
        if (node && !caption.isEmpty() && caption != Separator && action->isVisible()) {
            childNode = new QTreeWidgetItem(node, {DisplayCaption(caption)});
            childNode->setData(0, NodeNameRole, item.name);
            SetNodeImage(*childNode, hasChildren ? NodeImage::Closed : NodeImage::Leaf);
        }
        // A sub-menu holding only "-" entries returns false and is hidden. A leaf that is
        // invisible or has no caption still counts as content.
        if (hasChildren) {
            if (BuildMenuTree(menu, index, childNode))
                result = true;
            else
                action->setVisible(false);
        } else if (caption == Separator) {
            action->setVisible(false);
        } else {
            result = true;
        }
    }
    return result;
}

} // namespace tvx::frame
