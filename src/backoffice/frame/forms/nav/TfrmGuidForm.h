#pragma once

#include "backoffice/frame/forms/base/TfrmRootMDI.h"
#include "backoffice/frame/forms/nav/MenuItemLookup.h"

#include <QColor>
#include <QPointer>

#include <array>
#include <functional>
#include <optional>

class QMenu;
class QStackedWidget;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace tvx::ui {
class NavigationBar;
}

namespace tvx::frame {

class MainMenuBar;
class NavHeader;
class TfrmRootFram;

// The operator's workbench inside the main window: a picture header, a navigation bar with
// one group per business area (each a tree mirroring its part of the main menu) and the tile
// page of the chosen area. It opens nothing itself: tiles and tree nodes run the main-menu
// item of their name, so the menu alone decides what is shown and what opens. The colour
// and layout preferences of the workbench are kept in ConfigServer.ini.
class TfrmGuidForm : public TfrmRootMDI {
    Q_OBJECT

public:
    static constexpr int GroupCount = 13;
    enum Group { SysMsg, JB, QT, CK, XS, KC, KH, CW, BB, WL, YD, XT, FZ };

    // `owner` is the main window; its menu bar is the menu the form mirrors.
    explicit TfrmGuidForm(QWidget *owner = nullptr);
    ~TfrmGuidForm() override;

    // What the colour commands ask the operator; nothing when the choice is cancelled.
    using ColorChooser = std::function<std::optional<QColor>(const QColor &initial, const QString &title)>;
    void setColorChooser(ColorChooser chooser) { m_chooseColor = std::move(chooser); }
    // Which picture "Change picture" copies; empty when cancelled.
    using PictureChooser = std::function<QString()>;
    void setPictureChooser(PictureChooser chooser) { m_choosePicture = std::move(chooser); }

    NavHeader *header() const { return m_header; }
    ui::NavigationBar *ZCDHMain() const { return m_bar; }
    QTreeWidget *tree(int group) const { return m_trees.at(group); }
    // The page of a group; null for the group without a page.
    TfrmRootFram *frame(int group) const { return m_frames.at(group); }
    // The page shown now.
    QWidget *currentFrame() const;
    QWidget *pageArea() const;
    QMenu *colorMenu() const { return m_colorMenu; }

    // Runs the main-menu item of a tile or node: nothing for a name the menu does not have.
    void RunMainMenuItem(const QString &name) const;
    void groupClick(int group);

    void IniForm() override;

protected:
    // Keys keep their ordinary meaning here: no Enter-to-next-field or Esc-to-close.
    bool FormKeyDown(QKeyEvent *event, QWidget *focus) override;

private:
    void buildGroups();
    void buildColorMenu();
    void loadGroupIcons();
    void applyPageColor();
    void applyBarColors();
    void chooseColor(const char *section, const char *key, bool cancelledIsWhite, void (TfrmGuidForm::*apply)());
    void reapplyWorkbenchTiles();
    void askCollapsedDefault();
    void askCombinedDefault();
    void changePicture();
    void treeDoubleClicked(QTreeWidgetItem *node);

    QPointer<MainMenuBar> m_menuBar;
    MenuItemLookup m_menu;
    NavHeader *m_header;
    ui::NavigationBar *m_bar;
    QTabWidget *m_pages;
    QStackedWidget *m_frameStack;
    std::array<QTreeWidget *, GroupCount> m_trees{};
    std::array<TfrmRootFram *, GroupCount> m_frames{};
    QMenu *m_colorMenu = nullptr;
    ColorChooser m_chooseColor;
    PictureChooser m_choosePicture;
};

} // namespace tvx::frame
