#pragma once

#include "platform/db/Result.h"

#include <QLocalServer>
#include <QObject>

namespace tvx::keyboard {

// One running keyboard per user: a later start asks the running one to show itself and ends,
// so the point-of-sale program just starts the keyboard whenever it wants it shown.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(QString name = defaultName(), QObject *parent = nullptr);

    // The per-user name of the socket.
    static QString defaultName();

    // True when this process is now the running keyboard; false when another one was asked
    // to show itself.
    Result<bool> claim();

signals:
    void showRequested();

private:
    bool askRunning();
    QString m_name;
    QLocalServer m_server;
};

} // namespace tvx::keyboard
