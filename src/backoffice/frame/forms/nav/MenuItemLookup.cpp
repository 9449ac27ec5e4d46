/*
 * Finds main-menu actions by name in any letter case and turns menu captions into plain display
 * text. The constructor copies the model's names into a hash under their folded form, so items
 * added to the model later are not found. find maps a name to its exact spelling and asks the menu
 * for the action, and run triggers what find returns.
 */
#include "backoffice/frame/forms/nav/MenuItemLookup.h"

#include "backoffice/frame/forms/main/menu/MainMenuBar.h"

#include <QAction>
#include <QRegularExpression>

namespace tvx::frame {

MenuItemLookup::MenuItemLookup(const MainMenuBar *menu) : m_menu(menu)
{
    if (!menu)
        return;
    for (const MenuItem &item : menu->model().items())
        m_namesByFolded.insert(item.name.toCaseFolded(), item.name);
}

QAction *MenuItemLookup::find(const QString &name) const
{
    if (!m_menu)
        return nullptr;
    const QString exact = m_namesByFolded.value(name.toCaseFolded());
    return exact.isEmpty() ? nullptr : m_menu->item(exact);
}

void MenuItemLookup::run(const QString &name) const
{
    if (QAction *action = find(name))
        action->trigger();
}

// Access-key hints go first, then single marks: "Sales(&S)" gives "Sales" and "&Stock && Price"
// gives "Stock & Price".
QString DisplayCaption(const QString &menuCaption)
{
    // "(&A)" after a caption only names the access key
    static const QRegularExpression keyHint(QStringLiteral("\\(&[^&]\\)"));
    QString caption = menuCaption;
    caption.remove(keyHint);
    QString text;
    text.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&')) {
            text += caption[i];
            continue;
        }
        // "&&" is a literal ampersand, a single "&" marks the access key
        if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&')) {
            text += QLatin1Char('&');
            ++i;
        }
    }
    return text.trimmed();
}

} // namespace tvx::frame
