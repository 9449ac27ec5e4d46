#pragma once

#include "platform/ui/NavBarStyle.h"

#include <QIcon>
#include <QWidget>

#include <array>
#include <vector>

class QLabel;
class QSplitter;
class QStackedWidget;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace tvx::ui {

// A navigation pane: the active group's control fills the upper part under a caption bar,
// the group buttons stand below it, and the bar can collapse to a narrow strip that keeps
// only the group icons and the active group's caption. A menu under the buttons lets the
// operator show or hide the groups that may be chosen.
class NavigationBar : public QWidget {
    Q_OBJECT

public:
    enum class StyleRole { Background, Header, HotTracked, Pressed };
    static constexpr int StripWidth = 34;

    explicit NavigationBar(QWidget *parent = nullptr);

    // Adds a group showing `control` (taken over) when active; returns its index.
    int addGroup(const QString &name, const QString &caption, QWidget *control);
    int groupCount() const { return int(m_groups.size()); }
    QPushButton *groupButton(int index) const;
    void setGroupIcon(int index, const QIcon &icon);
    // The caption stays the group's hint and the bar's title when the button shows none.
    void setGroupCaptionShown(int index, bool shown);
    void setGroupVisible(int index, bool visible);
    bool isGroupVisible(int index) const;
    // Whether the customisation menu offers the group; a group left out of it cannot be
    // brought back by the operator.
    void setGroupCustomizable(int index, bool customizable);
    // The actions of the customisation menu, one per group it offers.
    QList<QAction *> customizationActions() const;

    int activeGroup() const { return m_active; }
    void setActiveGroup(int index);
    // What a click on a group's button does: the group becomes active, then groupClicked.
    void clickGroup(int index);

    bool isCollapsed() const { return m_collapsed; }
    void setCollapsed(bool collapsed);

    using GroupStyles = std::array<NavBarStyle, 4>; // by StyleRole
    const NavBarStyle &groupStyle(StyleRole role) const { return m_styles[int(role)]; }
    const GroupStyles &groupStyles() const { return m_styles; }
    // Restyling repolishes every group's control, so styles that change together are set at once.
    void setGroupStyles(const GroupStyles &styles);

signals:
    void groupClicked(int index);
    void collapsedChanged(bool collapsed);

private:
    struct Group {
        QString caption;
        QString text;   // shown on the button: the caption, or nothing
        QWidget *control;
        QPushButton *button;
        bool visible = true;
        bool customizable = true;
    };

    void applyStyles();
    void updateCaption();
    void fillCustomizationMenu();

    std::vector<Group> m_groups;
    GroupStyles m_styles;
    QWidget *m_header;
    QLabel *m_caption;
    QLabel *m_stripCaption;
    QToolButton *m_collapse;
    QSplitter *m_split;
    QStackedWidget *m_controls;
    QWidget *m_buttons;
    QVBoxLayout *m_buttonLayout;
    QToolButton *m_customize;
    int m_active = -1;
    bool m_collapsed = false;
};

} // namespace tvx::ui
