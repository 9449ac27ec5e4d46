/*
 * Builds a side bar in which each group pairs a button with a page of a stacked widget. A click on
 * a button goes through clickGroup to setActiveGroup, which checks the button, shows the page and
 * sets both captions. The group list is the shared state: buttons, menu entries and pages are all
 * reached through a group's index in it. Collapsing swaps the header caption for an upright one
 * and blanks the button texts, which are restored from the list on expanding. One style sheet,
 * rebuilt from the four role styles, draws the whole bar.
 */
#include "platform/ui/NavigationBar.h"

#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace tvx::ui {

namespace {

constexpr int HeaderHeight = 28;
constexpr int ButtonHeight = 28;

// The active group's caption written upwards, as a collapsed pane shows it.
class VerticalCaption : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setFont(font());
        painter.translate(0, height());
        painter.rotate(-90);
        painter.drawText(QRect(8, 0, height() - 16, width()), Qt::AlignLeft | Qt::AlignVCenter, text());
    }
};

// Opacities, font and text colour keep the defaults of NavBarStyle.
NavBarStyle defaultStyle(GradientMode mode)
{
    NavBarStyle style;
    style.backColor = QColor(0xDD, 0xE7, 0xF3);
    style.backColor2 = QColor(0xB9, 0xCD, 0xE6);
    style.gradient = mode;
    return style;
}

} // namespace

// Members are initialised in the order of their declaration, so m_header and m_buttons must be
// declared before the members built on them.
NavigationBar::NavigationBar(QWidget *parent)
    : QWidget(parent), m_header(new QWidget(this)), m_caption(new QLabel(m_header)),
      m_stripCaption(new VerticalCaption(this)), m_collapse(new QToolButton(m_header)),
      m_split(new QSplitter(Qt::Vertical, this)), m_controls(new QStackedWidget), m_buttons(new QWidget),
      m_buttonLayout(new QVBoxLayout(m_buttons)), m_customize(new QToolButton(this))
{
    m_styles = {defaultStyle(GradientMode::Vertical), defaultStyle(GradientMode::Vertical),
                defaultStyle(GradientMode::Vertical), defaultStyle(GradientMode::Vertical)};
    // A QWidget subclass does not paint a style sheet background by itself without this attribute.
    setAttribute(Qt::WA_StyledBackground);

    m_header->setObjectName(QStringLiteral("navHeader"));
    m_header->setAttribute(Qt::WA_StyledBackground);
    m_header->setFixedHeight(HeaderHeight);
    auto *headerLayout = new QHBoxLayout(m_header);
    headerLayout->setContentsMargins(6, 0, 2, 0);
    headerLayout->addWidget(m_caption, 1);
    headerLayout->addWidget(m_collapse);
    m_caption->setObjectName(QStringLiteral("navCaption"));
    m_collapse->setObjectName(QStringLiteral("btnCollapse"));
    m_collapse->setAutoRaise(true);
    m_collapse->setArrowType(Qt::LeftArrow);
    m_collapse->setToolTip(tr("Minimize the navigation bar"));
    connect(m_collapse, &QToolButton::clicked, this, [this] { setCollapsed(!m_collapsed); });

    m_stripCaption->setObjectName(QStringLiteral("navStripCaption"));
    m_stripCaption->hide();

    m_buttonLayout->setContentsMargins(0, 0, 0, 0);
    m_buttonLayout->setSpacing(1);
    // The stretch stays the last item of the layout and keeps the buttons packed at the top;
    // addGroup relies on it being there.
    m_buttonLayout->addStretch(1);
    m_split->setObjectName(QStringLiteral("navSplit"));
    m_split->setChildrenCollapsible(false);
    m_split->addWidget(m_controls);
    m_split->addWidget(m_buttons);
    m_split->setStretchFactor(0, 1);

    m_customize->setObjectName(QStringLiteral("btnCustomize"));
    m_customize->setText(QStringLiteral("»"));
    m_customize->setToolTip(tr("Show or hide buttons"));
    m_customize->setAutoRaise(true);
    m_customize->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(m_customize);
    menu->setObjectName(QStringLiteral("customizationMenu"));
    m_customize->setMenu(menu);
    // The entries are rebuilt at each opening, so they show the current groups and their
    // visibility.
    connect(menu, &QMenu::aboutToShow, this, &NavigationBar::fillCustomizationMenu);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_header);
    layout->addWidget(m_stripCaption, 1);
    layout->addWidget(m_split, 1);
    layout->addWidget(m_customize, 0, Qt::AlignRight);
    applyStyles();
}

// Appends a group and returns its index, which the other methods take. The first group added
// becomes the active one, without groupClicked being emitted.
int NavigationBar::addGroup(const QString &name, const QString &caption, QWidget *control)
{
    const int index = int(m_groups.size());
    auto *button = new QPushButton(m_buttons);
    button->setObjectName(name);
    button->setText(caption);
    button->setFlat(true);
    button->setToolTip(caption.trimmed());
    // The style sheet selects the group buttons by this property.
    button->setProperty("navGroup", true);
    button->setCheckable(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setIconSize(QSize(24, 24));
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setFixedHeight(ButtonHeight);
    // Inserts before the closing stretch: with two groups the layout counts three items, so the
    // third button goes to position 2.
    m_buttonLayout->insertWidget(m_buttonLayout->count() - 1, button);
    connect(button, &QPushButton::clicked, this, [this, index] { clickGroup(index); });
    m_controls->addWidget(control);
    // The group must be in the list before setActiveGroup, which checks the index against the list
    // and reads the page from it.
    m_groups.push_back({caption, caption, control, button});
    if (m_active < 0)
        setActiveGroup(index);
    return index;
}

QPushButton *NavigationBar::groupButton(int index) const { return m_groups.at(index).button; }
void NavigationBar::setGroupIcon(int index, const QIcon &icon) { m_groups.at(index).button->setIcon(icon); }

// `text` remembers what the button shows when expanded, while `caption` stays whole for the header
// and the menu. In a collapsed bar only `text` changes, and setCollapsed applies it on expanding.
void NavigationBar::setGroupCaptionShown(int index, bool shown)
{
    Group &group = m_groups.at(index);
    group.text = shown ? group.caption : QString();
    if (!m_collapsed)
        group.button->setText(group.text);
}

// Affects the button only: an active group stays active and its page stays in view. The flag is
// kept apart because a widget's isVisible() is also false while a parent is hidden.
void NavigationBar::setGroupVisible(int index, bool visible)
{
    Group &group = m_groups.at(index);
    group.visible = visible;
    group.button->setVisible(visible);
}

bool NavigationBar::isGroupVisible(int index) const { return m_groups.at(index).visible; }
void NavigationBar::setGroupCustomizable(int index, bool customizable) { m_groups.at(index).customizable = customizable; }

// Refills the menu first, so the list is current even if the menu was never opened. The next
// refill clears these actions, so callers should not keep the pointers.
QList<QAction *> NavigationBar::customizationActions() const
{
    const_cast<NavigationBar *>(this)->fillCustomizationMenu();
    return m_customize->menu()->actions();
}

void NavigationBar::fillCustomizationMenu()
{
    QMenu *menu = m_customize->menu();
    menu->clear();
    for (int i = 0; i < groupCount(); ++i) {
        if (!m_groups[i].customizable)
            continue;
        QAction *action = menu->addAction(m_groups[i].caption.trimmed());
        action->setObjectName(m_groups[i].button->objectName());
        action->setCheckable(true);
        // Set before the connection is made, so that filling the menu does not call
        // setGroupVisible.
        action->setChecked(m_groups[i].visible);
        connect(action, &QAction::toggled, this, [this, i](bool on) { setGroupVisible(i, on); });
    }
}

// Ignores an index outside the list and emits nothing; groupClicked comes from clickGroup alone.
void NavigationBar::setActiveGroup(int index)
{
    if (index < 0 || index >= groupCount())
        return;
    m_active = index;
    // Sets every button, the active one included: a click on a checked button has just unchecked
    // it, and this checks it again.
    for (int i = 0; i < groupCount(); ++i)
        m_groups[i].button->setChecked(i == index);
    m_controls->setCurrentWidget(m_groups[index].control);
    updateCaption();
}

void NavigationBar::clickGroup(int index)
{
    setActiveGroup(index);
    emit groupClicked(index);
}

// Fills both captions whichever is showing, so that collapsing needs no text update.
void NavigationBar::updateCaption()
{
    const QString caption = m_active < 0 ? QString() : m_groups[m_active].caption.trimmed();
    m_caption->setText(caption);
    m_stripCaption->setText(caption);
}

void NavigationBar::setCollapsed(bool collapsed)
{
    // An unchanged state returns here, so collapsedChanged is emitted for real changes only.
    if (m_collapsed == collapsed)
        return;
    m_collapsed = collapsed;
    m_caption->setVisible(!collapsed);
    m_stripCaption->setVisible(collapsed);
    m_controls->setVisible(!collapsed);
    m_customize->setVisible(!collapsed);
    for (Group &group : m_groups)
        group.button->setText(collapsed ? QString() : group.text);
    // collapsed, the strip holds the caption above the group icons
    if (collapsed) {
        // Gives the whole height of the splitter to the buttons, as the pages are hidden.
        m_split->setSizes({0, m_split->height()});
        setMaximumWidth(StripWidth);
    } else {
        // Lifts the limit only; the width from before the collapse is not stored here.
        setMaximumWidth(QWIDGETSIZE_MAX);
    }
    m_split->setVisible(true);
    m_collapse->setArrowType(collapsed ? Qt::RightArrow : Qt::LeftArrow);
    m_collapse->setToolTip(collapsed ? tr("Expand the navigation bar") : tr("Minimize the navigation bar"));
    // Comes last, so receivers find the bar already in its new state.
    emit collapsedChanged(collapsed);
}

void NavigationBar::setGroupStyles(const GroupStyles &styles)
{
    m_styles = styles;
    applyStyles();
}

void NavigationBar::applyStyles()
{
    const QString background = StyleSheetOf(groupStyle(StyleRole::Background));
    const QString header = StyleSheetOf(groupStyle(StyleRole::Header));
    const QString hot = StyleSheetOf(groupStyle(StyleRole::HotTracked));
    const QString pressed = StyleSheetOf(groupStyle(StyleRole::Pressed));
    // In a selector Qt writes the "::" of a namespace as "--". The header style serves the header
    // and the buttons at rest. The checked and pressed rule must follow the hover rule: both are
    // equally specific, so the later one wins and the active button keeps its look under the
    // mouse.
    const QString sheet = QStringLiteral("tvx--ui--NavigationBar { %1 }"
                                 "#navHeader { %2 }"
                                 "#navHeader QLabel { background: transparent; }"
                                 "QPushButton[navGroup=\"true\"] { %2 border: none; border-top: 1px solid "
                                 "rgba(0,0,0,40); text-align: left; padding-left: 6px; min-height: 26px; }"
                                 "QPushButton[navGroup=\"true\"]:hover { %3 }"
                                 "QPushButton[navGroup=\"true\"]:checked, QPushButton[navGroup=\"true\"]:pressed { %4 }")
                              .arg(background, header, hot, pressed);
    // Setting a style sheet restyles the bar and its children, so an equal one is skipped.
    if (sheet != styleSheet())
        setStyleSheet(sheet);
}

} // namespace tvx::ui
