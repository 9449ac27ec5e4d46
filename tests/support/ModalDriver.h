#pragma once

#include <QMetaObject>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>

namespace tvx::test {

// A dialog comes up after the caller's own work (a query, a save); on a loaded machine that
// can take seconds, so the limit is generous.
inline constexpr std::chrono::milliseconds ModalLimit{10000};

// Tells whether a watch for a modal window has acted; the watch goes on when this is dropped.
class ModalRun {
public:
    struct State {
        bool ran = false;
    };
    explicit ModalRun(std::shared_ptr<const State> state) : m_state(std::move(state)) {}
    bool ran() const { return m_state->ran; }

private:
    std::shared_ptr<const State> m_state;
};

// Runs `act` on the next window of `type` that becomes the active modal window, once it is
// the active window (keys reach the focused control of the active window only). The watch
// ends after `limit` and when the test function that started it is over, so it never acts
// on the dialog of a later test. A window that `act` left open, because a check in it
// failed, is closed so that the test goes on to report.
ModalRun watchModal(const QMetaObject &type, std::function<void(QWidget *)> act,
                    std::chrono::milliseconds limit = ModalLimit);

template <typename W>
ModalRun whenModal(std::function<void(W *)> act, std::chrono::milliseconds limit = ModalLimit)
{
    return watchModal(
        W::staticMetaObject, [act = std::move(act)](QWidget *w) { act(static_cast<W *>(w)); }, limit);
}

} // namespace tvx::test
