/*
 * Turns touched keys into key-down and key-up calls on the sink and keeps the modifier, F-key and
 * Caps state behind the captions. A touched modifier is sent down and stays down as a latch; the
 * next ordinary key is sent under it, and a timer lets the latches go shortly afterwards. A new
 * touch first completes a release still waiting, so one key's modifiers don't leak into the next.
 * Win follows its own rules and outlasts some of these releases. State changes are announced by
 * captionsChanged, after which the window asks for captions and highlights.
 */
#include "keyboard/keys/KeyHandler.h"

#include "keyboard/keys/VirtualKeys.h"

#include <QHash>

#include <optional>

namespace tvx::keyboard {

namespace {

// The letters share this code, so which letter is meant comes from the key's caption.
constexpr int LetterCode = 4;

int modifierKey(Latch latch)
{
    switch (latch) {
    case Latch::Shift: return vk::Shift;
    case Latch::Alt: return vk::Alt;
    case Latch::Ctrl: return vk::Ctrl;
    case Latch::Win: return vk::Win;
    }
    return 0;
}

// The F-key a code sends in F-key mode: the top row's "1".."9", "0", "-" and "=".
std::optional<int> fKeyOf(int code)
{
    // "4" is three after "1" and gives F1 + 3, which is F4. This relies on the F-key codes being
    // consecutive.
    if (code >= '1' && code <= '9')
        return vk::F1 + (code - '1');
    switch (code) {
    case '0': return vk::F1 + 9;
    case vk::Minus: return vk::F1 + 10;
    case 187: return vk::F1 + 11;
    default: return std::nullopt;
    }
}

// The virtual key of an ordinary key outside F-key mode.
std::optional<int> ordinaryKeyOf(const KeyDef &key)
{
    const int code = key.code;
    // A letter's virtual key is its capital's character code, so "a" gives 65. The case typed
    // depends on Shift and Caps, not on this value. A letter key must have a caption.
    if (code == LetterCode)
        return key.caption.toUpper().at(0).unicode();
    // Codes in these ranges are virtual keys already and pass unchanged; the table below
    // translates the others, such as 72 to 38.
    if ((code >= '0' && code <= '9') || (code >= 96 && code <= 105) || (code >= 186 && code <= 192)
        || (code >= 219 && code <= 222))
        return code;
    static const QHash<int, int> named = {
        {19, vk::Enter}, {20, vk::Escape}, {21, vk::Back}, {22, vk::Tab}, {23, vk::Space},
        {71, 36}, {72, 38}, {73, 33}, {75, 37}, {77, 39}, {79, 35}, {80, 40}, {81, 34}, {82, 45}, {83, 46},
    };
    if (auto it = named.find(code); it != named.end())
        return *it;
    return std::nullopt;
}

// Shift, Alt and Ctrl have two codes each. Both drive the same latch, which remembers the code
// that set it.
std::optional<Latch> latchOf(int code)
{
    switch (code) {
    case 10: return Latch::Win;
    case 13: case 14: return Latch::Shift;
    case 15: case 16: return Latch::Alt;
    case 17: case 18: return Latch::Ctrl;
    default: return std::nullopt;
    }
}

constexpr int AppCode = 12;

const QHash<QString, QString> &shiftedCaptions()
{
    static const QHash<QString, QString> captions = {
        {"`", "~"}, {"1", "!"}, {"2", "@"}, {"3", "#"}, {"4", "$"}, {"5", "%"}, {"6", "^"}, {"7", "&"},
        {"8", "*"}, {"9", "("}, {"0", ")"}, {"-", "_"}, {"=", "+"}, {"[", "{"}, {"]", "}"}, {";", ":"},
        {"'", "\""}, {"\\", "|"}, {",", "<"}, {".", ">"}, {"/", "?"},
    };
    return captions;
}

} // namespace

KeyHandler::KeyHandler(KeySink &sink, QObject *parent) : QObject(parent), m_sink(sink)
{
    m_release.setSingleShot(true);
    m_release.setInterval(ReleaseDelayMs);
    // No caller is waiting when the timer fires, so an error can only leave through the failed
    // signal.
    connect(&m_release, &QTimer::timeout, this, [this] {
        if (auto st = settle(); !st)
            emit failed(st.error());
    });
}

Status KeyHandler::press(const KeyDef &key)
{
    // With Shift latched, "a" and then "b" within 50 ms: Shift is still down when "b" is touched.
    // It is released here first, so only the "a" is shifted.
    if (auto st = settle(); !st)
        return st;
    if (auto st = m_sink.raiseTarget(); !st)
        return st;
    if (auto latch = latchOf(key.code)) {
        if (auto st = toggleLatch(*latch, key.code); !st)
            return st;
        // Win stays held for the key that follows, while the other latches are let go after the
        // delay.
        if (*latch == Latch::Win)
            return releaseLater(false);
        // Shift and F-key mode both recaption the top row, so touching Shift, on or off, ends that
        // mode.
        if (*latch == Latch::Shift)
            m_fKeyMode = false;
        emit captionsChanged();
        // Touching Shift, Alt or Ctrl lets go of a held Win.
        return releaseWin();
    }
    if (key.code == AppCode) {
        if (auto st = sendKey(vk::Apps); !st)
            return st;
        return releaseLater(false);
    }
    // In F-key mode the latches stay, so a latched Alt with "4" gives Alt+F4 and stays.
    if (auto fKey = fKeyOf(key.code); fKey && m_fKeyMode)
        return sendKey(*fKey);
    const auto virtualKey = ordinaryKeyOf(key);
    // Nothing was sent, so no release is scheduled and the latches wait for the next key.
    if (!virtualKey)
        return Status::failure(QStringLiteral("The key \"%1\" sends nothing.").arg(key.id));
    if (auto st = sendKey(*virtualKey); !st)
        return st;
    // An ordinary key uses up every latch, Win included.
    return releaseLater(true);
}

Status KeyHandler::toggleFKeyMode()
{
    m_fKeyMode = !m_fKeyMode;
    emit captionsChanged();
    return {};
}

Status KeyHandler::toggleCaps()
{
    if (auto st = settle(); !st)
        return st;
    // The system is asked instead of flipping m_caps, because another keyboard may have changed
    // Caps Lock since. If the system has it on while m_caps is still false, the new state is
    // rightly off.
    const auto systemCaps = m_sink.capsLockOn();
    if (!systemCaps)
        return Status::of(systemCaps);
    m_caps = !*systemCaps;
    if (auto st = m_sink.raiseTarget(); !st)
        return st;
    const Status sent = sendKey(vk::CapsLock);
    emit captionsChanged();
    return sent;
}

// Forgets the latches without sending key-ups, unlike releaseAll, so it suits a start at which
// this handler holds nothing down. If Caps Lock can't be read, m_caps keeps its value and the
// error is returned after the rest was reset.
Status KeyHandler::reset()
{
    m_release.stop();
    m_releasePending = false;
    m_pendingWin = false;
    for (int &code : m_latchedBy)
        code = 0;
    m_fKeyMode = false;
    const auto systemCaps = m_sink.capsLockOn();
    if (systemCaps)
        m_caps = *systemCaps;
    emit captionsChanged();
    return Status::of(systemCaps);
}

Status KeyHandler::releaseAll()
{
    m_release.stop();
    m_releasePending = false;
    m_pendingWin = false;
    Status first;
    for (Latch latch : {Latch::Shift, Latch::Alt, Latch::Ctrl, Latch::Win})
        if (auto st = releaseNow(latch); !st && first)
            first = st;
    emit captionsChanged();
    return first;
}

bool KeyHandler::highlighted(const KeyDef &key) const
{
    if (key.role == KeyRole::FKeyMode)
        return m_fKeyMode;
    const auto latch = latchOf(key.code);
    // Compared by code, so of the two Shift keys only the touched one lights up: with 13 latched,
    // 14 stays plain.
    return key.role == KeyRole::Coded && latch && m_latchedBy[int(*latch)] == key.code;
}

QString KeyHandler::caption(const KeyDef &key) const
{
    if (key.role != KeyRole::Coded)
        return key.caption;
    if (key.code == LetterCode)
        return latched(Latch::Shift) || m_caps ? key.caption.toUpper() : key.caption;
    // Keys outside the main block keep their caption even where their code is one that fKeyOf or
    // Shift would change.
    if (key.block != Block::Main)
        return key.caption;
    // F-key mode is tested before Shift and wins. For "0" the value is F1 + 9, shown as F10.
    if (auto fKey = fKeyOf(key.code); fKey && m_fKeyMode)
        return QStringLiteral("F%1").arg(*fKey - vk::F1 + 1);
    // A caption without a shifted partner, such as a named key's, falls back to itself.
    if (latched(Latch::Shift))
        return shiftedCaptions().value(key.caption, key.caption);
    return key.caption;
}

Status KeyHandler::sendKey(int virtualKey)
{
    // Looked up before anything is sent, so an unknown key leaves no half-finished press.
    const auto keysym = keysymOf(virtualKey);
    if (!keysym)
        return Status::failure(QStringLiteral("No key is known for the virtual key %1.").arg(virtualKey));
    if (auto st = m_sink.keyDown(*keysym); !st)
        return st;
    return m_sink.keyUp(*keysym);
}

Status KeyHandler::toggleLatch(Latch latch, int code)
{
    // Either key of a pair releases the latch: set by 13, it is let go by 14 too.
    if (latched(latch))
        return releaseNow(latch);
    const auto keysym = keysymOf(modifierKey(latch));
    if (auto st = m_sink.keyDown(*keysym); !st)
        return st;
    // Recorded only after the key-down succeeded, so a failed touch leaves the modifier unlatched.
    m_latchedBy[int(latch)] = code;
    return {};
}

Status KeyHandler::releaseNow(Latch latch)
{
    if (!latched(latch))
        return {};
    // The latch is cleared even when the key-up fails: a second try would fail alike, and the
    // captions must not claim a held key.
    m_latchedBy[int(latch)] = 0;
    return m_sink.keyUp(*keysymOf(modifierKey(latch)));
}

Status KeyHandler::releaseLatches()
{
    Status first;
    // Win is left out, because settle() releases it only when an ordinary key asked for that.
    for (Latch latch : {Latch::Shift, Latch::Alt, Latch::Ctrl})
        if (auto st = releaseNow(latch); !st && first)
            first = st;
    return first;
}

Status KeyHandler::releaseWin() { return releaseNow(Latch::Win); }

Status KeyHandler::releaseLater(bool win)
{
    // Once asked for, Win's release stays asked for until settle() or a full release clears it.
    m_pendingWin = m_pendingWin || win;
    m_releasePending = true;
    m_release.start();
    emit captionsChanged();
    return {};
}

// Runs from the timer or from the next touch, whichever comes first. Clearing the pending flag and
// stopping the timer makes the other one find nothing to do.
Status KeyHandler::settle()
{
    if (!m_releasePending)
        return {};
    m_release.stop();
    m_releasePending = false;
    Status first = releaseLatches();
    if (m_pendingWin) {
        m_pendingWin = false;
        if (auto st = releaseWin(); !st && first)
            first = st;
    }
    emit captionsChanged();
    return first;
}

} // namespace tvx::keyboard
