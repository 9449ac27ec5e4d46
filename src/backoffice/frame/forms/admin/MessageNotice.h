#pragma once

#include <QString>

#include <memory>

namespace tvx::frame {

class TfrmShowMessage;

// A notice for the long steps of window-free routines (the `notice` callbacks): the message
// window appears with the first text, shows each further text at once and goes with an
// empty text or when the last copy goes. Copies share one window, so a routine may keep its
// own copy of the callback.
class MessageNotice {
public:
    MessageNotice();

    void operator()(const QString &text);

private:
    std::shared_ptr<std::unique_ptr<TfrmShowMessage>> m_window;
};

} // namespace tvx::frame
