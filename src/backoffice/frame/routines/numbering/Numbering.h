#pragma once

#include "platform/db/Result.h"

#include <QString>

namespace tvx::db {
class Connection;
}

namespace tvx::frame {

struct LoginContext;

// Identifiers handed out by the back office: internal keys of master rows, proposed visible
// codes, bill numbers from the series of JBBill, and the DownLogNo stamps the point of sale
// downloads by. Keys, stamps and committed bill numbers are safe under concurrent writers only
// because each is taken inside the transaction that writes the row: on SQLite that transaction
// holds the write lock from its start (BEGIN IMMEDIATE); on PostgreSQL keys and stamps take a
// transaction-scoped lock per table and bill counters advance by a row-locking update. Database
// errors come back as failures; the caller's transaction is then rolled back.

// Next internal key of `table`: OrgDptNo followed by a counter of `length` digits (1 to 6), or
// the largest key plus one. Keys are digits only; a wider key than 6 fails with "表序号超过6位".
// Call it inside the transaction that inserts the row.
Result<QString> GetNewKeyNo(db::Connection &connection, const LoginContext &login, const QString &table,
                            const QString &keyField, int length);

// Proposed code of exactly `length` digits: the largest numeric code of that length plus one,
// "0…01" for the first. A code past the width keeps all its digits. Codes are typed over by the
// operator and checked for uniqueness on save, so no lock is taken.
Result<QString> GetNewCode(db::Connection &connection, const QString &table, const QString &codeField, int length);

// Next number of the series `billName`, dated or running by the book's GetBillType. With
// `commit` the series is advanced at once by one statement, inside the caller's transaction
// when one is open (the number then belongs to that transaction: a rollback gives it back, and
// the series stays locked until the transaction ends, so take the number late in a save);
// without, the number is only looked at. An unknown series fails with "Can not find the bill
// type!" and leaves the caller's transaction as it was.
Result<QString> GetNextBillNo(db::Connection &connection, const LoginContext &login, const QString &billName,
                              bool commit);

// Running numbers: OrgDptNo + PreNo + counter padded to OrderNoLength digits (1 to 12).
Result<QString> GetNextBillNoSerial(db::Connection &connection, const LoginContext &login, const QString &billName,
                                    bool commit);

// Dated numbers: PreNo + "YYYYMMDD" + "-" + four-digit line, the line restarting on each server
// day; a BillDate later than today (server clock set back) is kept. From line 10,000 on the "-"
// gives way to the longer line, and when PreNo + date + line would pass 17 characters PreNo is
// cut from its front, so the number stays unique within the series, ends with the line, and
// keeps the whole date for lines of up to nine digits.
Result<QString> GetNextBillNoDated(db::Connection &connection, const QString &billName, bool commit);

// The DownLogNo stamp for a row written to `table`: the table's largest DownLogNo plus one.
// Call it inside the transaction that writes the row.
Result<qint64> NextDownLogNo(db::Connection &connection, const QString &table);

} // namespace tvx::frame
