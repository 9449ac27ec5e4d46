/*
 * Wraps Qt's event dispatch so that exceptions escaping an event handler reach one replaceable
 * callback.
 */
#include "backoffice/frame/forms/main/BackOfficeApplication.h"

#include <exception>

namespace tvx::frame {

BackOfficeApplication::BackOfficeApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool BackOfficeApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        uncaught(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        uncaught({});
    }
    return false;
}

void BackOfficeApplication::uncaught(const QString &what)
{
    // Calling an empty std::function would itself throw, here from inside a catch block of notify.
    if (m_uncaught)
        m_uncaught(what);
}

} // namespace tvx::frame
