/*
 * Assembles one SELECT over the clients and returns its rows as a data set inside a variant. The
 * fixed query is extended by a condition for each search input that is filled and, for operators
 * who are not administrators, by a test of OperatorRight. The input values travel as bound
 * parameters, gathered alongside the text.
 */
#include "accountdb/MoveShareClient.h"

#include "accountdb/ProcedureInput.h"
#include "platform/db/Connection.h"

namespace tvx::accountdb {

namespace {

// The left joins keep clients whose type, level or source is not set. The closing 1=1 lets each
// further condition start with AND.
const char *const ClientColumns =
    "SELECT 0 AS SelectFlag, a.ClientNo, a.ClientCode, a.ClientName, b.TypeName, d.LevelName, k.ClientKindName, "
    "e.KHSoureceName, f.KHStatusNAme, c.CreaditNAme, i.IndustryName, a.Demand "
    "FROM JBClient a "
    "LEFT JOIN JBClientType b ON b.TypeNo = a.TypeNo "
    "LEFT JOIN JBClientLevel d ON d.ClientLevelNo = a.ClientLevelNo "
    "LEFT JOIN KHBClientKind k ON k.ClientKindNo = a.ClientKindNo "
    "LEFT JOIN KHBSourece e ON e.KHSoureceNo = a.KHSoureceNo "
    "LEFT JOIN KHBStatus f ON f.KHStatusNo = a.KHStatusNo "
    "LEFT JOIN KHBCreditLevel c ON c.CreditNo = a.CreditNo "
    "LEFT JOIN KHBIndustry i ON i.IndustryNo = a.IndustryNo "
    "WHERE 1=1";

struct Search {
    // Names both the input and the placeholder in the condition, so the two must be spelled alike.
    const char *input;
    const char *condition;
    // Set for a search by part: AB is then bound as %AB%. Otherwise the value must match whole.
    bool contained;
};

const Search Searches[] = {
    {"ClientCode", " AND a.ClientCode LIKE :ClientCode", true},
    {"ClientName", " AND a.ClientName LIKE :ClientName", true},
    {"TypeName", " AND b.TypeName = :TypeName", false},
    {"LevelName", " AND d.LevelName = :LevelName", false},
    {"KHSoureceName", " AND e.KHSoureceName = :KHSoureceName", false},
    {"KHStatusNAme", " AND f.KHStatusNAme = :KHStatusNAme", false},
};

} // namespace

Result<db::Params> moveShareClient(db::Connection &connection, const db::Params &params)
{
    QString sql = QLatin1String(ClientColumns);
    db::Params values;
    for (const Search &s : Searches) {
        const QString value = procedureInput(params, QLatin1String(s.input)).toString();
        if (value.isEmpty())
            continue;
        sql += QLatin1String(s.condition);
        values.set(QLatin1String(s.input), s.contained ? QLatin1Char('%') + value + QLatin1Char('%') : value);
    }
    const QString userNo = procedureInput(params, QStringLiteral("UserNo")).toString();
    const auto admin = connection.scalar(QStringLiteral("SELECT COALESCE(SystemFlag, 0) FROM JBUser WHERE UserNo = :u"),
                                         {{QStringLiteral("u"), userNo}});
    if (!admin)
        return Result<db::Params>::failure(admin.error());
    // A null result converts to 0, so without a flag the operator gets the restricted list.
    if (admin->toInt() != 1) {
        // Null lists every operator; otherwise the operator's token must be in the list.
        const QString token = QLatin1Char('P') + userNo + QLatin1Char('P');
        // The P on both sides keeps numbers apart: P1P is not found within P12P, so operator 1
        // does not see the clients of operator 12.
        sql += QStringLiteral(" AND (a.OperatorRight IS NULL OR a.OperatorRight LIKE :Token)");
        values.set(QStringLiteral("Token"), QLatin1Char('%') + token + QLatin1Char('%'));
    }
    sql += QStringLiteral(" ORDER BY a.ClientCode");
    auto rows = connection.query(sql, values);
    if (!rows)
        return Result<db::Params>::failure(rows.error());
    return db::Params{{QStringLiteral("Rows"), QVariant::fromValue(std::move(*rows))}};
}

} // namespace tvx::accountdb
