/*
 * Splits the setting at commas, semicolons and whitespace, then compares a peer with the whole
 * entries, ignoring case.
 */
#include "backoffice/reports/rules/pda/PdaAllowList.h"

#include <QRegularExpression>

namespace tvx::reports {

PdaAllowList::PdaAllowList(const QString &setting)
    : m_addresses(setting.split(QRegularExpression(QStringLiteral("[,;\\s]+")), Qt::SkipEmptyParts))
{
}

bool PdaAllowList::allows(const QString &peer) const
{
    return isOpen() || m_addresses.contains(peer, Qt::CaseInsensitive);
}

} // namespace tvx::reports
