/*
 * Builds two ready-made SQL conditions, one limiting rows to the clients a login may see and one
 * selecting a branch of the type tree.
 */
#include "backoffice/frame/forms/data/ListConditions.h"

#include "backoffice/frame/routines/metadata/ConditionWhere.h"
#include "backoffice/frame/routines/rights/Rights.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/db/Dialect.h"

namespace tvx::frame {

SqlCondition ClientVisibilityCondition()
{
    const LoginContext &login = context();
    if (!login.ClientRightWhere.trimmed().isEmpty())
        return {login.ClientRightWhere, {}};
    if (DMFM().hasConnection()) {
        const Result<QString> where =
            GetClientRightWhere(DMFM().PADOConnetion1(), login.CurrentUserNo, login.CurrentUserCode, false);
        if (where && !where->trimmed().isEmpty())
            return {*where, {}};
    }
    // Always false, so a missing connection, a failed read or a blank right hides all clients
    // instead of showing them all.
    return {QStringLiteral("1=2"), {}};
}

SqlCondition TypePathCondition(const db::Dialect &dialect, const QString &autoCode)
{
    const QString param = QStringLiteral("TypeAutoCode");
    // The wildcard is added after LikeLiteral has run: code "01" gives "01%", which matches "01"
    // and "0102".
    return {dialect.likeInsensitive(QStringLiteral("AutoCode"), u':' + param), {{param, LikeLiteral(autoCode) + u'%'}}};
}

} // namespace tvx::frame
