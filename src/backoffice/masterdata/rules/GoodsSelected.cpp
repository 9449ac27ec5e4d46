/*
 * Turns marked goods numbers into messages, skipping those that are blank.
 */
#include "backoffice/masterdata/rules/GoodsSelected.h"

namespace tvx::masterdata {

QList<GoodsSelectedMessage> GoodsSelectedMessages(const QStringList &markedGoodsNos)
{
    QList<GoodsSelectedMessage> messages;
    for (int i = 0; i < markedGoodsNos.size(); ++i) {
        const QString no = markedGoodsNos.at(i).trimmed();
        if (no.isEmpty())
            continue;
        // The index counts skipped rows too: "7" followed by "" gives one message, 7 with
        // GoodsSelectedMore.
        messages.append({no.toLongLong(), i == markedGoodsNos.size() - 1 ? GoodsSelectedLast : GoodsSelectedMore});
    }
    return messages;
}

} // namespace tvx::masterdata
