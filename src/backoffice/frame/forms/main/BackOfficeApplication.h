#pragma once

#include <QApplication>
#include <QString>

#include <functional>

namespace tvx::frame {

// The application object of the back office. Nothing may be thrown through Qt, so an
// exception that an event handler lets escape ends here: it is handed to the handler of
// uncaught failures and the event counts as not handled.
class BackOfficeApplication : public QApplication {
    Q_OBJECT

public:
    // `what` is the exception's text, empty when it has none.
    using UncaughtHandler = std::function<void(const QString &what)>;

    BackOfficeApplication(int &argc, char **argv);

    void setUncaughtHandler(UncaughtHandler handler) { m_uncaught = std::move(handler); }
    bool notify(QObject *receiver, QEvent *event) override;

private:
    void uncaught(const QString &what);

    UncaughtHandler m_uncaught;
};

} // namespace tvx::frame
