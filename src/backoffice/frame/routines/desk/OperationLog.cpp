/*
 * Builds and writes the rows of the operators' log. A row gets there in one of two ways: a direct
 * insert with free text, or a stored procedure for entering a module. Both take the computer name
 * from GetComputerNameText, so callers pass only the operator and the subject. The text helpers
 * only compose wording and write nothing; their result is meant as content for the direct insert.
 * The module check is not consulted by the writers, so a caller has to ask it first.
 */
#include "backoffice/frame/routines/desk/OperationLog.h"

#include "backoffice/frame/routines/common/SystemNames.h"
#include "platform/db/Connection.h"

namespace tvx::frame {

Status WriteUserLog(db::Connection &connection, const QString &userName, const QString &content)
{
    // The dialect's current-time expression is spliced in as SQL text, since a bound value would
    // not be evaluated by the server. The other three values are bound, so quotes in the content
    // need no escaping.
    const QString sql = QStringLiteral("INSERT INTO XTUserLog (UserNo, ActionDate, Computer, ActionContent) "
                                       "VALUES (:UserNo, %1, :Computer, :ActionContent)")
                            .arg(connection.dialect().now());
    return Status::of(connection.execute(
        sql, {{QStringLiteral("UserNo"), userName},
              {QStringLiteral("Computer"), GetComputerNameText()},
              {QStringLiteral("ActionContent"), content}}));
}

Status WriteModuleEntryLog(db::Connection &connection, const QString &caption, const QString &moduleNo,
                           const QString &userName)
{
    // left() leaves shorter values whole; a caption of 230 characters loses its last 30.
    return Status::of(connection.callProcedure(
        QStringLiteral("P_InsertUserLog"), {{QStringLiteral("Caption"), caption.left(200)},
                                            {QStringLiteral("ModuleNo"), moduleNo.left(50)},
                                            {QStringLiteral("UserNo"), userName.left(50)},
                                            {QStringLiteral("Computer"), GetComputerNameText().left(100)}}));
}

bool IsUnloggedModule(const QString &moduleNo)
{
    // Built once, on the first call. The comparison is exact and case-sensitive, so "frmmain" does
    // not count as "frmMain".
    static const QStringList names = {QStringLiteral("frmCreateAccount"), QStringLiteral("frmSplash"),
                                      QStringLiteral("frmUseAccount"), QStringLiteral("frmMain"),
                                      QStringLiteral("frmGuidForm")};
    return names.contains(moduleNo);
}

QString ExitModuleLogText(const QString &moduleCName)
{
    return QStringLiteral(" Exit") + moduleCName + QStringLiteral(" Module");
}

QString AddRecordLogText(const QString &moduleCName) { return QStringLiteral("Add ") + moduleCName; }

QString ModifyRecordLogText(const QString &moduleCName) { return QStringLiteral("Modify ") + moduleCName; }

QString DeleteRecordLogText(const QString &moduleCName, const QString &key)
{
    return QStringLiteral("Delete") + moduleCName + key;
}

} // namespace tvx::frame
