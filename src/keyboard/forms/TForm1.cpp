/*
 * Builds the on-screen keyboard window, its keys and its tray icon, and turns clicks into calls on
 * the key handler. Buttons are made once from the key layout; a click goes to onKey, which either
 * passes the key to the handler or changes the window itself. The handler answers through its
 * captionsChanged signal, on which all captions and highlights are read again from it. The numeric
 * pad is a child widget laid over the full keyboard, so changing layout means showing or hiding it
 * and resizing. Closing hides the window, and only the tray's Close ends the program.
 */
#include "keyboard/forms/TForm1.h"

#include "keyboard/forms/KeySkins.h"
#include "keyboard/forms/WindowDragger.h"
#include "keyboard/keys/KeyboardSettings.h"
#include "keyboard/keys/XTarget.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QTimer>

#include <algorithm>

namespace tvx::keyboard {

namespace {

QIcon trayIcon()
{
    const QIcon themed = QIcon::fromTheme(QStringLiteral("input-keyboard"));
    if (!themed.isNull())
        return themed;
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(2, 8, 28, 16, 3, 3);
    // Draws four small squares, at x = 6, 12, 18 and 24, as a row of keys above the space bar.
    for (int x = 6; x < 28; x += 6)
        painter.drawRect(x, 12, 3, 3);
    painter.drawRect(8, 18, 16, 3);
    return QIcon(pixmap);
}

// A style sheet's property selectors aren't evaluated again when a dynamic property changes, so
// the widget must be unpolished and polished to show it. That is costly for a whole keyboard,
// hence the early return; a property never set reads as false.
void setFlag(QWidget *widget, const char *name, bool on)
{
    if (widget->property(name).toBool() == on)
        return;
    widget->setProperty(name, on);
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
}

} // namespace

TForm1::TForm1(XTarget &target, QSettings &settings, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      m_target(target), m_settings(settings), m_handler(target)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Form1"));
    // Works with WindowDoesNotAcceptFocus and the NoFocus policies: typed keys are meant for
    // another window, which would lose the input focus if this one became active.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setStyleSheet(keyboardStyleSheet());
    // The keys and the tray must exist before the rest: the stored state is applied to m_pad,
    // refreshCaptions walks m_keys, and showError looks at m_tray.
    buildKeys();
    buildTray();
    connect(&m_handler, &KeyHandler::captionsChanged, this, &TForm1::refreshCaptions);
    connect(&m_handler, &KeyHandler::failed, this, &TForm1::showError);

    const LoadedKeyboardState loaded = loadKeyboardState(m_settings);
    m_numeric = loaded.state.numeric;
    m_storedPosition = loaded.state.position;
    m_pad->setVisible(m_numeric);
    setFixedSize(m_numeric ? NumericSize : FullSize);
    refreshCaptions();
    // Told once the event loop runs, so the message does not hold up the start.
    if (!loaded.damaged.isEmpty())
        QTimer::singleShot(0, this, [this, text = loaded.damaged.join(QLatin1Char('\n'))] { showError(text); });
}

// A latched modifier is a key-down without its key-up, so it is let go before the handler is
// destroyed. A failure is only logged, as the window is going away.
TForm1::~TForm1()
{
    if (auto st = m_handler.releaseAll(); !st)
        qWarning("tovexkeys: %s", qPrintable(st.error()));
}

void TForm1::buildKeys()
{
    m_pad = new QWidget(this);
    // The pad starts at the window's corner and has the size the window takes in the numeric
    // layout, so it then fills the window exactly.
    m_pad->setGeometry(QRect(QPoint(0, 0), NumericSize));
    // Without its own background the main keys underneath would show between the pad's keys.
    m_pad->setAutoFillBackground(true);
    auto *dragger = new WindowDragger(this);
    for (const KeyDef &key : keyLayout()) {
        QWidget *parent = key.block == Block::Pad ? m_pad : this;
        QWidget *widget = nullptr;
        if (key.role == KeyRole::Move) {
            auto *label = new QLabel(key.caption, parent);
            label->setCursor(Qt::SizeAllCursor);
            dragger->watch(label);
            widget = label;
        } else {
            auto *button = new QPushButton(parent);
            button->setFocusPolicy(Qt::NoFocus);
            button->setProperty("skin", skinOf(key));
            button->setCursor(key.role == KeyRole::Kex ? Qt::SizeAllCursor : Qt::PointingHandCursor);
            // This button both drags the window and toggles the navigation block. The dragger
            // swallows the release that ends a drag, so only a plain click reaches onKey.
            if (key.role == KeyRole::Kex)
                dragger->watch(button);
            // The lambda keeps a reference to the layout's entry, so the entries must live,
            // unmoved, as long as the buttons do.
            connect(button, &QPushButton::clicked, this, [this, &key] { onKey(key); });
            widget = button;
        }
        widget->setObjectName(key.id);
        // One pixel is taken off every side, leaving two between neighbours: a 40 by 40 cell holds
        // a 38 by 38 key.
        widget->setGeometry(key.rect.adjusted(1, 1, -1, -1));
        // Ids must be unique across both blocks: a second widget with the same id would replace
        // the first here, and refreshCaptions would no longer reach the first.
        m_keys.insert(key.id, widget);
    }
    m_pad->raise();
}

void TForm1::buildTray()
{
    m_tray = new QSystemTrayIcon(trayIcon(), this);
    auto *menu = new QMenu(this);
    menu->addAction(QStringLiteral("Show"), this, &TForm1::showKeyboard);
    menu->addAction(QStringLiteral("Close"), this, &TForm1::quit);
    m_tray->setContextMenu(menu);
    m_tray->setToolTip(QStringLiteral("Form1"));
    connect(m_tray, &QSystemTrayIcon::activated, this, [this, menu](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::DoubleClick)
            showKeyboard();
        else if (reason == QSystemTrayIcon::Trigger)
            menu->popup(QCursor::pos());
    });
    m_tray->show();
}

void TForm1::showKeyboard()
{
    show();
    raise();
}

// The set-up below runs on the first show only. Later shows keep the place the operator dragged
// the window to, and don't reset the handler.
void TForm1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    // winId() creates the native window if there is none yet, so the target gets a real id.
    m_target.track(winId());
    if (auto st = m_handler.reset(); !st)
        showError(st.error());
    placeAtStart();
}

void TForm1::placeAtStart()
{
    // A stored position wins while it lies on a screen; else the bottom-right corner of the
    // work area.
    if (m_storedPosition && QGuiApplication::screenAt(*m_storedPosition)) {
        move(*m_storedPosition);
        return;
    }
    // QRect::right() is the last pixel inside, hence the + 1. With a work area 1920 wide from 0
    // and a frame of 800, x is 1919 + 1 - 800 = 1120, and the window ends flush with the edge.
    const QRect area = screen()->availableGeometry();
    move(area.right() + 1 - frameGeometry().width(), area.bottom() + 1 - frameGeometry().height());
}

void TForm1::onKey(const KeyDef &key)
{
    // A default Status is a success, so the roles that only change the window report no error.
    Status done;
    switch (key.role) {
    case KeyRole::Coded: done = m_handler.press(key); break;
    case KeyRole::Caps: done = m_handler.toggleCaps(); break;
    case KeyRole::FKeyMode: done = m_handler.toggleFKeyMode(); break;
    case KeyRole::Kex: toggleNavigation(); break;
    case KeyRole::Num: switchLayout(!m_numeric); break;
    case KeyRole::Min: hide(); break;
    case KeyRole::Ime: // no input-method key is chosen yet: it sends nothing
    case KeyRole::Move: break;
    }
    if (!done)
        showError(done.error());
}

int TForm1::fullWidth() const { return FullSize.width() - (m_navigationHidden ? navigationWidth() : 0); }

// The navigation block's hidden state survives the numeric layout, because the full width is
// worked out anew by fullWidth().
void TForm1::switchLayout(bool numeric)
{
    // The right edge stays where it was, within the screen.
    const QRect area = screen()->availableGeometry();
    const int right = x() + width();
    const QSize size = numeric ? NumericSize : QSize(fullWidth(), FullSize.height());
    // A window at x 1000 and 900 wide has its right edge at 1900, so a 300 wide pad goes to 1600,
    // and back again to 1000. At x 0, growing from 300 to 900 would give -600 and is held at the
    // area's left. The inner max keeps the upper bound from falling below the lower one, which
    // std::clamp requires, when the window is wider than the screen area.
    const int left = std::clamp(right - size.width(), area.left(), std::max(area.left(), area.right() + 1 - size.width()));
    m_numeric = numeric;
    m_pad->setVisible(numeric);
    setFixedSize(size);
    move(left, y());
    update();
}

void TForm1::toggleNavigation()
{
    m_navigationHidden = !m_navigationHidden;
    // In the numeric layout only the flag changes; the width follows when switchLayout returns to
    // the full keyboard.
    if (!m_numeric)
        setFixedSize(fullWidth(), FullSize.height());
}

void TForm1::refreshCaptions()
{
    for (const KeyDef &key : keyLayout()) {
        auto *button = qobject_cast<QPushButton *>(m_keys.value(key.id));
        // The Move labels are in m_keys too; they fail the cast and keep their caption.
        if (!button)
            continue;
        QString caption = m_handler.caption(key);
        // A button takes a single "&" as the mark of a shortcut letter and doesn't draw it, so the
        // shifted "7" would appear empty.
        button->setText(caption.replace(QLatin1Char('&'), QStringLiteral("&&")));
        setFlag(button, "latched", m_handler.highlighted(key));
        setFlag(button, "enlarged", key.role == KeyRole::Caps && m_handler.capsOn());
    }
}

void TForm1::closeEvent(QCloseEvent *event)
{
    if (m_quitting) {
        event->accept();
        return;
    }
    // A close request hides the keyboard; it goes on running in the tray.
    event->ignore();
    // Held modifiers are let go before the window disappears, since they would go on affecting the
    // cashier's typing with no key in sight to release them. An error here or in saving is shown,
    // but doesn't stop the hiding.
    if (auto st = m_handler.releaseAll(); !st)
        showError(st.error());
    if (auto st = saveKeyboardState(m_settings, pos(), m_numeric); !st)
        showError(st.error());
    hide();
}

void TForm1::quit()
{
    // Must be set before close(), or closeEvent would take it for an ordinary close request and
    // only hide the window.
    m_quitting = true;
    if (auto st = m_handler.releaseAll(); !st)
        showError(st.error());
    close();
    QApplication::quit();
}

void TForm1::showError(const QString &error)
{
    qWarning("tovexkeys: %s", qPrintable(error));
    // A message box would take the focus from the cashier's window; the tray's balloon does not.
    if (m_tray && m_tray->isVisible() && QSystemTrayIcon::supportsMessages())
        m_tray->showMessage(QStringLiteral("Form1"), error, QSystemTrayIcon::Warning);
    else
        QMessageBox::warning(this, QStringLiteral("tovexkeys"), error);
}

} // namespace tvx::keyboard
