/*
 * Builds the operator's workbench and keeps its parts in step. The constructor creates the
 * widgets, groups, pages and colour menu; IniForm then opens the first group and lays the stored
 * preferences, pictures and icons over the built-in ones. The group number is the link throughout:
 * it indexes Groups, the bar, m_trees and m_frames alike. A click on a group goes to groupClick,
 * which switches the page and refills the tree, and a double-click on a leaf runs the menu item of
 * its name. Colour commands write the settings file first and then call an apply method that reads
 * it back.
 */
#include "backoffice/frame/forms/nav/TfrmGuidForm.h"

#include "backoffice/frame/forms/main/TfrmLogoImage.h"
#include "backoffice/frame/forms/main/menu/MainMenuBar.h"
#include "backoffice/frame/forms/main/menu/SupportCommands.h"
#include "backoffice/frame/forms/nav/MenuTree.h"
#include "backoffice/frame/forms/nav/NavFrameTable.h"
#include "backoffice/frame/forms/nav/NavHeader.h"
#include "backoffice/frame/forms/nav/NavPictures.h"
#include "backoffice/frame/forms/nav/NavSettings.h"
#include "backoffice/frame/forms/nav/TfrmRootFram.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/TImageEx.h"
#include "platform/ui/TileControl.h"
#include "shared/routines/MessageBoxes.h"
#include "shared/routines/ProgramFolder.h"

#include <QAction>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tvx::frame {

namespace {

// Width of the expanded bar in pixels. Expanding returns to this width, so one the operator has
// dragged is not kept across a collapse.
constexpr int BarWidth = 177;
constexpr int GroupIconSide = 24;

// One row per group of the bar. frameClass is the key that finds the page's description in the
// frame table, while name and frameName only become object names.
struct GroupEntry {
    const char *name;
    const char *caption;
    const char *frameName;   // empty: the group has no page
    const char *frameClass;
    const char *menuItem;    // the sub-menu mirrored; empty: the whole menu
    const char *themeIcon;
};

// The rows must stand in the order of TfrmGuidForm::Group, because the enum values are used as
// indexes: KH is 6 and has to meet the row "bgKH" with the menu item "NKH". Moving a row without
// its enum value would hide or open the wrong group.
constexpr GroupEntry Groups[TfrmGuidForm::GroupCount] = {
    {"bgSysMsg", "My workbench", "frmframsysmsg1", "TfrmFramSysMsg", "", "go-home"},
    {"bgJB", "Basic Data", "frmFramBaseInfo1", "TfrmFramBaseInfo", "NJB", "x-office-address-book"},
    {"bgQT", "Pos", "frmFramPOSInfo1", "TfrmFramPOSInfo", "NQT", "computer"},
    {"bgCK", "Purchase", "frmFramJH1", "TfrmFramJH", "NJH", "document-new"},
    {"bgXS", "Sales", "frmFramXS1", "TfrmFramXS", "NXS", "document-send"},
    {"bgKC", "Stock", "frmFramCK1", "TfrmFramCK", "NCK", "package-x-generic"},
    {"bgKH", "CRM", "frmFramKH1", "TfrmFramKH", "NKH", "system-users"},
    {"bgCW", "Financial ", "frmFramCW1", "TfrmFramCW", "NCW", "accessories-calculator"},
    {"bgBB", "Analysis", "frmFramReport1", "TfrmFramReport", "NReport", "x-office-spreadsheet"},
    {"bgWL", "Network Marketing", "", "", "", "applications-internet"},
    {"bgYD", "Mobile Internet", "frmframyd1", "TfrmframYD", "NMBInterner", "pda"},
    {"bgXT", "System Management", "frmFramXT1", "TfrmFramXT", "NXT", "preferences-system"},
    {"bgFZ", "Other Tools", "frmframFZGJ1", "TfrmframFZGJ", "NFZ", "applications-utilities"},
};

const QString WorkbenchCaption = QStringLiteral("My workbench");

// The colours of the navigation bar as it is first shown; the ZCDHColor keys replace them.
ui::NavBarStyle barStyle(QColor back, QColor back2, int alpha, int alpha2, ui::GradientMode mode, const char *family,
                         int pixels, bool bold, bool underline, QColor fontColor)
{
    ui::NavBarStyle style;
    style.backColor = back;
    style.backColor2 = back2;
    style.alpha = alpha;
    style.alpha2 = alpha2;
    style.gradient = mode;
    style.font = QFont(QLatin1String(family));
    style.font.setPixelSize(pixels);
    style.font.setBold(bold);
    style.font.setUnderline(underline);
    style.fontColor = fontColor;
    return style;
}

// Ties one style role of the bar to the two ZCDHColor keys that replace its first and second
// background colour.
struct BarColorKeys {
    ui::NavigationBar::StyleRole role;
    const char *first;
    const char *second;
};

// The same key names appear in buildColorMenu, which writes them; a key changed in one place only
// would be stored but not applied.
constexpr BarColorKeys BarColors[] = {
    {ui::NavigationBar::StyleRole::Header, "TitleColor1", "TitleColor2"},
    {ui::NavigationBar::StyleRole::Background, "ButtonColor1", "ButtonColor2"},
    {ui::NavigationBar::StyleRole::Pressed, "HitButtonColor1", "HitButtonColor2"},
    {ui::NavigationBar::StyleRole::HotTracked, "HotButtonColor1", "HotButtonColor2"},
};

// The default colour chooser. The dialog reports a cancel as an invalid colour, which becomes
// nullopt here so that chooseColor can put its own substitute in place.
std::optional<QColor> askColorDialog(const QColor &initial, const QString &title)
{
    const QColor chosen = QColorDialog::getColor(initial, nullptr, title);
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

QString askPictureFile()
{
    return QFileDialog::getOpenFileName(nullptr, QStringLiteral("Change picture"), QString(),
                                        QStringLiteral("Pictures (*.jpg *.jpeg *.png *.bmp)"));
}

} // namespace

// m_menu is initialised from m_menuBar, so m_menuBar has to stay declared before it in the class.
// Without an owner, or with an owner that has no menu bar, the pointer is null and groupClick
// leaves each tree with its root alone.
TfrmGuidForm::TfrmGuidForm(QWidget *owner)
    : TfrmRootMDI(owner), m_menuBar(owner ? owner->findChild<MainMenuBar *>() : nullptr), m_menu(m_menuBar),
      m_header(new NavHeader(this)), m_bar(new ui::NavigationBar), m_pages(new QTabWidget),
      m_frameStack(new QStackedWidget), m_chooseColor(askColorDialog), m_choosePicture(askPictureFile)
{
    setWindowTitle(QStringLiteral("Navigation Form"));
    m_bar->setObjectName(QStringLiteral("ZCDHMain"));
    m_bar->setMinimumWidth(10);

    m_pages->setObjectName(QStringLiteral("MainForm"));
    // The tab widget holds a single sheet, so its tab bar would offer nothing to choose; pages are
    // switched in m_frameStack inside that sheet.
    m_pages->tabBar()->hide();
    m_pages->setDocumentMode(true);
    auto *sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("TabSheet1"));
    // Lets the sheet paint its own Window colour, which is the palette role applyPageColor sets.
    sheet->setAutoFillBackground(true);
    auto *sheetLayout = new QVBoxLayout(sheet);
    sheetLayout->setContentsMargins(0, 0, 0, 0);
    sheetLayout->addWidget(m_frameStack);
    m_pages->addTab(sheet, QString());

    auto *split = new QSplitter(Qt::Horizontal);
    split->setObjectName(QStringLiteral("splitter"));
    split->setChildrenCollapsible(false);
    split->addWidget(m_bar);
    split->addWidget(m_pages);
    // Gives the extra width to the pages when the window grows, so the bar keeps its size.
    split->setStretchFactor(1, 1);
    split->setSizes({BarWidth, 1000});
    connect(m_bar, &ui::NavigationBar::collapsedChanged, this, [split](bool collapsed) {
        const int bar = collapsed ? ui::NavigationBar::StripWidth : BarWidth;
        // The pages get what the bar leaves: in a splitter 1000 wide, expanding gives 177 and 823.
        // The lower bound of 1 keeps the second size positive while the splitter is still narrower
        // than the bar.
        split->setSizes({bar, qMax(1, split->width() - bar)});
    });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_header);
    layout->addWidget(split, 1);

    buildGroups();
    buildColorMenu();

    connect(m_header->imgGS(), &ui::TImageEx::clicked, this, [] { OpenSupportWebSite(); });
    connect(m_header->imgLT(), &ui::TImageEx::clicked, this, [] { OpenSupportForum(); });
    connect(m_header->imgQQ(), &ui::TImageEx::clicked, this, [] { OpenSupportChat(); });
    connect(m_header->imgHelp(), &ui::TImageEx::clicked, this,
            [this] { RunMainMenuItem(QStringLiteral("NHelpDocunment")); });
    // The menu opens on the press, at the pointer, and for the left button only.
    connect(m_header->imgYS(), &ui::TImageEx::mousePressed, this, [this](QMouseEvent *event) {
        if (event->button() == Qt::LeftButton)
            m_colorMenu->popup(event->globalPosition().toPoint());
    });
    QAction *changePicture = m_header->popupMenu()->addAction(QStringLiteral("Change picture"));
    changePicture->setObjectName(QStringLiteral("N118"));
    connect(changePicture, &QAction::triggered, this, &TfrmGuidForm::changePicture);
}

TfrmGuidForm::~TfrmGuidForm() = default;

// Every page is built with the form, so each binds its tiles to the menu as it is now.
void TfrmGuidForm::buildGroups()
{
    // Styled before the groups are added, so their trees are polished once, as they are shown.
    using Role = ui::NavigationBar::StyleRole;
    using ui::GradientMode;
    const QColor blue(0x00, 0x80, 0xC0);
    const QColor orange(0xFF, 0x80, 0x00);
    ui::NavigationBar::GroupStyles styles;
    // Both colours of each style start out equal, so a change of hue across a gradient appears
    // only once a ZCDHColor key sets one of them apart. The header's pair differs in alpha alone,
    // 150 against 80.
    styles[int(Role::Background)] = barStyle(blue, blue, 255, 255, GradientMode::BackwardDiagonal, "MS Sans Serif", 11,
                                             false, false, Qt::blue);
    styles[int(Role::Header)] =
        barStyle(blue, blue, 150, 80, GradientMode::ForwardDiagonal, "Arial", 12, true, false, Qt::black);
    styles[int(Role::HotTracked)] =
        barStyle(Qt::white, Qt::white, 150, 150, GradientMode::Vertical, "Arial", 11, true, false, Qt::black);
    styles[int(Role::Pressed)] =
        barStyle(orange, orange, 150, 150, GradientMode::Horizontal, "Arial", 11, true, true, Qt::black);
    m_bar->setGroupStyles(styles);
    for (int i = 0; i < GroupCount; ++i) {
        const GroupEntry &group = Groups[i];
        auto *control = new QWidget;
        control->setObjectName(QLatin1String(group.name) + QStringLiteral("Control"));
        auto *controlLayout = new QVBoxLayout(control);
        controlLayout->setContentsMargins(0, 0, 0, 0);
        auto *tree = new QTreeWidget(control);
        // Tree names count from 1 while groups count from 0, so group 0 has suiTreeView1 and group
        // 12 has suiTreeView13.
        tree->setObjectName(QStringLiteral("suiTreeView%1").arg(i + 1));
        tree->setHeaderHidden(true);
        QFont font(QStringLiteral("宋体"));
        font.setPixelSize(12);
        tree->setFont(font);
        // Only a placeholder: the tree is cleared and filled from the menu when groupClick opens
        // its group.
        auto *root = new QTreeWidgetItem(tree, {QStringLiteral("Menu Tree")});
        SetNodeImage(*root, NodeImage::Closed);
        controlLayout->addWidget(tree);
        connect(tree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *node) { treeDoubleClicked(node); });
        connect(tree, &QTreeWidget::itemCollapsed, this, [](QTreeWidgetItem *node) { SetNodeImage(*node, NodeImage::Closed); });
        connect(tree, &QTreeWidget::itemExpanded, this, [](QTreeWidgetItem *node) { SetNodeImage(*node, NodeImage::Open); });
        m_trees[i] = tree;

        m_bar->addGroup(QLatin1String(group.name), QLatin1String(group.caption), control);
        m_bar->setGroupIcon(i, ThemeIcon(QLatin1String(group.themeIcon)));
        // A group whose class is not in the frame table, such as the network marketing one with
        // its empty name, gets no page. Its m_frames entry stays null, and groupClick relies on
        // that to ignore it.
        if (const FrameEntry *entry = FindFrameEntry(QLatin1String(group.frameClass))) {
            auto *page = new TfrmRootFram(*entry, m_menu, m_frameStack);
            page->setObjectName(QLatin1String(group.frameName));
            // The stack takes ownership of the page, so m_frames holds plain pointers that must
            // not be deleted.
            m_frameStack->addWidget(page);
            m_frames[i] = page;
        }
    }
    // the workbench group shows no caption of its own
    m_bar->setGroupCaptionShown(SysMsg, false);
    // The group is hidden rather than left out, so the groups after it keep the numbers that the
    // enum and the arrays expect.
    m_bar->setGroupVisible(WL, false);
    m_bar->setGroupCustomizable(WL, false);
    connect(m_bar, &ui::NavigationBar::groupClicked, this, &TfrmGuidForm::groupClick);
}

void TfrmGuidForm::buildColorMenu()
{
    using navsettings::TileColor;
    using navsettings::ZCDHColor;
    m_colorMenu = new QMenu(this);
    m_colorMenu->setObjectName(QStringLiteral("pmColor"));
    // Adds one colour command whose object name is its settings key. The handler keeps section and
    // key as bare pointers, so both must be string literals or constants that live as long as the
    // menu. The flag `white` picks the colour stored on a cancel, and `apply` is the method that
    // shows the new colour.
    const auto add = [this](QMenu *menu, const char *caption, const char *section, const char *key, bool white,
                            void (TfrmGuidForm::*apply)()) {
        QAction *action = menu->addAction(QString::fromUtf8(caption));
        action->setObjectName(QLatin1String(key));
        connect(action, &QAction::triggered, this, [=, this] { chooseColor(section, key, white, apply); });
    };
    // The tile colours share one apply method, which styles the workbench page again from the
    // file.
    const auto tiles = &TfrmGuidForm::reapplyWorkbenchTiles;
    add(m_colorMenu, "Small button background color", TileColor, "BtOne", false, tiles);
    add(m_colorMenu, "Small button to start the gradient color", TileColor, "BtTwo", false, tiles);
    add(m_colorMenu, "Small buttons gradient end color", TileColor, "BtThree", false, tiles);
    add(m_colorMenu, "Big Button background color", TileColor, "BtLOne", false, tiles);
    add(m_colorMenu, "Big button to start the gradient color", TileColor, "BtLTwo", false, tiles);
    add(m_colorMenu, "Large buttons gradient end color", TileColor, "BtLThree", false, tiles);
    add(m_colorMenu, "Font Color button", TileColor, "BtFont", false, tiles);
    m_colorMenu->addSeparator();
    add(m_colorMenu, "Navigation form background color", TileColor, "MainForm", true, &TfrmGuidForm::applyPageColor);
    add(m_colorMenu, "Background color map", TileColor, "DHForm1", true, tiles);
    add(m_colorMenu, "Map gradient start color", TileColor, "DHForm2", true, tiles);
    add(m_colorMenu, "End color gradient map", TileColor, "DHForm3", true, tiles);
    m_colorMenu->addSeparator();
    const char *const subMenus[] = {"Title color settings", "Button background color", "HitButton color settings",
                                    "HotButton color settings"};
    const char *const keys[][2] = {{"TitleColor1", "TitleColor2"},
                                   {"ButtonColor1", "ButtonColor2"},
                                   {"HitButtonColor1", "HitButtonColor2"},
                                   {"HotButtonColor1", "HotButtonColor2"}};
    // Each sub-menu takes the key pair at its own index, so subMenus and keys must keep the same
    // order: index 2 joins the "HitButton" menu to HitButtonColor1 and HitButtonColor2.
    for (int i = 0; i < 4; ++i) {
        QMenu *sub = m_colorMenu->addMenu(QLatin1String(subMenus[i]));
        add(sub, "Gradient start color", ZCDHColor, keys[i][0], false, &TfrmGuidForm::applyBarColors);
        add(sub, "Gradient end color", ZCDHColor, keys[i][1], false, &TfrmGuidForm::applyBarColors);
    }
    m_colorMenu->addSeparator();
    QAction *collapse = m_colorMenu->addAction(QStringLiteral("Minimize the left navigation bar by default"));
    collapse->setObjectName(QStringLiteral("ZCDHForm"));
    connect(collapse, &QAction::triggered, this, &TfrmGuidForm::askCollapsedDefault);
    QAction *combined = m_colorMenu->addAction(QStringLiteral("The default form is automatically combined?"));
    combined->setObjectName(QStringLiteral("MainShowFlag"));
    connect(combined, &QAction::triggered, this, &TfrmGuidForm::askCombinedDefault);
    QAction *pictures = m_colorMenu->addAction(QStringLiteral("Figure replace billboards button"));
    pictures->setObjectName(QStringLiteral("ReloadPictures"));
    connect(pictures, &QAction::triggered, m_header, &NavHeader::loadPictures);
}

QWidget *TfrmGuidForm::currentFrame() const { return m_frameStack->currentWidget(); }
// Widget 0 is the sheet around the page stack, and its background is what the navigation form
// colour changes.
QWidget *TfrmGuidForm::pageArea() const { return m_pages->widget(0); }

// Brings the built form to its starting state. The constructor has already set theme icons and
// default styles, so each step here only replaces what the installation or the settings provide.
void TfrmGuidForm::IniForm()
{
    TfrmRootMDI::IniForm();
    // The workbench fills the main window's area; the area shows it once this show is over.
    if (QMdiSubWindow *sub = subWindow())
        QMetaObject::invokeMethod(sub, &QMdiSubWindow::showMaximized, Qt::QueuedConnection);
    // Opens the workbench group as a click would, which also fills its tree; the other trees wait
    // for their first click.
    groupClick(SysMsg);
    m_pages->setTabText(0, WorkbenchCaption);
    m_header->loadPictures();
    loadGroupIcons();
    applyPageColor();
    // Only the exact text "True" collapses the bar; an empty value, "true" or "1" leaves it
    // expanded. askCollapsedDefault writes the matching spelling.
    m_bar->setCollapsed(navsettings::Read(navsettings::ZCDHColor, "ZCDHForm") == QLatin1String("True"));
    // These two groups depend on the operator's menu: when NQT or NKH is missing or hidden, its
    // group leaves the bar and cannot be brought back through customizing. The test is made here
    // only, so a later change of the menu does not show the group again.
    for (const auto &[group, item] : {std::pair{QT, "NQT"}, std::pair{KH, "NKH"}}) {
        const QAction *action = m_menu.find(QLatin1String(item));
        if (!action || !action->isVisible()) {
            m_bar->setGroupVisible(group, false);
            m_bar->setGroupCustomizable(group, false);
        }
    }
    applyBarColors();
    // The logo has to be loaded before its pixmap is read back for scaling below.
    frmLogoImage().LoadImage(context().SoftwareName, m_header->imgLogo());
    const QPixmap logo = m_header->imgLogo()->pixmap();
    // Fits the logo to the header band with its proportions kept, so one twice as high as the band
    // ends at half its width. A null pixmap is skipped, as there is nothing to scale.
    if (!logo.isNull() && logo.height() != NavHeader::BandHeight)
        m_header->imgLogo()->setPixmap(logo.scaledToHeight(NavHeader::BandHeight, Qt::SmoothTransformation));
}

bool TfrmGuidForm::FormKeyDown(QKeyEvent *, QWidget *) { return false; }

// Icons of an installation's Image/Dico folder replace the theme's group icons in the order
// of the listing; only icons of the bar's size count.
void TfrmGuidForm::loadGroupIcons()
{
    // The folder name is appended directly, so ImageFolder() has to end with a separator.
    const QDir folder(ImageFolder() + QStringLiteral("Dico"));
    // Counts the accepted icons, not the files. With a.png and c.png 24 high and b.png 32 high,
    // a.png goes to group 0 and c.png to group 1. Hidden groups use up an icon too.
    int next = 0;
    for (const QFileInfo &entry : folder.entryInfoList(QDir::Files, QDir::Name)) {
        const QPixmap icon(entry.absoluteFilePath());
        // Only the height is compared; the width may differ.
        if (icon.isNull() || icon.height() != GroupIconSide)
            continue;
        // Icons beyond the last group are passed over.
        if (next < GroupCount)
            m_bar->setGroupIcon(next, QIcon(icon));
        ++next;
    }
}

// Makes a group the current one: marks it in the bar, shows its page and rebuilds its tree from
// the menu.
void TfrmGuidForm::groupClick(int group)
{
    // A number out of range or a group without a page changes nothing, so the previous group, page
    // and tree stay as they are.
    if (group < 0 || group >= GroupCount || !m_frames[group])
        return;
    m_bar->setActiveGroup(group);
    m_frameStack->setCurrentWidget(m_frames[group]);
    QTreeWidget *tree = m_trees[group];
    // Clearing deletes the old root with all its nodes, so no node pointer may be kept across a
    // click. Rebuilding on each click lets the tree follow the menu as it is now.
    tree->clear();
    auto *root = new QTreeWidgetItem(tree, {QStringLiteral("Memu Tree")});
    if (m_menuBar) {
        const QLatin1String item(Groups[group].menuItem);
        // The value -1 stands for the whole menu here, as for the workbench group with its empty
        // menuItem. A named sub-menu gives its index in the menu model, which for Basic Data is
        // that of "NJB".
        const int parent = item.isEmpty() ? -1 : m_menuBar->model().indexOf(item);
        // Tells the two negative cases apart: an empty name means the whole menu, while a name
        // that is not found must not, and leaves the root without children.
        if (item.isEmpty() || parent >= 0)
            BuildMenuTree(*m_menuBar, parent, root);
    }
    root->setExpanded(true);
    SetNodeImage(*root, NodeImage::Open);
}

void TfrmGuidForm::RunMainMenuItem(const QString &name) const { m_menu.run(name); }

void TfrmGuidForm::treeDoubleClicked(QTreeWidgetItem *node)
{
    // A node with children stands for a sub-menu and runs nothing; a double-click on it only has
    // the tree's own effect.
    if (!node || node->childCount() > 0)
        return;
    SetNodeImage(*node, NodeImage::Leaf);
    // The node carries the menu item's name in its own data role, so the visible caption plays no
    // part in finding the command.
    RunMainMenuItem(node->data(0, NodeNameRole).toString());
}

// ---- colours and layout

void TfrmGuidForm::chooseColor(const char *section, const char *key, bool cancelledIsWhite,
                               void (TfrmGuidForm::*apply)())
{
    // Read afresh, so the dialog opens on the colour stored now, or on white when there is none.
    const QColor current = navsettings::ColorOf(navsettings::Load(), section, key);
    // The settings key, such as "BtOne", is also the title of the dialog.
    const std::optional<QColor> chosen = m_chooseColor(current.isValid() ? current : QColor(Qt::white),
                                                       QString::fromLatin1(key));
    // a cancelled choice is stored as well, as black or (for the backgrounds) white
    const QColor color = chosen.value_or(cancelledIsWhite ? QColor(Qt::white) : QColor(Qt::black));
    // The write must come before the apply call, because the apply methods take their colours from
    // the file and not from this variable. When it fails, the error is shown and the colours on
    // screen stay as they were.
    if (Status written = navsettings::WriteColor(section, key, color); !written) {
        ShowErrorBox(written.error());
        return;
    }
    (this->*apply)();
}

// Restyles the workbench page only; the other pages are not touched by a colour command.
void TfrmGuidForm::reapplyWorkbenchTiles()
{
    if (TfrmRootFram *workbench = m_frames[SysMsg])
        workbench->setupTiles();
}

// Colours the sheet behind the pages from the MainForm key of the TileColor section, not to be
// confused with the section that is also called MainForm. A missing or unreadable colour gives
// white.
void TfrmGuidForm::applyPageColor()
{
    const QColor color = navsettings::ColorOf(navsettings::Load(), navsettings::TileColor, "MainForm");
    QWidget *sheet = pageArea();
    // Changing a copy of the sheet's own palette keeps its other colour roles.
    QPalette palette = sheet->palette();
    palette.setColor(QPalette::Window, color.isValid() ? color : QColor(Qt::white));
    sheet->setPalette(palette);
}

void TfrmGuidForm::applyBarColors()
{
    const IniDocument ini = navsettings::Load();
    // Starts from the styles in use, so alpha, gradient, font and any colour without a valid key
    // are kept. With only TitleColor1 stored, the header's first colour changes and its second
    // remains as it was.
    ui::NavigationBar::GroupStyles styles = m_bar->groupStyles();
    for (const BarColorKeys &keys : BarColors) {
        ui::NavBarStyle &style = styles[int(keys.role)];
        if (const QColor first = navsettings::ColorOf(ini, navsettings::ZCDHColor, keys.first); first.isValid())
            style.backColor = first;
        if (const QColor second = navsettings::ColorOf(ini, navsettings::ZCDHColor, keys.second); second.isValid())
            style.backColor2 = second;
    }
    // Set once after the loop, so the bar receives the finished styles together instead of role by
    // role.
    m_bar->setGroupStyles(styles);
}

void TfrmGuidForm::askCollapsedDefault()
{
    const bool yes = AskYesNo(QStringLiteral("Hint"),
                              QStringLiteral("Are you sure you minimize default menu on the left navigation bar?"));
    // Both answers are stored, so a "no" writes False and clears an earlier True.
    if (Status written = navsettings::WriteText(navsettings::ZCDHColor, "ZCDHForm", yes ? QStringLiteral("True") : QStringLiteral("False")); !written)
        ShowErrorBox(written.error());
    // The bar follows the answer at once, whether or not it could be stored.
    m_bar->setCollapsed(yes);
}

void TfrmGuidForm::askCombinedDefault()
{
    // The answer is only stored, as True or False; nothing in this form changes with it.
    const bool yes = AskYesNo(QStringLiteral("Hint"),
                              QStringLiteral("Are you sure you open the software in combination form interface default？"));
    if (Status written = navsettings::WriteText(navsettings::MainForm, "MainShowFlag", yes ? QStringLiteral("True") : QStringLiteral("False")); !written)
        ShowErrorBox(written.error());
}

// The chosen path is passed on as it is, and it is empty after a cancel, so replaceBackground must
// accept an empty path.
void TfrmGuidForm::changePicture() { m_header->replaceBackground(m_choosePicture()); }

} // namespace tvx::frame
