#pragma once

#include "platform/db/Result.h"
#include "pos/rules/session/PosState.h"

#include <QString>
#include <QStringList>

namespace tvx::pos {

class PosConnections;

// Start-up's reading of the terminal: the shop, warehouse and shift of [SysSet], the options
// of [Options], and the shop, warehouse and organisation rows of the work mode's store. A
// setting that cannot be read takes its default and adds a notice naming its key.
Status InitShopInfo(PosConnections &stores, const QString &iniFile, PosState &state, QStringList &notices);

// Linked-net only (nothing off-net): the options of the central book's QTSysSet take effect
// and are copied into [Options]; the receipt header and footer only where the file has none.
Status InitShopSysSet(PosConnections &stores, const QString &iniFile, PosState &state);

} // namespace tvx::pos
