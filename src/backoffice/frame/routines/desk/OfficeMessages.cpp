/*
 * Passes messages between operators through the FZOAInfo table: sending inserts one row per
 * receiver with Flag 0, and taking selects a receiver's unread rows and sets each to Flag 1 before
 * handing it over. The two functions share nothing but that table. Sending runs in one
 * transaction, while taking claims row by row.
 */
#include "backoffice/frame/routines/desk/OfficeMessages.h"

#include "platform/db/Connection.h"
#include "platform/db/ValueCompare.h"

namespace tvx::frame {

Status SendOfficeMessage(db::Connection &connection, const QString &senderNo, const QStringList &receiverNos,
                         const QString &subject, const QString &text, const QDateTime &sentAt)
{
    // Trimming serves the test alone: a text of blanks is refused, while blanks around a real text
    // are stored with it.
    if (text.trimmed().isEmpty())
        return Status::failure(QStringLiteral("The message has no text."));
    if (receiverNos.isEmpty())
        return Status::failure(QStringLiteral("The message has no receiver."));
    db::Transaction tx(connection);
    if (!tx.started())
        return tx.beginStatus();
    auto insert = connection.prepare(
        QStringLiteral("INSERT INTO FZOAInfo (SendOperaterID, ReceiveOperaterID, SendTime, SendSubject, SendMsg, Flag) "
                       "VALUES (:SendOperaterID, :ReceiveOperaterID, :SendTime, :SendSubject, :SendMsg, 0)"));
    if (!insert)
        return Status::of(insert);
    // The prepared statement runs once per entry with fresh values; a number listed twice gets two
    // rows.
    for (const QString &receiverNo : receiverNos) {
        const auto written = insert->execute(db::Params{{QStringLiteral("SendOperaterID"), senderNo},
                                                        {QStringLiteral("ReceiveOperaterID"), receiverNo},
                                                        {QStringLiteral("SendTime"), sentAt},
                                                        {QStringLiteral("SendSubject"), subject},
                                                        {QStringLiteral("SendMsg"), text}});
        // Leaves before the commit, on which the rows already written for earlier receivers
        // depend.
        if (!written)
            return Status::of(written);
    }
    return tx.commit();
}

Result<QList<OfficeMessage>> TakeUnreadOfficeMessages(db::Connection &connection, const QString &receiverNo,
                                                      const QDateTime &receivedAt)
{
    using Messages = QList<OfficeMessage>;
    // COALESCE makes a NULL Flag count as unread, and the LEFT JOIN keeps messages whose sender
    // has no JBUser row.
    const auto unread = connection.query(
        QStringLiteral("SELECT a.OAInfoNo, a.SendTime, a.SendSubject, a.SendMsg, b.UserName AS SenDName "
                       "FROM FZOAInfo a LEFT JOIN JBUser b ON b.UserNo = a.SendOperaterID "
                       "WHERE COALESCE(a.Flag, 0) = 0 AND a.ReceiveOperaterID = :ReceiverNo ORDER BY a.OAInfoNo"),
        {{QStringLiteral("ReceiverNo"), receiverNo}});
    if (!unread)
        return Result<Messages>::failure(unread.error());
    Messages taken;
    if (unread->isEmpty())
        return taken;
    // The mark is conditional: of two programs polling for the same operator only the one
    // whose update changes the row shows the message.
    const QString mark = QStringLiteral("UPDATE FZOAInfo SET Flag = 1, ReceiveTime = :ReceiveTime "
                                        "WHERE OAInfoNo = :OAInfoNo AND COALESCE(Flag, 0) = 0");
    for (int r = 0; r < unread->rowCount(); ++r) {
        const qint64 id = unread->value(r, QStringLiteral("OAInfoNo")).toLongLong();
        const auto marked = connection.execute(mark, {{QStringLiteral("OAInfoNo"), id}, {QStringLiteral("ReceiveTime"), receivedAt}});
        if (!marked)
            return Result<Messages>::failure(marked.error());
        // No row changed means the message stopped being unread after the select, so it is skipped
        // and not shown twice.
        if (*marked != 1)
            continue;
        // A send time that yields no value becomes an invalid QDateTime; the message is still
        // delivered.
        const auto sent = db::valueForField(unread->value(r, QStringLiteral("SendTime")), QMetaType::QDateTime);
        taken.append({id, unread->value(r, QStringLiteral("SenDName")).toString(),
                      sent ? sent->toDateTime() : QDateTime(), unread->value(r, QStringLiteral("SendSubject")).toString(),
                      unread->value(r, QStringLiteral("SendMsg")).toString()});
    }
    return taken;
}

} // namespace tvx::frame
