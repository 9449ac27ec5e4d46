#pragma once

#include <QString>

#include <functional>

namespace tvx::frame {

// What the back office does with a failure that no operation handled (see
// BackOfficeApplication): when the program's connection no longer answers, one attempt to
// open it again; when that fails too, the message "Can not connect to the server,system
// exit." and the end of the program. A failure while the connection answers is no loss of
// the connection: its own text is shown as an error, when it has one. Attached for the whole
// run; a failure raised while it runs (from the event loop of its message box) only shows
// its text, so the handler never runs inside itself.
class ConnectionLossHandler {
public:
    // `endProgram` ends the program; the default leaves the event loops with exit code 1.
    explicit ConnectionLossHandler(std::function<void()> endProgram = {});

    void operator()(const QString &what);

private:
    std::function<void()> m_endProgram;
    bool m_running = false;
};

// The message shown when the program cannot work on without its connection.
void ShowConnectionLost();

} // namespace tvx::frame
