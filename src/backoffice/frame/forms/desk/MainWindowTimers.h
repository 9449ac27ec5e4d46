#pragma once

#include <QDateTime>
#include <QObject>

class QTimer;
class QWidget;

namespace tvx::frame {

class AutoBalanceTimer;

// The timers of the main window. Timer1 polls the internal messages of the logged-in
// operator each second, in account books that use them (USeOA), and pops up a notice per
// message, owned by the main window; an error switches it off for the rest of the run. The
// automatic POS daily balance (Timer2) runs at the times of Auto.ini. The main window starts
// both once it is shown after the login, and again for the new book after a change of book.
class MainWindowTimers : public QObject {
    Q_OBJECT

public:
    explicit MainWindowTimers(QWidget &main);

    QTimer *officePoll() const { return m_poll; }
    AutoBalanceTimer *autoBalance() const { return m_balance; }

    // Timer2 looks at the clock from `now` on; Timer1 runs when the open book uses internal
    // messages and no poll has failed.
    void startForBook(const QDateTime &now = QDateTime::currentDateTime());
    // One tick of Timer1.
    void pollOfficeMessages();

private:
    QWidget &m_main;
    QTimer *m_poll;
    AutoBalanceTimer *m_balance;
    bool m_pollFailed = false;
};

} // namespace tvx::frame
