/*
 * Runs the main window: two pages of buttons with matching keys, a line on the work mode and the
 * list of notices. A button and its key share one handler, and a handler with conditions
 * (connection, right, state of the shift) stops with a message at the first that fails. The state
 * is read from m_started at the time of each action. Mode line and notices are refreshed when the
 * window is shown and after a switch of mode. Leaving goes through closeEvent, which asks first
 * unless m_exitConfirmed is set.
 */
#include "pos/forms/main/TfrmMain.h"

#include "pos/forms/login/TfrmChangePasswor.h"
#include "pos/forms/main/TfrmPosAdminConfirm.h"
#include "pos/rules/PosLog.h"
#include "pos/rules/PosSettings.h"
#include "pos/rules/StoreRoutines.h"
#include "pos/rules/login/CashierRights.h"
#include "pos/rules/maintenance/LocalDataClearing.h"
#include "pos/rules/startup/Notices.h"
#include "shared/routines/MessageBoxes.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tvx::pos {

// `started` is kept by reference and must outlive the window, while `places` is moved in. Building
// the pages does not read the state; that waits for showEvent.
TfrmMain::TfrmMain(StartedPos &started, StartUpPlaces places, PosLog &log, QWidget *parent)
    : QWidget(parent), m_started(started), m_places(std::move(places)), m_log(log)
{
    setWindowTitle(QStringLiteral("Tovex  Business Pos System"));
    auto *layout = new QVBoxLayout(this);
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("MainForm1"));
    m_pages->setMaximumSize(900, 640);
    m_pages->addWidget(commonPage());
    m_pages->addWidget(otherPage());
    layout->addStretch();
    layout->addWidget(m_pages, 0, Qt::AlignCenter);
    layout->addStretch();
    // No button stands for this one; as a child of the window the shortcut works on both pages.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_C), this), &QShortcut::activated, this,
            &TfrmMain::clearLocalData);
}

// Lays the buttons two to a row from the given corner and gives each key a shortcut on the window.
// With firstRow 1 and firstColumn 1, the fifth button (at = 4) lands in row 1 + 4 / 2 = 3, column
// 1 + 4 % 2 = 1.
void TfrmMain::placeButtons(QWidget *page, QGridLayout &grid, int firstRow, int firstColumn,
                            std::initializer_list<MainButton> buttons)
{
    int at = 0;
    for (const MainButton &b : buttons) {
        auto *button = new QPushButton(QString::fromLatin1(b.caption), page);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setMinimumSize(200, 70);
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QPushButton::clicked, this, b.handler);
        grid.addWidget(button, firstRow + at / 2, firstColumn + at % 2);
        ++at;
        // The keys work on whichever page is shown; Esc is on both pages and needs one shortcut.
        if (findChild<QShortcut *>(b.key.toString()))
            continue;
        auto *shortcut = new QShortcut(b.key, this);
        // The name is what the search above looks for. Esc from the first page is found when the
        // second page is built, so both entries must name the same handler.
        shortcut->setObjectName(b.key.toString());
        connect(shortcut, &QShortcut::activated, this, b.handler);
    }
}

QWidget *TfrmMain::commonPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("Common features"));
    auto *grid = new QGridLayout(page);
    m_information = new QLabel(page);
    m_information->setObjectName(QStringLiteral("lblInformation"));
    grid->addWidget(new QLabel(QStringLiteral("Information"), page), 0, 0);
    grid->addWidget(m_information, 0, 1, 1, 2);
    m_notices = new QListWidget(page);
    m_notices->setObjectName(QStringLiteral("ListView2"));
    m_notices->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_notices->setFocusPolicy(Qt::NoFocus);
    connect(m_notices, &QListWidget::itemClicked, this, &TfrmMain::openNotice);
    // Four rows high, to stand beside the eight buttons placed two to a row from row 1.
    grid->addWidget(m_notices, 1, 0, 4, 1);
    placeButtons(page, *grid, 1, 1,
                 {{"Take over the shift(F2)", "btnTakeOver", QKeySequence(Qt::Key_F2), &TfrmMain::takeOver},
                  {"Hand over the shift(F3)", "btnHandOver", QKeySequence(Qt::Key_F3), &TfrmMain::handOver},
                  {"Change password(F4)", "btnChangePassword", QKeySequence(Qt::Key_F4), &TfrmMain::changePassword},
                  {"Other features(F5)", "btnOtherFeatures", QKeySequence(Qt::Key_F5), &TfrmMain::showOtherFeatures},
                  {"Sales(F6)", "btnSales", QKeySequence(Qt::Key_F6), &TfrmMain::sales},
                  {"Parameters setting(F7)", "btnParameters", QKeySequence(Qt::Key_F7), &TfrmMain::notAvailable},
                  {"Switch Work Mode(F8)", "btnSwitchWorkMode", QKeySequence(Qt::Key_F8), &TfrmMain::switchWorkMode},
                  {"Exit System(Esc)", "btnExit", QKeySequence(Qt::Key_Escape), &TfrmMain::exitSystem}});
    return page;
}

QWidget *TfrmMain::otherPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("Other features"));
    auto *grid = new QGridLayout(page);
    placeButtons(page, *grid, 0, 0,
                 {{"Look Sales list(F9)", "btnSalesList", QKeySequence(Qt::Key_F9), &TfrmMain::notAvailable},
                  {"Look Goods(F10)", "btnGoods", QKeySequence(Qt::Key_F10), &TfrmMain::notAvailable},
                  {"Look member data(F11)", "btnMembers", QKeySequence(Qt::Key_F11), &TfrmMain::notAvailable},
                  {"Sales promotion goods(F12)", "btnPromotionGoods", QKeySequence(Qt::Key_F12), &TfrmMain::notAvailable},
                  {"Current stock(Ctrl+K)", "btnCurrentStock", QKeySequence(Qt::CTRL | Qt::Key_K), &TfrmMain::currentStock},
                  {"Common features(Ctrl+F1)", "btnCommonFeatures", QKeySequence(Qt::CTRL | Qt::Key_F1),
                   &TfrmMain::showCommonFeatures},
                  {"Exit System(Esc)", "btnExitOther", QKeySequence(Qt::Key_Escape), &TfrmMain::exitSystem}});
    return page;
}

void TfrmMain::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    showWorkMode();
    loadNotices();
    m_pages->setCurrentIndex(0);
}

void TfrmMain::showWorkMode()
{
    const PosState &s = m_started.state;
    // One arg() call with four strings fills the places in a single pass; with chained calls, a
    // shop name containing "%3" would be filled in as well.
    m_information->setText(QStringLiteral("%1    Shop: %2    Warehouse: %3    Cashier: %4")
                               .arg(m_started.stores->linked() ? QStringLiteral("Linked-Net Sale")
                                                               : QStringLiteral("Off-net sale"),
                                    s.shop.shopName, s.shop.storeName, s.cashier.cashierName));
}

void TfrmMain::loadNotices()
{
    // Cleared before the mode is looked at, so off-net sale shows an empty list and not the
    // notices of the last connection; central() is used only past that test.
    m_notices->clear();
    if (!m_started.stores->linked())
        return;
    const auto notices = ReadRecentNotices(*m_started.stores->central());
    if (!notices) {
        frame::ShowFailureBox(notices.error());
        return;
    }
    for (const PosNotice &notice : *notices) {
        auto *item = new QListWidgetItem(notice.subject, m_notices);
        // The list owns the item through its parent argument; the number travels with it for
        // openNotice.
        item->setData(Qt::UserRole, notice.afficheNo);
    }
}

// Tells the cashier itself, so a caller that gets false simply returns.
bool TfrmMain::linkedNetOnly()
{
    if (m_started.stores->linked())
        return true;
    frame::ShowHintBox(QString::fromLatin1(LinkedNetOnlyText));
    return false;
}

bool TfrmMain::hasRight(int right)
{
    const auto allowed =
        CheckCashierRight(m_started.stores->work(), m_started.state.cashier.cashierNo, static_cast<CashierRight>(right));
    // A check that could not run counts as no right and shows its own message; *allowed may only
    // be read after this test.
    if (!allowed) {
        frame::ShowFailureBox(allowed.error());
        return false;
    }
    if (!*allowed)
        frame::ShowHintBox(QString::fromLatin1(NotAuthorizedText));
    return *allowed;
}

void TfrmMain::takeOver()
{
    if (!hasRight(static_cast<int>(CashierRight::TakeOverShift)))
        return;
    const PosShift &shift = m_started.state.shift;
    // With shiftOver true no shift is open, so nothing blocks the take-over at this point.
    // Otherwise the cashier still on duty is looked up by number and named in the refusal.
    if (shift.shiftOver) {
        notAvailable();
        return;
    }
    const auto name = LookupFieldValueOn(*m_started.stores, false, QStringLiteral("QTCashier"),
                                         QStringLiteral("CashierNo"), shift.operatorNo, QStringLiteral("CashierName"));
    if (!name) {
        frame::ShowFailureBox(name.error());
        return;
    }
    frame::ShowHintBox(QStringLiteral("Someone haven't handed over the shift,you can not take over the shift!\r\n"
                                      " The cashier who is on duty,is: ") +
                       *name + QStringLiteral(" !"));
}

void TfrmMain::handOver()
{
    if (!hasRight(static_cast<int>(CashierRight::HandOverShift)))
        return;
    // The reverse of takeOver: here an open shift is required.
    if (m_started.state.shift.shiftOver) {
        frame::ShowHintBox(QStringLiteral("You didn't take over the shift,unable to  hand over the shift!"));
        return;
    }
    notAvailable();
}

void TfrmMain::changePassword()
{
    if (!linkedNetOnly())
        return;
    // The right is not tested here, since the dialog tests it when it is shown; exec() blocks, so
    // the dialog can live on the stack.
    TfrmChangePasswor dialog(*m_started.stores, m_started.state.cashier.cashierNo, this);
    dialog.exec();
}

void TfrmMain::showOtherFeatures() { m_pages->setCurrentIndex(1); }

void TfrmMain::showCommonFeatures() { m_pages->setCurrentIndex(0); }

void TfrmMain::sales()
{
    if (m_started.state.shift.shiftOver) {
        frame::ShowHintBox(QStringLiteral("You didn't take over the shift ,unable to sell"));
        return;
    }
    notAvailable();
}

void TfrmMain::notAvailable() { frame::ShowHintBox(QString::fromLatin1(NotAvailableYetText)); }

void TfrmMain::switchWorkMode()
{
    PosConnections &stores = *m_started.stores;
    const QString question = stores.linked() ? QStringLiteral("Do you want switch to the [off-net sale] mode?")
                                             : QStringLiteral("Do you want switch to the [linked-net sale] mode?");
    if (!frame::AskYesNo(QString(), question))
        return;
    // Back to linked-net with what the settings file says now, not what was typed at start-up.
    const auto login = ReadConnectSettings(m_places.iniFile);
    // The settings are read before anything is switched, in both directions, so an unreadable file
    // leaves the mode as it was.
    if (!login) {
        frame::ShowFailureBox(login.error());
        return;
    }
    const Status switched =
        stores.switchWorkMode({*login, m_places.hosted, m_places.dataRoot, m_places.registryCatalog});
    // linked() is asked after the switch, so this names the new mode; it is logged only on
    // success, otherwise the error is.
    const QString mode = stores.linked() ? QStringLiteral("linked-net sale") : QStringLiteral("off-net sale");
    ignoreResult(m_log.write(PosLog::Kind::ModeSwitch, switched ? mode : switched.error()),
                 "the window shows the mode as well");
    if (!switched)
        frame::ShowMessage({QStringLiteral("Hint"), switched.error()});
    // Refreshed after a failure too, so the window shows the mode the stores are in.
    showWorkMode();
    loadNotices();
}

void TfrmMain::currentStock()
{
    if (linkedNetOnly())
        notAvailable();
}

void TfrmMain::openNotice(QListWidgetItem *item)
{
    // A notice without a number does not react to the click.
    if (!item->data(Qt::UserRole).toString().isEmpty())
        notAvailable();
}

void TfrmMain::clearLocalData()
{
    if (!frame::AskYesNo(QString(), QString::fromLatin1(ClearDataQuestionText)))
        return;
    // Starts as the off-net refusal, which stands unless the stores are linked; clearing then also
    // needs an administrator's confirmation.
    Status cleared = Status::failure(QString::fromLatin1(LinkedNetOnlyText));
    if (m_started.stores->linked()) {
        TfrmPosAdminConfirm confirm(*m_started.stores->central(), this);
        // Both the accepted dialog and confirmed() are required, and ClearLocalData is called only
        // when they hold, since ?: evaluates just one branch.
        cleared = confirm.exec() == QDialog::Accepted && confirm.confirmed()
                      ? ClearLocalData(*m_started.stores, m_places.iniFile)
                      : Status::failure(QStringLiteral("No system administrator has confirmed it."));
    }
    if (!cleared) {
        ignoreResult(m_log.write(PosLog::Kind::Error, cleared.error()), "the message box tells it as well");
        frame::ShowMessage({QString(), QStringLiteral("Clearing the data failed,Reason: ") + cleared.error()});
    }
    // Set before close(), which calls closeEvent at once; otherwise the exit question would
    // follow.
    m_exitConfirmed = true;
    emit endProgram();
    close();
}

void TfrmMain::exitSystem() { close(); }

void TfrmMain::closeEvent(QCloseEvent *event)
{
    if (m_exitConfirmed) {
        event->accept();
        return;
    }
    // An open shift gets the stronger warning but does not prevent leaving.
    const QString question =
        m_started.state.shift.shiftOver
            ? QStringLiteral("Are you sure to  exit system?")
            : QStringLiteral("You did not do[Hand over the shift],exiting the system may cause financial result "
                             "problems \r\n  Are you sure to exit system?");
    if (frame::AskYesNo(QString(), question)) {
        event->accept();
        return;
    }
    // An ignored close event keeps the window open.
    event->ignore();
}

} // namespace tvx::pos
