#include "backoffice/frame/forms/main/TfrmMain.h"

#include "backoffice/frame/forms/account/AccountChange.h"
#include "backoffice/frame/forms/admin/BackupScheduler.h"
#include "backoffice/frame/forms/base/LogFailureBox.h"
#include "backoffice/frame/forms/base/ModuleRegistry.h"
#include "backoffice/frame/forms/base/OpenForms.h"
#include "backoffice/frame/forms/base/OpenModuleWindow.h"
#include "backoffice/frame/forms/base/SubWindowCascade.h"
#include "backoffice/frame/forms/base/TfrmRoot.h"
#include "backoffice/frame/forms/desk/MainWindowTimers.h"
#include "backoffice/frame/forms/main/ConnectionLossHandler.h"
#include "backoffice/frame/forms/main/ProgramIcon.h"
#include "backoffice/frame/forms/main/TfrmLogoImage.h"
#include "backoffice/frame/forms/main/menu/MainMenuBar.h"
#include "backoffice/frame/routines/books/DatabaseRoutines.h"
#include "backoffice/frame/routines/common/SystemNames.h"
#include "backoffice/frame/routines/desk/OperationLog.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "shared/routines/IniFile.h"
#include "shared/routines/MessageBoxes.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QMdiArea>
#include <QProgressBar>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QToolButton>
#include <QToolTip>
#include <QWindow>

namespace tvx::frame {

namespace {

constexpr int PanelWidths[] = {180, 200, 150, 50};
const char *const PanelNames[] = {"pnlServer", "pnlAccountBook", "pnlOperator", "pnlEdition"};
constexpr int TabWidth = 100;

QString databaseVersion()
{
    if (!DMFM().hasConnection())
        return {};
    return GetDatabaseVersion(DMFM().PADOConnetion1()).valueOr(QString());
}

} // namespace

const QString TfrmMain::MainFormCaption = QStringLiteral("Tovex Clohes System");

TfrmMain::TfrmMain(const QString &registryCatalog, QWidget *parent)
    : QMainWindow(parent), m_area(new QMdiArea(this)), m_menu(new MainMenuBar(*this, this)),
      m_backups(new BackupScheduler(this)), m_timers(new MainWindowTimers(*this)), m_registryCatalog(registryCatalog)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(MainFormCaption);
    setMenuBar(m_menu);

    m_area->setObjectName(QStringLiteral("dxTabbedMDIManager1"));
    m_area->setTabPosition(QTabWidget::South);
    m_area->setTabsClosable(true);
    m_area->setDocumentMode(true);
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_area->viewport()->installEventFilter(this);
    setCentralWidget(m_area);
    connect(m_area, &QMdiArea::subWindowActivated, this, &TfrmMain::updateCaption);

    for (int i = 0; i < int(m_panels.size()); ++i) {
        m_panels[i] = new QLabel(this);
        m_panels[i]->setObjectName(QString::fromLatin1(PanelNames[i]));
        m_panels[i]->setMinimumWidth(PanelWidths[i]);
        statusBar()->addWidget(m_panels[i], i + 1 == int(m_panels.size()) ? 1 : 0);
    }
    statusBar()->setObjectName(QStringLiteral("suiStatusBar1"));
    // A scheduled backup runs beside the windows; the status bar shows it while it lasts.
    m_backupProgress = new QProgressBar(this);
    m_backupProgress->setObjectName(QStringLiteral("pgbAutoBackUp"));
    m_backupProgress->setRange(0, 0);
    m_backupProgress->setMaximumWidth(160);
    m_backupProgress->hide();
    statusBar()->addPermanentWidget(m_backupProgress);
    connect(m_backups, &BackupScheduler::backupStarted, this, [this](const QString &file) {
        m_backupProgress->setToolTip(QStringLiteral("Auto BackUp: %1").arg(file));
        m_backupProgress->show();
    });
    connect(m_backups, &BackupScheduler::backupFinished, m_backupProgress, &QWidget::hide);

    qApp->setApplicationDisplayName(context().SoftwareName);
    qApp->setWindowIcon(ProgramIcon());
}

TfrmMain::~TfrmMain() = default;

bool TfrmMain::isTabbedView() const { return m_area->viewMode() == QMdiArea::TabbedView; }

void TfrmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    IniForm();
    m_timers->startForBook();
    // The workbench takes longer to build than the rest of the window: it opens once the
    // window has been painted, so that the window is up at once.
    windowHandle()->installEventFilter(this);
}

// The workbench windows open once the menu shows what the book uses, since they mirror it.
// A program that registered none of them (the tests of the main window) opens none.
void TfrmMain::openWorkbenchWindows()
{
    for (const char *className : {"TfrmGuidForm", "TfrmMainDock"})
        if (ModuleRegistry::instance().contains(QLatin1String(className)))
            OpenModuleWindow(QLatin1String(className), OpenMode::NewEachTime, m_area, this);
}

void TfrmMain::IniForm()
{
    VersionPrc();
    fillStatusBar(QString());
    QString showFlag = ReadIniValue(context().ConfigIniFile, QStringLiteral("MainForm"), QStringLiteral("MainShowFlag"));
    if (showFlag.isEmpty())
        showFlag = QStringLiteral("True");
    setTabbedView(showFlag == QLatin1String("True"));
    m_backups->start();
}

void TfrmMain::VersionPrc() { m_menu->applyVersionPrc(context()); }

// The texts after a change of book carry a blank after the colon, those of the first show
// none. The server is read again: the account window may have stored another one.
void TfrmMain::fillStatusBar(const QString &blank)
{
    LoginContext &login = context();
    login.ServerName = ReadIniValue(login.ConfigIniFile, QStringLiteral("SysSet"), QStringLiteral("servername"));
    m_panels[0]->setText(QStringLiteral("Server Name:") + blank + login.ServerName);
    m_panels[1]->setText(QStringLiteral("Account-book Name:") + blank + login.CurrentAccountName);
    m_panels[2]->setText(QStringLiteral("Operator:") + blank + login.CurrentUserName);
    m_panels[3]->setText(QStringLiteral("Edition:  ") + GetEditionName(ProgramEditionNo) + QStringLiteral(" V") +
                         databaseVersion());
}

// ---- module windows

void TfrmMain::setTabbedView(bool on)
{
    const QMdiArea::ViewMode mode = on ? QMdiArea::TabbedView : QMdiArea::SubWindowView;
    if (m_area->viewMode() != mode)
        m_area->setViewMode(mode);
    if (on)
        setUpTabBar();
    else
        m_tabBar = nullptr;
    updateCaption();
}

// The area makes a new tab bar each time the tabbed view is switched on.
void TfrmMain::setUpTabBar()
{
    QTabBar *bar = m_area->findChild<QTabBar *>(QString(), Qt::FindDirectChildrenOnly);
    if (!bar || bar == m_tabBar)
        return;
    m_tabBar = bar;
    bar->setObjectName(QStringLiteral("tabBar"));
    bar->setExpanding(false);
    bar->setElideMode(Qt::ElideRight);
    bar->setStyleSheet(QStringLiteral("QTabBar::tab { width: %1px; }").arg(TabWidth));
    bar->installEventFilter(this);
    connect(bar, &QTabBar::currentChanged, this, &TfrmMain::showActiveCloseButtonOnly);

    m_splitButton = new QToolButton(bar);
    m_splitButton->setObjectName(QStringLiteral("btnSplitForm"));
    m_splitButton->setAutoRaise(true);
    m_splitButton->setIcon(style()->standardIcon(QStyle::SP_TitleBarNormalButton));
    m_splitButton->setToolTip(QStringLiteral("Split Form"));
    connect(m_splitButton, &QToolButton::clicked, this, &TfrmMain::splitForms, Qt::QueuedConnection);
    placeSplitButton();
    m_splitButton->show();
    showActiveCloseButtonOnly();
}

void TfrmMain::placeSplitButton()
{
    if (!m_tabBar || !m_splitButton)
        return;
    const int side = qMax(16, m_tabBar->height() - 4);
    m_splitButton->setGeometry(m_tabBar->width() - side - 2, (m_tabBar->height() - side) / 2, side, side);
}

void TfrmMain::showActiveCloseButtonOnly()
{
    if (!m_tabBar)
        return;
    for (int i = 0; i < m_tabBar->count(); ++i)
        for (QTabBar::ButtonPosition side : {QTabBar::LeftSide, QTabBar::RightSide})
            if (QWidget *button = m_tabBar->tabButton(i, side))
                button->setVisible(i == m_tabBar->currentIndex());
}

void TfrmMain::updateCaption()
{
    QMdiSubWindow *active = m_area->activeSubWindow();
    if (!active || active->windowTitle().isEmpty())
        setWindowTitle(MainFormCaption);
    else
        setWindowTitle(QStringLiteral(" %1-%2").arg(MainFormCaption, active->windowTitle()));
}

// The edition's background picture fills the area. It is drawn when the area paints at a
// new size rather than on each resize: a start resizes the area several times before its
// first paint, and while the module windows cover it the area is not painted at all.
void TfrmMain::fitBackground()
{
    if (!context().SoftwareName.contains(QLatin1String("Zorv")))
        return;
    const QSize size = m_area->viewport()->size();
    if (m_area->background().texture().size() != size)
        m_area->setBackground(frmLogoImage().imgZorv_Background(size));
}

bool TfrmMain::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed()) {
        // the window paints as this event is handled; the workbench comes after it
        windowHandle()->removeEventFilter(this);
        QMetaObject::invokeMethod(this, &TfrmMain::openWorkbenchWindows, Qt::QueuedConnection);
    } else if (watched == m_area->viewport() && event->type() == QEvent::Paint) {
        fitBackground();
    } else if (watched == m_tabBar) {
        switch (event->type()) {
        case QEvent::Resize:
            placeSplitButton();
            break;
        case QEvent::ToolTip: {
            auto *help = static_cast<QHelpEvent *>(event);
            const int tab = m_tabBar->tabAt(help->pos());
            if (tab >= 0)
                QToolTip::showText(help->globalPos(), m_tabBar->tabText(tab), m_tabBar);
            else
                QToolTip::hideText();
            return true;
        }
        default:
            break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TfrmMain::splitForms()
{
    setTabbedView(false);
    for (const char *name : {"frmGuidForm", "frmMainDock"})
        if (QWidget *form = FindOpenForm(QString::fromLatin1(name)))
            form->close();
    // The tabs left come out at their own sizes, cascaded inside the area.
    const QList<QMdiSubWindow *> windows = m_area->subWindowList();
    for (int i = 0; i < windows.size(); ++i)
        PlaceInCascade(*m_area, *windows[i], i);
}

void TfrmMain::combineForms()
{
    setTabbedView(true);
    for (const char *name : {"frmGuidForm", "frmMainDock"})
        if (QWidget *form = FindOpenForm(QString::fromLatin1(name)))
            form->close();
}

// ---- operator and account book

// The open windows stay, but under the new operator's rights: those the operator may not
// open close, the others take the operator's rights on their actions.
void TfrmMain::changeOperator()
{
    if (!ChangeOperator(this))
        return;
    m_panels[2]->setText(QStringLiteral("Operator:") + context().CurrentUserName);
    for (const QPointer<TfrmRoot> &form : openModuleWindows())
        if (form)
            form->ReapplyUserRights();
}

void TfrmMain::changeAccountBook()
{
    // A change of book is a log-out: the windows of the book close first.
    if (!closeModuleWindows())
        return;
    switch (ChangeAccountBook(this, m_registryCatalog)) {
    case BookChange::Kept:
        // the previous book is open again, as after its login
        openWorkbenchWindows();
        return;
    case BookChange::PreviousLost:
        endForLostConnection();
        return;
    case BookChange::Changed:
        break;
    }
    if (!holdOpenBook()) {
        endForLostConnection();
        return;
    }
    VersionPrc();
    fillStatusBar(QStringLiteral(" "));
    m_timers->startForBook();
    openWorkbenchWindows();
    emit accountBookChanged();
}

QList<QPointer<TfrmRoot>> TfrmMain::openModuleWindows() const
{
    QList<QPointer<TfrmRoot>> forms;
    for (TfrmRoot *form : findChildren<TfrmRoot *>())
        if (form->isVisible() && (form->isWindow() || qobject_cast<QMdiSubWindow *>(form->parentWidget())))
            forms.append(form);
    return forms;
}

bool TfrmMain::closeModuleWindows()
{
    m_area->closeAllSubWindows();
    for (const QPointer<TfrmRoot> &form : openModuleWindows())
        if (form && form->isWindow())
            form->close();
    // a window that asks before it closes may have been kept open
    for (QMdiSubWindow *sub : m_area->subWindowList())
        if (sub->isVisible())
            return false;
    return openModuleWindows().isEmpty();
}

void TfrmMain::endForLostConnection()
{
    ShowConnectionLost();
    QCoreApplication::exit(1);
}

bool TfrmMain::holdOpenBook()
{
    auto held = DMFM().server().holdBook(context().CurrentDBName);
    if (!held) {
        ShowErrorBox(held.error());
        return false;
    }
    // the new hold is taken before the previous one goes
    m_bookLock = std::move(*held);
    return true;
}

// ---- closing

void TfrmMain::exitSystem() { close(); }

void TfrmMain::closeEvent(QCloseEvent *event)
{
    if (!AskYesNo(QStringLiteral("Hint"), QStringLiteral("Are you sure to exit the system?"))) {
        event->ignore();
        return;
    }
    WriteWindowLog([](db::Connection &connection) {
        return WriteUserLog(connection, context().CurrentUserName, QStringLiteral("exit system"));
    });
    event->accept();
    emit closed();
}

} // namespace tvx::frame
