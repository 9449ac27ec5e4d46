#pragma once

#include <QList>
#include <QStringList>

namespace tvx::masterdata {

// The goods-selected message a goods picker sends to its owner, one per chosen goods: the
// goods number as an integer and whether more follow.
inline constexpr int WM_USER = 0x0400;
inline constexpr int WM_GOODSSELECTED = WM_USER + 1112;
inline constexpr int GoodsSelectedMore = 1;
inline constexpr int GoodsSelectedLast = 2;

struct GoodsSelectedMessage {
    qint64 wParam = 0; // GoodsNo
    int lParam = GoodsSelectedMore;
};

// The messages for the goods numbers of the marked rows, in marking order. A row without a
// number sends nothing; the last row marked is the one flagged last, so when it has no
// number no message is flagged last.
QList<GoodsSelectedMessage> GoodsSelectedMessages(const QStringList &markedGoodsNos);

} // namespace tvx::masterdata
