#pragma once

#include "backoffice/frame/forms/main/menu/MainMenuBar.h"
#include "backoffice/frame/forms/main/menu/MainMenuCommands.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QSize>
#include <QStringList>

namespace tvx::test {

// The main window's side of the main menu for window tests: an MDI area for the module windows
// and the menu bar, recording the commands only a main window carries out instead of doing them.
class MenuHostWindow : public QMainWindow, public frame::MainMenuCommands {
public:
    explicit MenuHostWindow(const QSize &size = QSize())
        : m_area(new QMdiArea(this)), m_bar(new frame::MainMenuBar(*this, this))
    {
        setCentralWidget(m_area);
        setMenuBar(m_bar);
        if (size.isValid())
            resize(size);
    }
    QWidget *moduleOwner() override { return this; }
    QMdiArea *moduleArea() override { return m_area; }
    void changeOperator() override { calls << QStringLiteral("changeOperator"); }
    void changeAccountBook() override { calls << QStringLiteral("changeAccountBook"); }
    void exitSystem() override { calls << QStringLiteral("exitSystem"); }
    void combineForms() override { calls << QStringLiteral("combineForms"); }
    void splitForms() override
    {
        calls << QStringLiteral("splitForms");
        m_area->setViewMode(QMdiArea::SubWindowView);
    }

    frame::MainMenuBar *bar() const { return m_bar; }
    QMdiArea *area() const { return m_area; }
    QStringList calls;

private:
    QMdiArea *m_area;
    frame::MainMenuBar *m_bar;
};

} // namespace tvx::test
