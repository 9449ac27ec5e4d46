/*
 * Reads the recent notices of the central book in one query, with the day count written by the
 * connection's dialect, so the age is reckoned in the database.
 */
#include "pos/rules/startup/Notices.h"

#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"

namespace tvx::pos {

Result<QList<PosNotice>> ReadRecentNotices(db::Connection &central)
{
    const db::Dialect &d = central.dialect();
    const auto rows = central.query(QStringLiteral("SELECT AfficheNo, AfficheMan, AfficheSubject FROM FZAffiche WHERE %1 <= 15")
                                        .arg(d.dayDiff(QStringLiteral("AfficheDate"), d.now())));
    if (!rows)
        return Result<QList<PosNotice>>::failure(rows.error());
    QList<PosNotice> notices;
    // The subject loses its outer blanks; the number stays exactly as stored, because it opens the
    // notice later.
    for (int row = 0; row < rows->rowCount(); ++row)
        notices.append({rows->value(row, QStringLiteral("AfficheSubject")).toString().trimmed(),
                        rows->value(row, QStringLiteral("AfficheNo")).toString()});
    return notices;
}

} // namespace tvx::pos
