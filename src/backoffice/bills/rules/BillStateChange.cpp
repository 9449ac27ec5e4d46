/*
 * Moves a stored bill between unaudited, audited and reversed. Each change runs through run(),
 * which opens the transaction, lets the change do a conditional UPDATE followed by the kind's
 * posting hook, commits, and reads the bill again. The UPDATE comes first because its row count
 * proves that the bill was still in the expected state, so a hook does not post a change another
 * workstation has already made. A failure at any step before the commit undoes the flags and the
 * postings together.
 */
#include "backoffice/bills/rules/BillStateChange.h"

#include "backoffice/bills/rules/BillDocument.h"
#include "backoffice/frame/routines/common/ServerTime.h"
#include "backoffice/frame/routines/numbering/Numbering.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/db/Connection.h"
#include "shared/routines/DataSetRoutines.h"
#include "shared/routines/RowWriting.h"

#include <QDateTime>

namespace tvx::bills {

namespace {

// Reads row 0 and not the cursor's row; an empty result is what run() takes for "no bill".
QString shownOrderNo(const BillDocument &bill)
{
    return bill.header.isEmpty() ? QString() : bill.header.value(0, QStringLiteral("OrderNo")).toString();
}

// The server's clock is used, so workstations with wrong clocks stamp alike. 14:05:09.730 becomes
// 14:05:09 for DateTime and 00:00:00 of the same day for DateOnly.
Result<QVariant> stampTime(BillDocument &bill)
{
    auto now = frame::GetServerTime(bill.connection());
    if (!now)
        return Result<QVariant>::failure(now.error());
    const QTime time = now->time();
    if (bill.kind().auditStamp == StampKind::DateOnly)
        return QVariant(QDateTime(now->date(), QTime(0, 0)));
    return QVariant(QDateTime(now->date(), QTime(time.hour(), time.minute(), time.second())));
}

// Runs the conditional update; no row changed means the bill is not in the state the change
// starts from, and `refusal` is the answer.
Status changeState(BillDocument &bill, const QString &assignments, const QString &condition, db::Params params,
                   const QString &refusal)
{
    // The number is added here, so callers pass only the parameters their assignments use. The
    // condition is joined with AND as it stands; one that contains OR would need its own brackets.
    params.set(QStringLiteral("OrderNo"), shownOrderNo(bill));
    auto changed = bill.connection().execute(QStringLiteral("UPDATE %1 SET %2 WHERE OrderNo = :OrderNo AND %3")
                                                 .arg(bill.kind().headerTable, assignments, condition),
                                             params);
    if (!changed)
        return Status::failure(changed.error());
    if (*changed == 0)
        return Status::failure(refusal);
    return {};
}

// `change` runs inside the transaction and must not commit by itself. The reload comes after the
// commit, so the window shows the new stamps and whatever the hooks wrote to the bill's rows.
Status run(BillDocument &bill, const std::function<Status()> &change)
{
    if (shownOrderNo(bill).isEmpty())
        return Status::failure(bill.kind().texts.emptyBill);
    db::Transaction transaction(bill.connection());
    if (!transaction.started())
        return transaction.beginStatus();
    if (Status st = change(); !st)
        return st;
    if (Status st = transaction.commit(); !st)
        return st;
    return bill.reload();
}

// A hook that is not set counts as success, so a kind without postings still changes its state.
Status post(const std::function<Status(BillDocument &)> &hook, BillDocument &bill)
{
    return hook ? hook(bill) : Status();
}

const QString Unaudited = QStringLiteral("COALESCE(CheckFlag, 0) = 0");
// A bill that was reversed (HasRed) and a red copy (RedFlag) are both excluded, so neither can be
// un-audited or reversed again. Null flags count as 0, and a null CheckFlag fails the comparison
// with 1.
const QString AuditedNotRed = QStringLiteral("CheckFlag = 1 AND COALESCE(HasRed, 0) = 0 AND COALESCE(RedFlag, 0) = 0");

// Negates the kind's amount and quantity columns on every row shown.
Status negate(db::DataSet &rows, const QStringList &columns)
{
    for (int row = 0; row < rows.rowCount(); ++row) {
        rows.setCurrentRow(row);
        for (const QString &column : columns) {
            if (rows.hasField(column) && !rows.isNull(column))
                rows.setValue(column, -rows.value(column).toDouble());
        }
        if (Status st = rows.post(); !st)
            return st;
    }
    return {};
}

} // namespace

Status AuditBill(BillDocument &bill, const PostingHooks &hooks)
{
    // Bills that post what is stored read it again first; the others post what is shown.
    if (bill.kind().reloadBeforeAudit) {
        if (Status st = bill.reload(); !st)
            return st;
    }
    // Runs before the transaction opens, so a later failure of the audit does not roll back what
    // this hook did.
    if (Status st = post(hooks.prepareAudit, bill); !st)
        return st;
    return run(bill, [&]() -> Status {
        auto stamp = stampTime(bill);
        if (!stamp)
            return Status::failure(stamp.error());
        // If two workstations audit the same bill, the second update finds CheckFlag already 1,
        // changes no row and returns the "audited" text before its hook can post twice.
        if (Status st = changeState(bill, QStringLiteral("CheckFlag = 1, CheckMan = :CheckMan, CheckDate = :CheckDate"),
                                    Unaudited, {{"CheckMan", bill.login().CurrentUserName}, {"CheckDate", *stamp}},
                                    bill.kind().texts.audited);
            !st)
            return st;
        return post(hooks.audit, bill);
    });
}

Status UnAuditBill(BillDocument &bill, const PostingHooks &hooks)
{
    return run(bill, [&]() -> Status {
        // Kinds without a reversal may lack the RedFlag and HasRed columns, so their condition
        // must not name them.
        const QString audited = bill.kind().reversible ? AuditedNotRed : QStringLiteral("CheckFlag = 1");
        if (Status st = changeState(bill, QStringLiteral("CheckFlag = 0, CheckMan = '', CheckDate = NULL"), audited,
                                    {}, bill.kind().texts.notAudited);
            !st)
            return st;
        return post(hooks.unaudit, bill);
    });
}

Status InvalidateBill(BillDocument &bill, const PostingHooks &hooks)
{
    // A bill without a reversal is left as it is.
    if (!bill.kind().reversible)
        return Cancelled();
    // Taken before run() for the memo of the copy. copyNo lives outside the lambda because the
    // copy is opened by it after the commit.
    const QString reversedNo = shownOrderNo(bill);
    QString copyNo;
    Status done = run(bill, [&]() -> Status {
        // Marking the original first keeps a second reversal from getting as far as taking a
        // number or inserting another copy.
        if (Status st = changeState(bill, QStringLiteral("HasRed = 1"), AuditedNotRed, {}, bill.kind().texts.reversed);
            !st)
            return st;
        auto taken = TakeBillNo(bill.connection(), bill.login(), bill.kind().billName);
        if (!taken)
            return Status::failure(taken.error());
        copyNo = *taken;
        auto today = frame::GetServerTime(bill.connection());
        if (!today)
            return Status::failure(today.error());

        // A separate document holds the copy, so negating and renumbering leave the shown bill's
        // rows untouched if a later step fails.
        BillDocument copy(bill.connection(), bill.login(), bill.kind());
        copy.header = bill.header;
        copy.lines = bill.lines;
        copy.colorSizes = bill.colorSizes;
        // The window's padding rows are no lines of the bill.
        if (Status st = frame::DeleteBlankRows(copy.lines, bill.kind().blankColumn); !st)
            return st;
        copy.header.first();
        copy.header.setValue(QStringLiteral("RedFlag"), 1);
        copy.header.setValue(QStringLiteral("HasRed"), 0);
        copy.header.setValue(QStringLiteral("RedMan"), bill.login().CurrentUserName);
        copy.header.setValue(QStringLiteral("RedDate"), QDateTime(today->date(), QTime(0, 0)));
        copy.header.setValue(QStringLiteral("Memo"), bill.kind().redMemo.arg(reversedNo));
        // The colour/size rows go along negated, so that the copy takes back the stock of
        // every colour and size its bill moved.
        QList<std::pair<QString, db::DataSet *>> targets{{bill.kind().headerTable, &copy.header},
                                                        {bill.kind().linesTable, &copy.lines}};
        if (bill.kind().hasColorSizeRows())
            targets.append({bill.kind().csTable, &copy.colorSizes});
        // The rows must be complete before the insert loop below, which writes them as they then
        // stand. A line of 3 pieces for 30 is stored as -3 and -30 when both columns are listed as
        // negated.
        for (auto [table, rows] : targets) {
            if (Status st = negate(*rows, bill.kind().negatedColumns); !st)
                return st;
            if (Status st = SetDetailBillNo(*rows, copyNo); !st)
                return st;
        }
        for (auto [table, rows] : targets) {
            auto sql = frame::BuildInsertSQL(bill.connection(), table, *rows);
            if (!sql)
                return Status::failure(sql.error());
            if (Status st = frame::ExecInsertRows(bill.connection(), *sql, *rows); !st)
                return st;
        }
        // The hook receives the copy with its negated values and new number, not the original
        // bill.
        return post(hooks.reversal, copy);
    });
    if (!done)
        return done;
    // Replaces the original, which run() has just reloaded, so the window ends on the red copy.
    return bill.open(copyNo);
}

} // namespace tvx::bills
