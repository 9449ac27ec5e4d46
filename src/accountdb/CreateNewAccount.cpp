/*
 * Cuts an account book down to the bills of one period and rescales its selling prices. The inputs
 * are checked first; then the table names are read once and passed to both steps, which skip the
 * tables the book lacks. Both steps run in one transaction, and an error in either returns before
 * the commit, so the book is not left with only one of them done.
 */
#include "accountdb/CreateNewAccount.h"

#include "accountdb/ProcedureInput.h"
#include "platform/db/Connection.h"

#include <QDateTime>
#include <QStringList>

namespace tvx::accountdb {

namespace {

// The bills of a period: headers with OrderDate and their lines by OrderNo, from the lines
// up; books without a kind of bill lack its tables.
struct BillTables {
    const char *header;
    const char *lines;
};
// These names are put into the SQL as text, which cannot be done with bound values, so they are
// constants and not inputs.
const BillTables Bills[] = {
    {"CKJHCheck", "CKJHCheckDetail"},
    {"CKXSCheck", "CKXSCheckDetail"},
};

const char *const SellingPrices[] = {"SRefPrice",    "MinSPrice",   "MemberPrice",   "SPriceLevel1",
                                     "SPriceLevel2", "SPriceLevel3", "SPriceLevel4", "SUSRefPrice",
                                     "SUMemberPrice", "BUSRefPrice", "BMemberPrice"};

Status removeBillsOutside(db::Connection &connection, const QStringList &tables, const db::Params &period)
{
    // A comparison with null is never true in SQL, so bills without a date need their own test to
    // be removed.
    const QString outside =
        QStringLiteral("SELECT OrderNo FROM %1 WHERE OrderDate IS NULL OR OrderDate < :Begin OR OrderDate >= :After");
    for (const BillTables &b : Bills) {
        const QString header = QString::fromLatin1(b.header);
        const QString lines = QString::fromLatin1(b.lines);
        if (!tables.contains(header, Qt::CaseInsensitive))
            continue;
        // The lines have no date of their own here and are found through their headers. Were the
        // headers deleted first, the subquery would find nothing and the lines would stay behind.
        if (tables.contains(lines, Qt::CaseInsensitive)) {
            const auto r = connection.execute(
                QStringLiteral("DELETE FROM %1 WHERE OrderNo IN (%2)").arg(lines, outside.arg(header)), period);
            if (!r)
                return Status::failure(r.error());
        }
        const auto r = connection.execute(
            QStringLiteral("DELETE FROM %1 WHERE OrderNo IN (%2)").arg(header, outside.arg(header)), period);
        if (!r)
            return Status::failure(r.error());
    }
    return {};
}

Status discountSellingPrices(db::Connection &connection, const QStringList &tables, double discount)
{
    if (!tables.contains(QStringLiteral("JBGoods"), Qt::CaseInsensitive))
        return {};
    const auto columns = connection.columnNames(QStringLiteral("JBGoods"));
    if (!columns)
        return Status::failure(columns.error());
    QStringList set;
    for (const char *name : SellingPrices) {
        const QString c = QString::fromLatin1(name);
        // A price of 0.3333 at a discount of 0.85 gives 0.283305 and is stored as 0.2833. The cast
        // is needed because PostgreSQL rounds to a number of places only for exact decimals, not
        // for floating-point values. A null price stays null.
        if (columns->contains(c, Qt::CaseInsensitive))
            set << QStringLiteral("%1 = ROUND(CAST(%1 * :Discount AS DECIMAL(18,4)), 4)").arg(c);
    }
    if (set.isEmpty())
        return {};
    return Status::of(connection.execute(QStringLiteral("UPDATE JBGoods SET ") + set.join(QStringLiteral(", ")),
                                         {{QStringLiteral("Discount"), discount}}));
}

} // namespace

Result<db::Params> createNewAccount(db::Connection &connection, const db::Params &params)
{
    using R = Result<db::Params>;
    const QDate begin = procedureInput(params, QStringLiteral("BeginDatetime")).toDateTime().date();
    const QDate end = procedureInput(params, QStringLiteral("EndDatetime")).toDateTime().date();
    bool isNumber = false;
    const double discount = procedureInput(params, QStringLiteral("DisCount")).toDouble(&isNumber);
    if (!begin.isValid() || !end.isValid() || begin > end)
        return R::failure(QStringLiteral("The period from %1 to %2 is not valid.").arg(begin.toString(Qt::ISODate),
                                                                                       end.toString(Qt::ISODate)));
    // Written as a negated range so that a NaN, for which every comparison is false, is refused
    // too.
    if (!isNumber || !(discount > 0.0 && discount <= 1.0))
        return R::failure(QStringLiteral("The discount must be above 0 and at most 1."));
    const auto tables = connection.tableNames();
    if (!tables)
        return R::failure(tables.error());
    // The upper bound is the start of the day after the last one and is itself excluded. A bill of
    // 18:30 on the last day therefore stays, which a bound at that day's midnight would remove.
    const db::Params period{{QStringLiteral("Begin"), begin.startOfDay()},
                            {QStringLiteral("After"), end.addDays(1).startOfDay()}};
    db::Transaction tx(connection);
    if (!tx.started())
        return R::failure(tx.beginStatus().error());
    if (auto st = removeBillsOutside(connection, *tables, period); !st)
        return R::failure(st.error());
    if (auto st = discountSellingPrices(connection, *tables, discount); !st)
        return R::failure(st.error());
    if (auto st = tx.commit(); !st)
        return R::failure(st.error());
    return db::Params{};
}

} // namespace tvx::accountdb
