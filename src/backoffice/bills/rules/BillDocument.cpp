/*
 * Loads one bill into three row sets, prepares a new one, and writes or deletes it as a whole.
 * save() tidies the rows in memory and hands them to writeRows(), which numbers and stores them in
 * one transaction; an edit is a delete of the stored rows followed by an insert of the shown ones.
 * The stored flag, set by open() and startNew(), picks between the edit and the new-bill path. The
 * sets are marked as saved after the commit. The free functions that touch the database start no
 * transaction, so their caller must hold one.
 */
#include "backoffice/bills/rules/BillDocument.h"

#include "backoffice/frame/routines/common/ServerTime.h"
#include "backoffice/frame/routines/metadata/ModuleMetadata.h"
#include "backoffice/frame/routines/numbering/Numbering.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/db/Connection.h"
#include "platform/db/SqlErrors.h"
#include "shared/routines/DataSetRoutines.h"
#include "shared/routines/RowWriting.h"

namespace tvx::bills {

namespace {

const QString OrderNoField = QStringLiteral("OrderNo");
// This text goes into the dictionary SQL as it stands, so that SQL must give the alias a to the
// table whose OrderNo is meant.
const QString BillCondition = QStringLiteral("a.OrderNo = :BillOrderNo");

// Stops at the first refused edit. Without this step a value still being typed would be missing
// from the sums and from the inserted rows.
Status postAll(BillDocument &bill)
{
    for (db::DataSet *rows : {&bill.header, &bill.lines, &bill.colorSizes}) {
        if (Status st = frame::PostPendingEdit(*rows); !st)
            return st;
    }
    return {};
}

} // namespace

QString SaveFailureText(const QString &error)
{
    // Tested by error kind because the raw text differs between database servers; other errors are
    // appended unchanged.
    if (db::isDuplicateKey(error))
        return QStringLiteral("Saving bill has failed!Reason: the same bill number exists.");
    return QStringLiteral("Saving bill has failed!Reason: ") + error;
}

Result<QString> TakeBillNo(db::Connection &connection, const frame::LoginContext &login, const QString &billName)
{
    // The last argument true uses the number up, where startNew() passes false for a preview. A
    // database error passes through below with its own text; an empty number from a successful
    // call is turned into a failure.
    auto taken = frame::GetNextBillNo(connection, login, billName, true);
    if (taken && taken->isEmpty())
        return Result<QString>::failure(
            QStringLiteral("Fetch bill number failed! Please make sure whether the network connection is normal."));
    return taken;
}

Status SetDetailBillNo(db::DataSet &rows, const QString &orderNo)
{
    // The number is bookkeeping, not an operator's edit: the line hooks stay out of it.
    const auto afterPost = std::exchange(rows.afterPost, nullptr);
    Status result;
    for (int row = 0; row < rows.rowCount() && result; ++row) {
        rows.setCurrentRow(row);
        if (!rows.setValue(OrderNoField, orderNo))
            result = Status::failure(QStringLiteral("The rows have no column OrderNo."));
        else
            result = rows.post();
    }
    // Reached after a failure too, because the loop ends on a bad result instead of returning;
    // otherwise the line hooks would stay switched off.
    rows.afterPost = afterPost;
    return result;
}

Status DeleteBillRows(db::Connection &connection, const BillKind &kind, const QString &orderNo)
{
    const db::Params key{{"OrderNo", orderNo}};
    // The header goes first and only while unaudited, so an audit committed meanwhile by
    // another workstation is seen here and not after the lines are gone.
    auto headers = connection.execute(
        QStringLiteral("DELETE FROM %1 WHERE OrderNo = :OrderNo AND COALESCE(CheckFlag, 0) = 0").arg(kind.headerTable),
        key);
    if (!headers)
        return Status::failure(headers.error());
    // No deleted row has two causes, and the count tells them apart: 1 means the header is there
    // but audited, so the delete is refused; 0 means there is no header, and leftover detail rows
    // are still removed below.
    if (*headers == 0) {
        auto audited = connection.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE OrderNo = :OrderNo").arg(kind.headerTable),
                                         key);
        if (!audited)
            return Status::failure(audited.error());
        if (audited->toInt() > 0)
            return Status::failure(QString::fromUtf8(kind.hasColorSizeRows() ? AuditedColorSizeBillText : AuditedBillText));
    }
    QStringList tables{kind.linesTable};
    if (kind.hasColorSizeRows())
        tables.prepend(kind.csTable);
    for (const QString &table : tables) {
        auto deleted = connection.execute(QStringLiteral("DELETE FROM %1 WHERE OrderNo = :OrderNo").arg(table), key);
        if (!deleted)
            return Status::failure(deleted.error());
    }
    return {};
}

BillDocument::BillDocument(db::Connection &connection, const frame::LoginContext &login, BillKind kind)
    : m_connection(connection), m_login(login), m_kind(std::move(kind))
{
    // The finder keeps references to the connection and the login, as the members do, so both must
    // outlive the document.
    findDefault = [&connection, &login](masterdata::LookupKind lookup, const QString &value,
                                        db::DataSet &found) -> Result<bool> {
        auto rows = masterdata::LookupRows(connection, login, lookup, masterdata::LookupKeyField(lookup), value);
        if (!rows)
            return Result<bool>::failure(rows.error());
        found = std::move(*rows);
        return !found.isEmpty();
    };
}

// Fetches the SQL text filed under `key`, fills the number condition into it and runs it with the
// number as a bound parameter.
Result<db::DataSet> BillDocument::openRows(const QString &key, const QString &orderNo)
{
    auto sql = frame::GetModuleSQL(m_connection, key);
    if (!sql)
        return Result<db::DataSet>::failure(sql.error());
    auto filled = frame::FillSqlCondition(*sql, BillCondition);
    if (!filled)
        return Result<db::DataSet>::failure(filled.error());
    return m_connection.query(*filled, {{"BillOrderNo", orderNo}});
}

// All sets are read into locals before any member changes, so a failing query leaves the shown
// bill, its number and its stored flag as they were.
Status BillDocument::open(const QString &orderNo)
{
    auto headerRows = openRows(m_kind.headerKey, orderNo);
    if (!headerRows)
        return Status::failure(headerRows.error());
    auto lineRows = openRows(m_kind.linesKey, orderNo);
    if (!lineRows)
        return Status::failure(lineRows.error());
    db::DataSet csRows;
    if (m_kind.hasColorSizeRows()) {
        auto opened = openRows(m_kind.csKey, orderNo);
        if (!opened)
            return Status::failure(opened.error());
        csRows = std::move(*opened);
    }
    header = std::move(*headerRows);
    lines = std::move(*lineRows);
    colorSizes = std::move(csRows);
    header.first();
    lines.first();
    colorSizes.first();
    m_orderNo = orderNo;
    // The header row alone decides whether the bill exists; lines without a header do not make it
    // a stored one.
    m_stored = !header.isEmpty();
    return {};
}

Status BillDocument::startNew()
{
    // Opening an empty number yields rowless sets that still have their columns, ready for append.
    // It also drops the shown rows, so a caller that needs them must copy them first, as
    // CopyIntoNewBill does.
    if (Status st = open(QString()); !st)
        return st;
    auto preview = frame::GetNextBillNo(m_connection, m_login, m_kind.billName, false);
    if (!preview)
        return Status::failure(preview.error());
    auto today = frame::GetServerTime(m_connection);
    if (!today)
        return Status::failure(today.error());
    header.append();
    header.setValue(OrderNoField, *preview);
    header.setValue(QStringLiteral("OrderDate"), today->date());
    header.setValue(QStringLiteral("Operator"), m_login.CurrentUserName);
    for (const HeaderDefaultValue &d : HeaderDefaultsFor(header, m_login)) {
        db::DataSet found;
        auto looked = findDefault(DefaultLookupKind(d.which), d.value, found);
        if (!looked)
            return Status::failure(looked.error());
        // A replaced finder may answer false and still leave rows behind; clearing them makes "not
        // found" reach ApplyHeaderDefault as an empty set.
        if (!*looked)
            found.clear();
        ApplyHeaderDefault(header, d.which, found);
    }
    if (header.hasField(QStringLiteral("SettleTypeFlag")))
        header.setValue(QStringLiteral("SettleTypeFlag"), 0);
    if (Status st = header.post(); !st)
        return st;
    m_orderNo = *preview;
    m_stored = false;
    return {};
}

// Null values count as 0: lines with 10, null and 2.5 give 12.5. A bill without lines gets 0, so
// no earlier total stays in the header.
void BillDocument::copySums()
{
    for (const QString &column : m_kind.sumColumns) {
        double sum = 0;
        for (int row = 0; row < lines.rowCount(); ++row)
            sum += lines.value(row, column).toDouble();
        header.setValue(column, sum);
    }
}

// The order matters: edits are posted before blank rows are judged, blank rows go before the sums
// are taken, and validate sees the rows and totals that will be written.
Status BillDocument::save()
{
    if (header.isEmpty())
        return Status::failure(QStringLiteral("There is no bill to save."));
    if (Status st = postAll(*this); !st)
        return st;
    if (Status st = frame::DeleteBlankRows(lines, m_kind.blankColumn); !st)
        return st;
    header.first();
    copySums();
    if (Status st = header.post(); !st)
        return st;
    if (validate) {
        if (Status st = validate(*this); !st)
            return st;
    }
    // Kept aside because writeRows() overwrites the header's number with the one it takes.
    const QString previewNo = header.text(OrderNoField);
    Status written = writeRows(m_stored);
    if (!written) {
        // The number of a failed new bill went back with the rollback; show the preview again.
        if (!m_stored) {
            header.first();
            header.setValue(OrderNoField, previewNo);
            ignoreResult(header.post(), "the header has no hooks that refuse its own number");
        }
        return written;
    }
    // Done after the commit, so that a failed save leaves the rows still marked as changed.
    header.acceptChanges();
    lines.acceptChanges();
    colorSizes.acceptChanges();
    m_orderNo = header.text(OrderNoField);
    m_stored = true;
    return {};
}

Status BillDocument::writeRows(bool replaceStored)
{
    auto fail = [](const QString &error) { return Status::failure(SaveFailureText(error)); };
    struct Target {
        const QString &table;
        db::DataSet &rows;
        const char *emptyText;
    };
    QList<Target> targets{{m_kind.headerTable, header, "The master sql sentence is empty!"},
                          {m_kind.linesTable, lines, "The list sql sentence is empty!"}};
    if (m_kind.hasColorSizeRows())
        targets.append({m_kind.csTable, colorSizes, "The CS sql sentence is empty!"});
    // The statements are built before the transaction opens, so a failure here costs no bill
    // number. inserts[i] belongs to targets[i]; both lists must keep the same order.
    QStringList inserts;
    for (const Target &t : targets) {
        auto sql = frame::BuildInsertSQL(m_connection, t.table, t.rows);
        if (!sql)
            return fail(sql.error());
        if (sql->isEmpty())
            return Status::failure(QString::fromUtf8(t.emptyText));
        inserts << *sql;
    }

    // Each early return below leaves the rollback to this object, which undoes the deletes and the
    // taking of the number together.
    db::Transaction transaction(m_connection);
    if (!transaction.started())
        return fail(transaction.beginStatus().error());
    QString orderNo = header.text(OrderNoField);
    if (replaceStored) {
        // A bill removed by another workstation is not written back behind its back.
        auto exists = frame::RecordExists(m_connection, m_kind.headerTable, OrderNoField, orderNo);
        if (!exists)
            return fail(exists.error());
        // This check is needed because DeleteBillRows accepts a bill without a header; without it
        // the inserts would bring the removed bill back.
        if (!*exists)
            return Status::failure(QStringLiteral("Saving bill has failed!Reason: the bill has been deleted by another user."));
        if (Status st = DeleteBillRows(m_connection, m_kind, orderNo); !st)
            return fail(st.error());
    } else {
        auto taken = frame::GetNextBillNo(m_connection, m_login, m_kind.billName, true);
        if (!taken)
            return fail(taken.error());
        if (taken->isEmpty())
            return Status::failure(
                QStringLiteral("Fetch bill number failed! Please make sure whether the network connection is normal."));
        orderNo = *taken;
    }
    // A new bill may move to another number here: if the preview showed 15 and another workstation
    // saved first, all rows now get 16. For an edit the number stays the same, and detail rows
    // added since the bill was opened receive it.
    for (db::DataSet *rows : {&header, &lines, &colorSizes}) {
        if (Status st = SetDetailBillNo(*rows, orderNo); !st)
            return st;
    }
    for (int i = 0; i < targets.size(); ++i) {
        if (Status st = frame::ExecInsertRows(m_connection, inserts[i], targets[i].rows); !st)
            return fail(st.error());
    }
    if (Status st = transaction.commit(); !st)
        return fail(st.error());
    return {};
}

Status BillDocument::remove()
{
    // The number shown in the header wins; the remembered one serves when there is no header row.
    const QString orderNo = header.isEmpty() ? m_orderNo : header.value(0, OrderNoField).toString();
    auto fail = [](const QString &error) { return Status::failure(QStringLiteral("Deleting bill has failed!The reason:") + error); };
    db::Transaction transaction(m_connection);
    if (!transaction.started())
        return fail(transaction.beginStatus().error());
    if (Status st = DeleteBillRows(m_connection, m_kind, orderNo); !st)
        return fail(st.error());
    if (Status st = transaction.commit(); !st)
        return fail(st.error());
    // Reading the deleted number again empties the three sets and clears the stored flag.
    return open(orderNo);
}

void BillDocument::removeCurrentLine()
{
    if (lines.currentRow() < 0)
        return;
    // SerialNo ties colour/size rows to their line, so it is read before the line goes.
    const int serial = lines.value(QStringLiteral("SerialNo")).toInt();
    // Runs from the bottom up so that a deletion shifts only rows already checked. With matches at
    // 1 and 2, going upwards from 0 would delete row 1, move the other match into its place and
    // skip it.
    for (int row = colorSizes.rowCount() - 1; row >= 0; --row) {
        if (colorSizes.value(row, QStringLiteral("SerialNo")).toInt() == serial) {
            colorSizes.setCurrentRow(row);
            colorSizes.deleteCurrent();
        }
    }
    lines.deleteCurrent();
}

} // namespace tvx::bills
