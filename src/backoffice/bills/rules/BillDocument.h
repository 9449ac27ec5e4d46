#pragma once

#include "backoffice/bills/rules/BillKind.h"
#include "backoffice/bills/rules/HeaderDefaults.h"
#include "platform/db/DataSet.h"
#include "platform/db/Result.h"

#include <QString>

#include <functional>

namespace tvx::db {
class Connection;
}
namespace tvx::frame {
struct LoginContext;
}

namespace tvx::bills {

// One bill in memory: its header row, its lines and its colour/size rows, opened from the
// kind's three dictionary SQL texts, and the save and delete that write them back. Every
// write is one transaction; a failure rolls all of it back and comes back as the text the
// window shows.
class BillDocument {
public:
    BillDocument(db::Connection &connection, const frame::LoginContext &login, BillKind kind);

    const BillKind &kind() const { return m_kind; }
    db::Connection &connection() { return m_connection; }
    const frame::LoginContext &login() const { return m_login; }

    // Opens the stored bill `orderNo`; a number without a bill opens empty data sets.
    Status open(const QString &orderNo);
    Status reload() { return open(m_orderNo); }
    // An empty bill with one header row: the number the series would give next (taken for
    // good only by the save), the server date, the operator and the workstation's default
    // warehouse, client and supplier, each as findDefault finds it.
    Status startNew();
    // Editing a stored bill (false while a new one is being written).
    bool isStored() const { return m_stored; }
    QString orderNo() const { return m_orderNo; }

    // Checks of the bill's own, run by save() after the blank rows went and the sums came in;
    // the failure's text is the message.
    std::function<Status(BillDocument &)> validate;
    // Finds the records the new bill's defaults name; by default the active record itself.
    DefaultFinder findDefault;

    // Drops blank lines, copies the line sums into the header, validates, numbers a new bill
    // and writes header, lines and colour/size rows, replacing the stored ones when editing.
    Status save();
    // Deletes the stored bill; an audited bill is refused.
    Status remove();
    // Drops the current line and its colour/size rows from the bill being written; nothing
    // without a current line.
    void removeCurrentLine();

    db::DataSet header;
    db::DataSet lines;
    db::DataSet colorSizes;

private:
    Result<db::DataSet> openRows(const QString &key, const QString &orderNo);
    Status writeRows(bool replaceStored);
    void copySums();

    db::Connection &m_connection;
    const frame::LoginContext &m_login;
    BillKind m_kind;
    QString m_orderNo;
    bool m_stored = false;
};

// The failure text of a save from the database's error: a duplicate key of either server
// means another bill took the number.
QString SaveFailureText(const QString &error);

// Deletes the bill's colour/size rows, lines and header inside the caller's transaction,
// refusing an audited bill (AuditedBillText, or AuditedColorSizeBillText for a bill with
// colour/size rows). A bill without a header row passes.
Status DeleteBillRows(db::Connection &connection, const BillKind &kind, const QString &orderNo);

// Takes the next number of the series `billName` for good, inside the caller's transaction; an
// empty number is the failure "Fetch bill number failed! ...".
Result<QString> TakeBillNo(db::Connection &connection, const frame::LoginContext &login, const QString &billName);

// Writes orderNo into OrderNo of every row, posting each.
Status SetDetailBillNo(db::DataSet &rows, const QString &orderNo);

// The refusal of an audited bill's delete or re-save; the bills with colour/size rows have
// always said it in Chinese.
inline const char *const AuditedBillText = "The bill  has  audited,it can not be operated!";
inline const char *const AuditedColorSizeBillText = "该单已审核，不允许操作！";

} // namespace tvx::bills
