#pragma once

class QMdiArea;
class QWidget;

namespace tvx::frame {

// What the main menu needs from the main window: the owner and the area of the module windows
// it opens, and the commands that only the main window can carry out. The main window
// implements it and hands itself to MainMenuBar; the Window menu's layout commands work on
// moduleArea() directly.
class MainMenuCommands {
public:
    virtual ~MainMenuCommands() = default;

    // Owner of every module window the menu opens.
    virtual QWidget *moduleOwner() = 0;
    // The area MDI module windows open in.
    virtual QMdiArea *moduleArea() = 0;

    // "Change Operator"
    virtual void changeOperator() = 0;
    // "Change Account-book"
    virtual void changeAccountBook() = 0;
    // "Exit System": closes the main window, which asks first.
    virtual void exitSystem() = 0;
    // "Combination Forms": tabbed view on, then the navigation form and the desktop closed.
    virtual void combineForms() = 0;
    // "Split Form": separate windows, then the navigation form and the desktop closed. The
    // Window menu's layout commands need separate windows and ask for them first.
    virtual void splitForms() = 0;
};

} // namespace tvx::frame
