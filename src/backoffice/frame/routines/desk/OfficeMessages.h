#pragma once

#include "platform/db/Result.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace tvx::db {
class Connection;
}

namespace tvx::frame {

// Internal messages between the operators of one account book (FZOAInfo): one row per
// message and receiver, written with Flag 0 and marked delivered (Flag 1, ReceiveTime) when
// the receiver's poll pops it up. Sender and receiver stamp the rows with their own PC's
// clock.

struct OfficeMessage {
    qint64 id = 0;         // OAInfoNo
    QString senderName;    // empty when the sender is no longer an operator
    QDateTime sendTime;
    QString subject;
    QString text;
};

// Sends the message to every receiver (operator numbers), in one transaction: either every
// receiver gets it or none does. An empty text or receiver list is refused.
Status SendOfficeMessage(db::Connection &connection, const QString &senderNo, const QStringList &receiverNos,
                         const QString &subject, const QString &text, const QDateTime &sentAt);

// The receiver's unread messages, oldest first, each marked delivered as it is taken. A
// message that another program of the same operator took first is left out, so every
// message pops up once.
Result<QList<OfficeMessage>> TakeUnreadOfficeMessages(db::Connection &connection, const QString &receiverNo,
                                                      const QDateTime &receivedAt);

} // namespace tvx::frame
