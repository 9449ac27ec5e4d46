/*
 * Answers questions of rights by asking the database on each call, with nothing cached:
 * administrator flag and password from JBUser, module rights from XTOPRight, client visibility
 * from the OperatorRight text of JBClient. The administrator test runs first in CheckRight,
 * CheckModuleRight and GetClientRightWhere and ends them early with full access. The two client
 * functions share one token format, so what SetClientOperatorRight stores is what the condition of
 * GetClientRightWhere looks for. A database error travels up as a failure and is never turned into
 * a plain "no".
 */
#include "backoffice/frame/routines/rights/Rights.h"

#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/db/Connection.h"
#include "shared/routines/PasswordHash.h"

#include <QRegularExpression>

namespace tvx::frame {

namespace {

const QString CostPriceModule = QStringLiteral("CostPriceView");

// The queries given to this helper select the constant 1, so a null scalar can only mean that no
// row matched.
Result<bool> exists(db::Connection &connection, const QString &sql, const db::Params &params)
{
    const auto found = connection.scalar(sql, params);
    if (!found)
        return Result<bool>::failure(found.error());
    return !found->isNull();
}

// Operator numbers are keys of digits; one that is not cannot be written into a condition
// text or a LIKE pattern.
Status checkUserNo(const QString &userNo)
{
    // The pattern is compiled once and must match the whole number: "12" passes, while "12a" and
    // an empty text are refused.
    static const QRegularExpression digits(QRegularExpression::anchoredPattern(QStringLiteral("[0-9]+")));
    if (!digits.match(userNo).hasMatch())
        return Status::failure(QStringLiteral("The operator number \"%1\" is not valid.").arg(userNo));
    return {};
}

// The letter on both sides keeps numbers apart: operator 1 gives "P1P", which does not occur in
// the "P12P" of operator 12. Tokens are stored one after another, as in "P1PP12P", and taking
// "P1P" out of that leaves "P12P" whole.
QString clientToken(const QString &userNo) { return QLatin1Char('P') + userNo + QLatin1Char('P'); }

} // namespace

Result<bool> IsSystemAdmin(db::Connection &connection, const QString &userCode)
{
    return exists(connection,
                  QStringLiteral("SELECT 1 FROM JBUser WHERE UserCode = :c AND SystemFlag = 1 LIMIT 1"),
                  {{QStringLiteral("c"), userCode}});
}

Result<bool> IsSystemAdminName(db::Connection &connection, const QString &userName)
{
    return exists(connection,
                  QStringLiteral("SELECT 1 FROM JBUser WHERE UserName = :n AND SystemFlag = 1 LIMIT 1"),
                  {{QStringLiteral("n"), userName}});
}

Result<bool> CheckUserPassword(db::Connection &connection, const QString &userCode, const QString &password)
{
    const db::Params code{{QStringLiteral("c"), userCode}};
    const auto row = connection.query(QStringLiteral("SELECT Password FROM JBUser WHERE UserCode = :c"), code);
    if (!row)
        return Result<bool>::failure(row.error());
    // An unknown operator code gets the same answer as a wrong password.
    if (row->isEmpty())
        return false;
    const QString stored = row->text(QStringLiteral("Password"));
    return AcceptPasswordCheck(connection, userCode, stored, password, CheckStoredPassword(stored, password));
}

// Kept apart from the comparison so that the comparison can run on another thread, as
// StartOperatorLogin does, while this part, which uses the connection, stays with the caller.
Result<bool> AcceptPasswordCheck(db::Connection &connection, const QString &userCode, const QString &stored,
                                 const QString &password, PasswordCheck check)
{
    switch (check) {
    case PasswordCheck::Wrong:
        return false;
    case PasswordCheck::Right:
        return true;
    case PasswordCheck::RightButStoredPlain:
        break;
    }
    // Reached only for a password stored as typed; the other two results have returned above.
    const auto hash = HashPassword(password);
    if (!hash)
        return Result<bool>::failure(hash.error());
    // Only the value just checked is replaced, so a password changed meanwhile stays.
    const auto replaced = connection.execute(
        QStringLiteral("UPDATE JBUser SET Password = :h WHERE UserCode = :c AND Password = :old"),
        {{QStringLiteral("h"), *hash}, {QStringLiteral("c"), userCode}, {QStringLiteral("old"), stored}});
    // Only a database error is a failure. When the stored value changed meanwhile, no row is
    // updated and the answer is still true, because the typed password matched the value that was
    // read.
    if (!replaced)
        return Result<bool>::failure(replaced.error());
    return true;
}

Result<bool> CheckRight(db::Connection &connection, const LoginContext &login, const QString &userNo,
                        const QString &moduleNo, const QString &rightName)
{
    // The exemption depends on the logged-in operator, not on `userNo`: an administrator who asks
    // about another operator gets true, whatever that operator holds.
    const auto admin = IsSystemAdmin(connection, login.CurrentUserCode);
    // A failure and a true are both handed back unchanged; only a false goes on to the rights
    // tables.
    if (!admin || *admin)
        return admin;
    // There is no condition on IsMain, so a right on any XTModule row with this ModuleNo counts,
    // whereas GetModuleName reads only a main row.
    return exists(connection,
                  QStringLiteral("SELECT 1 FROM XTOPRight o "
                                 "JOIN XTModule m ON m.ModuleId = o.ModuleId "
                                 "JOIN XTSysRight s ON s.RightTypeNo = o.RightTypeNo "
                                 "WHERE o.UserNo = :u AND m.ModuleNo = :m AND s.AsRightName = :r LIMIT 1"),
                  {{QStringLiteral("u"), userNo}, {QStringLiteral("m"), moduleNo}, {QStringLiteral("r"), rightName}});
}

Result<bool> CheckModuleRight(db::Connection &connection, const LoginContext &login, const QString &moduleNo)
{
    const auto admin = IsSystemAdmin(connection, login.CurrentUserCode);
    if (!admin || *admin)
        return admin;
    return exists(connection,
                  QStringLiteral("SELECT 1 FROM XTOPRight o JOIN XTModule m ON m.ModuleId = o.ModuleId "
                                 "WHERE o.UserNo = :u AND m.ModuleNo = :m LIMIT 1"),
                  {{QStringLiteral("u"), login.CurrentUserNo}, {QStringLiteral("m"), moduleNo}});
}

Result<QString> GetModuleName(db::Connection &connection, const QString &moduleNo)
{
    const auto name = connection.scalar(
        QStringLiteral("SELECT ModuleName FROM XTModule WHERE ModuleNo = :m AND IsMain = 1 LIMIT 1"),
        {{QStringLiteral("m"), moduleNo}});
    if (!name)
        return Result<QString>::failure(name.error());
    return name->toString();
}

Status SetCostPriceFormat(db::Connection &connection, const LoginContext &login, db::DataSet &dataSet,
                          const QString &field1, const QString &field2, const QString &field3)
{
    // All names are resolved before any format is set, so an unknown third field leaves the first
    // two as they were. The same holds when the rights query below fails.
    QList<int> columns;
    for (const QString &name : {field1, field2, field3}) {
        if (name.isEmpty())
            continue;
        const int column = dataSet.fieldIndex(name);
        if (column < 0)
            return Status::failure(QStringLiteral("The data set has no field %1.").arg(name));
        columns << column;
    }
    const auto mayView = CheckModuleRight(connection, login, CostPriceModule);
    if (!mayView)
        return Status::failure(mayView.error());
    const QString format = *mayView ? QStringLiteral("0.###") : QStringLiteral("******");
    for (int column : columns)
        dataSet.field(column).displayFormat = format;
    return {};
}

Result<QString> GetClientRightWhere(db::Connection &connection, const QString &userNo, const QString &userCode,
                                    bool forQuotedText)
{
    const auto admin = IsSystemAdmin(connection, userCode);
    if (!admin)
        return Result<QString>::failure(admin.error());
    if (*admin)
        return QStringLiteral(" 1=1 ");
    // Checked only after the administrator test, since an administrator's number never enters the
    // text.
    if (auto st = checkUserNo(userNo); !st)
        return Result<QString>::failure(st.error());
    const QString token = clientToken(userNo);
    // For operator 7 this gives COALESCE(OperatorRight, 'P7P') LIKE '%P7P%'. A null column falls
    // back to the token itself and therefore matches; an empty text does not.
    QString where = QStringLiteral(" COALESCE(OperatorRight, '") + token + QStringLiteral("') LIKE '%") + token
        + QStringLiteral("%' ");
    // Done on the finished text so that the quotes around the literals are doubled as well: 'P7P'
    // becomes ''P7P''.
    if (forQuotedText)
        where.replace(QLatin1Char('\''), QStringLiteral("''"));
    return where;
}

Status SetClientOperatorRight(db::Connection &connection, const QString &clientNo, const QString &userNo, bool remove)
{
    // The values travel as parameters here, but one of them is a LIKE pattern, in which a "%" or
    // "_" from the number would match other operators' tokens.
    if (auto st = checkUserNo(userNo); !st)
        return st;
    const QString token = clientToken(userNo);
    const db::Params params{{QStringLiteral("c"), clientNo},
                            {QStringLiteral("t"), token},
                            {QStringLiteral("p"), QLatin1Char('%') + token + QLatin1Char('%')}};
    // The conditions make a repeated call harmless: a second grant finds the token and changes
    // nothing. A null column means that every operator sees the client, so the first grant narrows
    // it to that one operator and the administrators. A removal leaves a null column null, because
    // LIKE is not true for it, and taking out the last token leaves an empty text, which hides the
    // client from all but administrators.
    const QString sql = remove
        ? QStringLiteral("UPDATE JBClient SET OperatorRight = REPLACE(OperatorRight, :t, '') "
                         "WHERE ClientNo = :c AND OperatorRight LIKE :p")
        : QStringLiteral("UPDATE JBClient SET OperatorRight = COALESCE(OperatorRight, '') || :t "
                         "WHERE ClientNo = :c AND COALESCE(OperatorRight, '') NOT LIKE :p");
    return Status::of(connection.execute(sql, params));
}

} // namespace tvx::frame
