/*
 * Puts a button with a pop-up menu on a list window's toolbar, each entry standing in for one
 * main-menu item. Captions come from a MainMenuModel, while running and showing an entry go
 * through the live action on the main menu bar, so a copy has no behaviour of its own.
 */
#include "backoffice/masterdata/forms/parties/ReportMenu.h"

#include "backoffice/frame/forms/data/TfrmRootBaseInfo.h"
#include "backoffice/frame/forms/main/menu/MainMenuBar.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QToolBar>
#include <QToolButton>

namespace tvx::masterdata {

namespace {

// Takes the first bar found under any top-level window. With no bar the result is null, and each
// copy is then disabled, and hidden when the menu opens.
const frame::MainMenuBar *mainMenu()
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *bar = window->findChild<frame::MainMenuBar *>())
            return bar;
    return nullptr;
}

} // namespace

void AddReportMenu(frame::TfrmRootBaseInfo &list, const QStringList &menuItemNames)
{
    auto *menu = new QMenu(&list);
    menu->setObjectName(QStringLiteral("suipopReport"));
    auto *button = new QToolButton(&list);
    button->setObjectName(QStringLiteral("bbtAA"));
    button->setText(QStringLiteral("Analysis"));
    button->setPopupMode(QToolButton::InstantPopup);
    button->setMenu(menu);
    list.suitbHead()->insertWidget(list.tvxAction().bExcel, button);

    const frame::MainMenuModel model;
    const frame::MainMenuBar *bar = mainMenu();
    for (const QString &name : menuItemNames) {
        if (name == QLatin1String("-")) {
            menu->addSeparator();
            continue;
        }
        const int index = model.indexOf(name);
        // A name the model does not know adds no entry and raises no message.
        if (index < 0)
            continue;
        QAction *copy = menu->addAction(model.items()[static_cast<size_t>(index)].caption);
        copy->setObjectName(name);
        // The QPointer becomes null if the main menu's action is destroyed, so both lambdas test
        // it before use.
        const QPointer<QAction> original = bar ? bar->item(name) : nullptr;
        copy->setEnabled(!original.isNull());
        QObject::connect(copy, &QAction::triggered, copy, [original] {
            if (original)
                original->trigger();
        });
        // Visibility is read again at each opening, because the main menu can change after this
        // menu was built.
        QObject::connect(menu, &QMenu::aboutToShow, copy, [copy, original] {
            copy->setVisible(original && original->isVisible());
        });
    }
}

} // namespace tvx::masterdata
