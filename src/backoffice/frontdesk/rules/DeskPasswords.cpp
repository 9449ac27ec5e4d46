#include "backoffice/frontdesk/rules/DeskPasswords.h"

#include "backoffice/frame/routines/PasswordHash.h"

namespace tvx::frontdesk {

Status SetDeskPassword(db::DataSet &record, const QString &typed)
{
    if (typed.isEmpty())
        return {};
    const Result<QString> hash = frame::HashPassword(typed);
    if (!hash)
        return Status::failure(hash.error());
    if (!record.setValue(QStringLiteral("Password"), *hash))
        return Status::failure(QStringLiteral("The password could not be kept."));
    return {};
}

} // namespace tvx::frontdesk
