/*
 * Checks that the navigation form follows the main menu and the settings: tiles, group trees and
 * header buttons against the menu's actions, and colours, icons and layout against files in a home
 * directory. A test first arranges the menu, ConfigServer.ini or the Image folder and then calls
 * newForm(), because much of this is taken up while the form is built. It then clicks tiles,
 * groups or commands and looks at the widgets, at signal counts on the menu actions, at recorded
 * messages and at the values written back. The last test drives a TfrmMain with its own menu
 * instead of the menu host.
 */
#include "backoffice/frame/forms/base/OpenForms.h"
#include "backoffice/frame/forms/main/TfrmMain.h"
#include "backoffice/frame/forms/main/menu/MainMenuBar.h"
#include "backoffice/frame/forms/nav/NavHeader.h"
#include "backoffice/frame/forms/nav/NavigationWindows.h"
#include "backoffice/frame/forms/nav/TfrmGuidForm.h"
#include "backoffice/frame/forms/nav/TfrmRootFram.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/TImageEx.h"
#include "platform/ui/TileControl.h"
#include "shared/routines/IniFile.h"

#include "backoffice/frame/forms/MenuHostWindow.h"
#include "support/MessageRecorder.h"

#include <QAction>
#include <QDir>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <memory>

using namespace tvx;
using frame::TfrmGuidForm;
using frame::TfrmRootFram;
using ui::TileItem;

namespace {

// The tests give each picture its own side length or colour, so a single size or pixel later tells
// which file was loaded.
QPixmap square(int side, Qt::GlobalColor color)
{
    QPixmap pixmap(side, side);
    pixmap.fill(color);
    return pixmap;
}

} // namespace

// Qt Test calls init() and cleanup() around each test and each data row, so the home directory,
// the message recorder and the menu host are new every time. Changes to menu visibility or
// settings therefore do not reach the next test.
class tst_Navigation : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void tilesTakeCaptionAndVisibilityOfTheMenuItemOfTheirName();
    void tileClickRunsItsMenuItem();
    void tilesWithoutMenuItemAreHiddenButTheKeptOnes();
    void subAreaTileOpensItsPageOnceAndKeepsIt();
    void missingIconFallsBackAndLaterTilesStayBound();
    void tileColoursComeFromTheSettings();
    void colourCommandRestylesTheWorkbenchAtOnce();
    void cancelledBackgroundColourStoresWhite();
    void collapsedPaneOnlyForExactTrue_data();
    void collapsedPaneOnlyForExactTrue();
    void layoutCommandsAskAndStore();
    void hiddenPosAndCrmMenusHideTheirGroups();
    void groupTreesMirrorTheMenuAndRunLeaves();
    void headerButtonsUseInstalledPicturesOrDrawnOnes();
    void screenshotsOfThePages();
    void mainWindowOpensTheFormOnceShownAndCombiningClosesIt();

private:
    std::unique_ptr<TfrmGuidForm> newForm();
    void setIni(const char *section, const char *key, const QString &value);
    QString ini(const char *section, const char *key) const;
    QAction *item(const char *name) const;

    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<test::MessageRecorder> m_messages;
    // Forms get a raw pointer to this window. A test's form is a local and dies when the test
    // returns, before cleanup() resets the host, so the host outlives it.
    std::unique_ptr<test::MenuHostWindow> m_main;
};

// Qt Test runs this once before the first test; unlike the members filled in init(), the
// registration is not repeated per test.
void tst_Navigation::initTestCase() { frame::RegisterNavigationWindows(); }

void tst_Navigation::init()
{
    // The directory and the environment variable come before the menu host, so whatever looks up
    // the home while windows are built finds the temporary directory and not a real installation.
    m_home = std::make_unique<QTemporaryDir>();
    qputenv("TOVEX_HOME", m_home->path().toUtf8());
    m_messages = std::make_unique<test::MessageRecorder>();
    m_main = std::make_unique<test::MenuHostWindow>();
}

void tst_Navigation::cleanup()
{
    // Tear down in the reverse order of init(): the window goes while the recorder, the variable
    // and the directory still exist. QTemporaryDir deletes its files when it is destroyed.
    m_main.reset();
    m_messages.reset();
    qunsetenv("TOVEX_HOME");
    m_home.reset();
}

// Build the form after the menu, ini values and pictures are in place; what a page took while it
// was built is not refreshed by later changes to a menu item. The fixed size gives mouse clicks
// and screenshots the same layout to work on.
std::unique_ptr<TfrmGuidForm> tst_Navigation::newForm()
{
    auto form = std::make_unique<TfrmGuidForm>(m_main.get());
    form->resize(1280, 800);
    return form;
}

// A failed write marks the test as failed, but QVERIFY returns from this helper and not from the
// test that called it.
void tst_Navigation::setIni(const char *section, const char *key, const QString &value)
{
    QVERIFY(frame::WriteIniValue(m_home->filePath("ConfigServer.ini"), section, key, value).ok());
}

// Reads the file again instead of asking the form, so a match proves that a command really stored
// its value.
QString tst_Navigation::ini(const char *section, const char *key) const
{
    return frame::ReadIniValue(m_home->filePath("ConfigServer.ini"), section, key);
}

QAction *tst_Navigation::item(const char *name) const { return m_main->bar()->item(QString::fromLatin1(name)); }

void tst_Navigation::tilesTakeCaptionAndVisibilityOfTheMenuItemOfTheirName()
{
    // Hidden before newForm(), because the form's tiles copy the visibility at that moment.
    item("NJBStore")->setVisible(false);
    auto form = newForm();
    TfrmRootFram *workbench = form->frame(TfrmGuidForm::SysMsg);
    // "nqt" is the POS menu "NQT": letter case does not count; the access key is not shown
    TileItem *pos = workbench->tile("nqt");
    QCOMPARE(pos->text1(), QString("POS"));
    QVERIFY(!pos->isHidden());
    QCOMPARE(workbench->tile("NJB")->text1(), QString("Basic Data"));
    // the CRM menu is hidden at design, and so is its tile
    QVERIFY(workbench->tile("NKH")->isHidden());

    TfrmRootFram *basic = form->frame(TfrmGuidForm::JB);
    QCOMPARE(basic->tile("NJBSupplier")->text1(), QString("Supplier"));
    QVERIFY(basic->tile("NJBStore")->isHidden());

    // the binding is taken when a page is built: a later change shows in the next form
    item("NJBStore")->setVisible(true);
    QVERIFY(basic->tile("NJBStore")->isHidden());
    // The temporary form lives until the end of the full expression, so the tile pointer is still
    // valid when isHidden() is asked.
    QVERIFY(!newForm()->frame(TfrmGuidForm::JB)->tile("NJBStore")->isHidden());
}

void tst_Navigation::tileClickRunsItsMenuItem()
{
    auto form = newForm();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // Bring the page to the front first: the mouse click below is aimed at a tile of the JB page,
    // not of the workbench.
    form->groupClick(TfrmGuidForm::JB);
    QSignalSpy supplier(item("NJBSupplier"), &QAction::triggered);
    // The second spy guards against a tile bound to the wrong item: one click must give 1 for the
    // supplier and 0 for the client.
    QSignalSpy client(item("NJBClient"), &QAction::triggered);

    QTest::mouseClick(form->frame(TfrmGuidForm::JB)->tile("NJBSupplier"), Qt::LeftButton);
    QCOMPARE(supplier.size(), 1);
    QCOMPARE(client.size(), 0);
    // the menu item ran: its window class is not registered here, so the menu said so
    QCOMPARE(m_messages->lastText(), QString("This function is not available yet!"));
}

void tst_Navigation::tilesWithoutMenuItemAreHiddenButTheKeptOnes()
{
    auto form = newForm();
    TfrmRootFram *workbench = form->frame(TfrmGuidForm::SysMsg);
    for (const char *kept : {"acXTUseraa", "acJBJXC", "acJBXTReport"})
        QVERIFY2(!workbench->tile(kept)->isHidden(), kept);
    // With no menu item to copy from, this kept tile shows a caption of its own, and it has no
    // click handler because there is nothing to run.
    QCOMPARE(workbench->tile("acJBJXC")->text1(), QString("Invoicing"));
    QVERIFY(!workbench->tile("acJBJXC")->hasClickHandler());
    QVERIFY(workbench->tile("MobileInternetM1")->isHidden());
    QVERIFY(form->frame(TfrmGuidForm::JB)->tile("N33")->isHidden());
    // the menu lists no separators, so a tile named after one stays hidden
    QVERIFY(form->frame(TfrmGuidForm::QT)->tile("N69")->isHidden());
}

void tst_Navigation::subAreaTileOpensItsPageOnceAndKeepsIt()
{
    auto form = newForm();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    form->groupClick(TfrmGuidForm::CK);
    TfrmRootFram *purchase = form->frame(TfrmGuidForm::CK);
    TileItem *report = purchase->tile("NReport");
    // named like a menu item: its caption and visibility, but its own click
    QCOMPARE(report->text1(), QString("Analysis"));
    // This spy stays attached over both clicks below. Its final count of 0 shows that neither the
    // first opening nor the second one ran the menu item of the same name.
    QSignalSpy menuRan(item("NReport"), &QAction::triggered);

    QTest::mouseClick(report, Qt::LeftButton);
    // qobject_cast gives null both when no detail control exists and when it has another type, so
    // the one check on page covers both cases.
    auto *page = qobject_cast<TfrmRootFram *>(report->detailControl());
    QVERIFY(page);
    QCOMPARE(page->objectName(), QString("NReportDetailControl"));
    QCOMPARE(page->frameClass(), QString("TfrmFramReport"));
    QCOMPARE(purchase->dtxTile1()->activeDetail(), report);
    QVERIFY(page->isVisible());
    // the page has tiles of its own, bound on their own
    QCOMPARE(page->tile("NOrderAllMsg")->text1(), QString("Bill report"));

    // Close the detail and click again: the same pointer has to come back, which shows that
    // closing keeps the page and a second click does not build another.
    purchase->dtxTile1()->closeDetail();
    QTest::mouseClick(report, Qt::LeftButton);
    QCOMPARE(report->detailControl(), page);
    QCOMPARE(menuRan.size(), 0);
}

void tst_Navigation::missingIconFallsBackAndLaterTilesStayBound()
{
    QVERIFY(QDir(m_home->path()).mkpath("Image/JBZL"));
    // The file number is the tile's index and the side is 10 plus that number: 0.png is 10 pixels
    // wide, 2.png is 12 and 4.png is 14. Number 3 is left out on purpose to make the gap.
    for (int i : {0, 1, 2, 4})
        QVERIFY(square(10 + i, Qt::red).save(m_home->filePath(QString("Image/JBZL/%1.png").arg(i))));
    auto form = newForm();
    TfrmRootFram *basic = form->frame(TfrmGuidForm::JB);
    const auto &tiles = basic->dtxTile1()->items();
    QCOMPARE(tiles[0]->glyph().size(), QSize(10, 10));
    QCOMPARE(tiles[2]->glyph().size(), QSize(12, 12));
    // tile 3 has no file: it gets a drawn icon and the tiles after it are set up as well
    QVERIFY(!tiles[3]->glyph().isNull());
    // 14 = 10 + 4, so tile 4 took its own file. If the gap at 3 had shifted the numbering or ended
    // the loop, the size, the name or the click handler checked here would be wrong.
    QCOMPARE(tiles[4]->glyph().size(), QSize(14, 14));
    QCOMPARE(tiles[4]->name(), QString("NJBStore"));
    QCOMPARE(tiles[4]->text1(), QString("Warehouse"));
    QVERIFY(tiles[4]->hasClickHandler());
}

void tst_Navigation::tileColoursComeFromTheSettings()
{
    setIni("TileColor", "BtOne", "clRed");
    // Hex colours are written blue, green, red from left to right, so FF in the first colour byte
    // is pure blue. It is expected as the border colour below.
    setIni("TileColor", "BtTwo", "$00FF0000");
    setIni("TileColor", "BtLThree", "clLime");
    setIni("TileColor", "BtFont", "clYellow");
    setIni("TileColor", "DHForm2", "clSilver");
    // Text that is no colour must count as not set: the matching gradientEnd of a standard tile
    // stays invalid instead of turning black.
    setIni("TileColor", "BtThree", "no colour");
    auto form = newForm();
    TfrmRootFram *workbench = form->frame(TfrmGuidForm::SysMsg);
    const ui::TileColors standard = workbench->tile("NJH")->colors();
    QCOMPARE(standard.gradientBegin, QColor(Qt::red));
    QCOMPARE(standard.border, QColor(Qt::blue));
    QVERIFY(!standard.gradientEnd.isValid());
    // Large tiles read keys of their own, with BtL in front. BtLThree gives this one its green end
    // colour, while the red of BtOne must not leak into its gradientBegin, as no large counterpart
    // was written.
    const ui::TileColors large = workbench->tile("acJBJXC")->colors();
    QCOMPARE(large.gradientEnd, QColor(Qt::green));
    QVERIFY(!large.gradientBegin.isValid());
    QCOMPARE(workbench->tile("NJH")->textStyle().color, QColor(Qt::yellow));
    // clSilver and Qt::lightGray are the same colour, 192 for each of red, green and blue.
    QCOMPARE(workbench->dtxTile1()->gradientBegin(), QColor(Qt::lightGray));
}

void tst_Navigation::colourCommandRestylesTheWorkbenchAtOnce()
{
    auto form = newForm();
    // The chooser replaces the colour dialog, which would otherwise block the test. Its three
    // parts all differ, so a swapped byte order cannot go unnoticed.
    form->setColorChooser([](const QColor &, const QString &) { return std::optional<QColor>(QColor(0x12, 0x34, 0x56)); });
    form->colorMenu()->findChild<QAction *>("BtOne")->trigger();
    // Red 0x12, green 0x34 and blue 0x56 are stored with blue first, hence 563412 after the
    // leading 00.
    QCOMPARE(ini("TileColor", "BtOne"), QString("$00563412"));
    QCOMPARE(form->frame(TfrmGuidForm::SysMsg)->tile("NJH")->colors().gradientBegin, QColor(0x12, 0x34, 0x56));
    // another area takes the colour when it is built again
    QVERIFY(!form->frame(TfrmGuidForm::JB)->tile("NJBSupplier")->colors().gradientBegin.isValid());

    // An empty optional stands for a cancelled dialog. For the font colour that still stores a
    // value, clBlack, and does not leave the key absent.
    form->setColorChooser([](const QColor &, const QString &) { return std::optional<QColor>(); });
    form->colorMenu()->findChild<QAction *>("BtFont")->trigger();
    QCOMPARE(ini("TileColor", "BtFont"), QString("clBlack"));

    form->setColorChooser([](const QColor &, const QString &) { return std::optional<QColor>(QColor(Qt::red)); });
    form->colorMenu()->findChild<QAction *>("HitButtonColor2")->trigger();
    // A colour that has a name is stored by name, clRed, where the mixed colour above went in as
    // hex. This command also writes to another section, ZCDHColor, and acts on the navigation
    // bar's pressed style instead of the tiles.
    QCOMPARE(ini("ZCDHColor", "HitButtonColor2"), QString("clRed"));
    QCOMPARE(form->ZCDHMain()->groupStyle(ui::NavigationBar::StyleRole::Pressed).backColor2, QColor(Qt::red));
}

void tst_Navigation::cancelledBackgroundColourStoresWhite()
{
    // Start from navy, so that white afterwards can come neither from a default nor from a value
    // left alone: cancelling overwrites the stored clNavy and repaints the page area at once.
    setIni("TileColor", "MainForm", "clNavy");
    auto form = newForm();
    form->show();
    QCOMPARE(form->pageArea()->palette().color(QPalette::Window), QColor(0, 0, 0x80));
    form->setColorChooser([](const QColor &, const QString &) { return std::optional<QColor>(); });
    form->colorMenu()->findChild<QAction *>("MainForm")->trigger();
    QCOMPARE(ini("TileColor", "MainForm"), QString("clWhite"));
    QCOMPARE(form->pageArea()->palette().color(QPalette::Window), QColor(Qt::white));
}

// The rows "True" and "true" differ in the first letter's case alone; just the first one may
// collapse the pane.
void tst_Navigation::collapsedPaneOnlyForExactTrue_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("collapsed");
    QTest::newRow("True") << "True" << true;
    QTest::newRow("true") << "true" << false;
    QTest::newRow("missing") << "" << false;
}

void tst_Navigation::collapsedPaneOnlyForExactTrue()
{
    QFETCH(QString, value);
    QFETCH(bool, collapsed);
    // An empty value is not written at all, so the form then meets an ini file without this key.
    if (!value.isEmpty())
        setIni("ZCDHColor", "ZCDHForm", value);
    auto form = newForm();
    form->show();
    QCOMPARE(form->ZCDHMain()->isCollapsed(), collapsed);
}

void tst_Navigation::layoutCommandsAskAndStore()
{
    auto form = newForm();
    form->show();
    // The recorder returns this answer in place of a message box. Yes stores "True" and collapses
    // the pane.
    m_messages->answer = frame::MessageAnswer::Yes;
    form->colorMenu()->findChild<QAction *>("ZCDHForm")->trigger();
    QCOMPARE(m_messages->lastTitle(), QString("Hint"));
    QCOMPARE(ini("ZCDHColor", "ZCDHForm"), QString("True"));
    QVERIFY(form->ZCDHMain()->isCollapsed());

    // No is a choice here and not a cancel: it stores "False" and opens the pane again, undoing
    // the Yes above.
    m_messages->answer = frame::MessageAnswer::No;
    form->colorMenu()->findChild<QAction *>("ZCDHForm")->trigger();
    QCOMPARE(ini("ZCDHColor", "ZCDHForm"), QString("False"));
    QVERIFY(!form->ZCDHMain()->isCollapsed());

    // The answer is still No from the step before, so this command stores "False" as well. The
    // comparison of its question is exact, down to the full-width question mark at the end.
    form->colorMenu()->findChild<QAction *>("MainShowFlag")->trigger();
    QCOMPARE(m_messages->lastText(),
             QString("Are you sure you open the software in combination form interface default？"));
    QCOMPARE(ini("MainForm", "MainShowFlag"), QString("False"));
}

void tst_Navigation::hiddenPosAndCrmMenusHideTheirGroups()
{
    // QT loses its group because the menu item is hidden before the form is built. KH and WL are
    // expected to be missing without any step of the test.
    item("NQT")->setVisible(false);
    auto form = newForm();
    form->show();
    ui::NavigationBar *bar = form->ZCDHMain();
    QVERIFY(!bar->isGroupVisible(TfrmGuidForm::QT));
    QVERIFY(!bar->isGroupVisible(TfrmGuidForm::KH));   // CRM is hidden at design
    QVERIFY(!bar->isGroupVisible(TfrmGuidForm::WL));
    // The counter-check: a bar that showed no groups at all would pass the three lines above, but
    // not this one. bgXS does the same for the list of offered actions.
    QVERIFY(bar->isGroupVisible(TfrmGuidForm::CK));
    QStringList offered;
    // Groups hidden through the menu must not be offered for customization either, or the user
    // could bring them back from there.
    for (QAction *action : bar->customizationActions())
        offered << action->objectName();
    QVERIFY(!offered.contains("bgQT"));
    QVERIFY(!offered.contains("bgKH"));
    QVERIFY(!offered.contains("bgWL"));
    QVERIFY(offered.contains("bgXS"));
}

void tst_Navigation::groupTreesMirrorTheMenuAndRunLeaves()
{
    auto form = newForm();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // the workbench tree mirrors the whole menu after the show
    QTreeWidget *whole = form->tree(TfrmGuidForm::SysMsg);
    QVERIFY(whole->topLevelItem(0)->childCount() > 5);

    // clickGroup() stands for the user's click on the bar. It has to switch the page and also fill
    // the tree of that group.
    form->ZCDHMain()->clickGroup(TfrmGuidForm::JB);
    QCOMPARE(form->currentFrame(), form->frame(TfrmGuidForm::JB));
    QTreeWidget *tree = form->tree(TfrmGuidForm::JB);
    QTreeWidgetItem *root = tree->topLevelItem(0);
    // The root caption is compared letter by letter, so the expected text keeps the spelling the
    // form shows.
    QCOMPARE(root->text(0), QString("Memu Tree"));
    QCOMPARE(root->child(0)->text(0), QString("Company Info"));
    // Searches the whole depth of the tree anew at each call and gives null when nothing matches.
    // No item pointer is kept, because a later click on the group changes what the tree holds.
    const auto find = [&](const QString &text) {
        const auto found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    };
    QVERIFY(find("Supplier"));
    QVERIFY(find("Color Group"));

    QSignalSpy supplier(item("NJBSupplier"), &QAction::triggered);
    // Emitting the signal directly spares the test from expanding branches and working out where
    // the row lies on screen.
    emit tree->itemDoubleClicked(find("Supplier"), 0);
    QCOMPARE(supplier.size(), 1);
    // a branch only opens or closes
    QSignalSpy colours(item("ColorSize1"), &QAction::triggered);
    // shown without the access-key marks: "&&" is one ampersand
    QTreeWidgetItem *branch = find("Color & Size");
    QVERIFY(branch);
    emit tree->itemDoubleClicked(branch, 0);
    QCOMPARE(colours.size(), 0);

    // Trees are refreshed by the next click on their group, unlike tiles, which keep the
    // visibility they had when their page was built.
    item("NJBSupplier")->setVisible(false);
    form->ZCDHMain()->clickGroup(TfrmGuidForm::JB);
    QVERIFY(!find("Supplier"));
}

void tst_Navigation::headerButtonsUseInstalledPicturesOrDrawnOnes()
{
    // mkpath() creates Image as well as Dico. Saving a pixmap creates no folders, so this has to
    // come before the pictures.
    QVERIFY(QDir(m_home->path()).mkpath("Image/Dico"));
    QVERIFY(square(40, Qt::red).save(m_home->filePath("Image/Help.png")));
    // group icons of the bar's size replace the theme's in the order of their names
    QVERIFY(square(16, Qt::blue).save(m_home->filePath("Image/Dico/a.png")));
    QVERIFY(square(24, Qt::red).save(m_home->filePath("Image/Dico/b.png")));
    QVERIFY(square(24, Qt::green).save(m_home->filePath("Image/Dico/c.png")));
    QVERIFY(square(44, Qt::blue).save(m_home->filePath("Image/Help1.png")));
    auto form = newForm();
    form->show();
    // The pictures are filled with one colour, so the centre pixel of the 24 by 24 icon is enough
    // to recognise the file.
    const auto iconColour = [&](int group) {
        return form->ZCDHMain()->groupButton(group)->icon().pixmap(24, 24).toImage().pixelColor(12, 12);
    };
    // a.png is 16 pixels wide and is passed over, so b.png, red, goes to the first group and
    // c.png, green, to the second. Blue must not turn up on the third group.
    QCOMPARE(iconColour(TfrmGuidForm::SysMsg), QColor(Qt::red));
    QCOMPARE(iconColour(TfrmGuidForm::JB), QColor(Qt::green));
    QVERIFY(iconColour(TfrmGuidForm::QT) != QColor(Qt::blue));
    frame::NavHeader *header = form->header();
    // Help.png is the normal picture with 40 pixels and Help1.png the hot one with 44; the sizes
    // show that the two were not mixed up.
    QCOMPARE(header->imgHelp()->picture().size(), QSize(40, 40));
    QCOMPARE(header->imgHelp()->hotPicture().size(), QSize(44, 44));
    // No picture was put into the home directory for this button, so 90 by 30 is the size it has
    // without one.
    QCOMPARE(header->imgGS()->size(), QSize(90, 30));
    // the buttons keep to the top right edge in their order
    QCOMPARE(header->imgYS()->geometry().right(), header->width() - 3);
    QVERIFY(header->imgGS()->x() < header->imgQQ()->x());
    QVERIFY(header->imgQQ()->x() < header->imgHelp()->x());

    QSignalSpy help(item("NHelpDocunment"), &QAction::triggered);
    QTest::mouseClick(header->imgHelp(), Qt::LeftButton);
    QCOMPARE(help.size(), 1);

    // "Change picture" copies the chosen picture over the header background
    const QString chosen = m_home->filePath("chosen.png");
    QVERIFY(square(30, Qt::green).save(chosen));
    // The chooser replaces the file dialog. It holds its own copy of the path, so it does not
    // depend on the local variable.
    form->setPictureChooser([chosen] { return chosen; });
    header->popupMenu()->findChild<QAction *>("N118")->trigger();
    QVERIFY(QFile::exists(m_home->filePath("Image/MainTop.jpg")));
    QCOMPARE(header->background().size(), QSize(30, 30));
    // a file that is no picture changes nothing
    const QString text = m_home->filePath("notes.txt");
    QFile file(text);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("no picture");
    // Closing flushes the text to disk, so the command below meets the real content and not an
    // empty file.
    file.close();
    form->setPictureChooser([text] { return text; });
    header->popupMenu()->findChild<QAction *>("N118")->trigger();
    // Still 30 by 30, the size of the picture chosen before: the refused file neither replaced nor
    // cleared the background.
    QCOMPARE(header->background().size(), QSize(30, 30));
}

// Nothing is compared here; the test fails just when a step or the saving of a picture fails. The
// pictures go next to the test program, because the home directory is deleted after the test.
void tst_Navigation::screenshotsOfThePages()
{
    auto form = newForm();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    const QString folder = QCoreApplication::applicationDirPath() + "/screenshots";
    QVERIFY(QDir().mkpath(folder));
    for (int group : {int(TfrmGuidForm::SysMsg), int(TfrmGuidForm::JB), int(TfrmGuidForm::BB)}) {
        form->ZCDHMain()->clickGroup(group);
        // Let pending layout and paint events run before the grab, or the picture could show the
        // state before the click.
        QCoreApplication::processEvents();
        QVERIFY(form->grab().save(QString("%1/navigation-%2.png").arg(folder).arg(group)));
    }
    form->ZCDHMain()->clickGroup(TfrmGuidForm::SysMsg);
    TfrmRootFram *workbench = form->frame(TfrmGuidForm::SysMsg);
    // Clicks through the tile control and not the mouse, so the tile need not be scrolled into
    // view.
    workbench->dtxTile1()->click(*workbench->tile("NJB"));
    QCoreApplication::processEvents();
    QVERIFY(form->grab().save(folder + "/navigation-detail.png"));
    form->ZCDHMain()->setCollapsed(true);
    QCoreApplication::processEvents();
    QVERIFY(form->grab().save(folder + "/navigation-collapsed.png"));
}

// Uses TfrmMain in place of m_main. Opening and closing go through the event loop, so the checks
// around them use QTRY_VERIFY, which repeats the test until it holds or the time is up.
void tst_Navigation::mainWindowOpensTheFormOnceShownAndCombiningClosesIt()
{
    frame::TfrmMain main;
    main.resize(1280, 860);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    // the form opens once the window has been painted
    QTRY_VERIFY(frame::FindOpenForm("frmGuidForm"));
    auto *form = qobject_cast<TfrmGuidForm *>(frame::FindOpenForm("frmGuidForm"));
    QVERIFY(form);
    QCOMPARE(main.moduleArea()->subWindowList().size(), 1);
    QTRY_VERIFY(form->subWindow()->isMaximized());
    // the form mirrors the main window's own menu
    QSignalSpy supplier(main.mainMenu()->item("NJBSupplier"), &QAction::triggered);
    form->frame(TfrmGuidForm::JB)->dtxTile1()->click(*form->frame(TfrmGuidForm::JB)->tile("NJBSupplier"));
    QCOMPARE(supplier.size(), 1);
    // save() creates no folder. This one is made in screenshotsOfThePages(), which Qt Test runs
    // earlier because it is declared earlier; keep that order.
    QVERIFY(main.grab().save(QCoreApplication::applicationDirPath() + "/screenshots/main-window.png"));

    main.combineForms();
    // From here on the form pointer must not be used: the form is looked up by name again, and
    // finding none is the expected result.
    QTRY_VERIFY(!frame::FindOpenForm("frmGuidForm"));
}

// QTEST_MAIN creates the application object before the tests run; pixmaps and widgets cannot be
// used without it.
QTEST_MAIN(tst_Navigation)
#include "tst_navigation.moc"
