/*
 * Checks how marked goods numbers become messages, with the number in wParam and 1 in lParam, or 2
 * for the last list entry; sent() flattens them into pairs so that whole lists can be compared.
 */
#include "backoffice/masterdata/rules/GoodsSelected.h"

#include <gtest/gtest.h>

using namespace tvx::masterdata;

namespace {

QList<std::pair<qint64, int>> sent(const QStringList &marked)
{
    QList<std::pair<qint64, int>> out;
    for (const GoodsSelectedMessage &m : GoodsSelectedMessages(marked))
        out.append({m.wParam, m.lParam});
    return out;
}

TEST(GoodsSelectedTest, oneMessagePerMarkedGoodsTheLastOneFlaggedLast)
{
    EXPECT_EQ(WM_GOODSSELECTED, 2136);
    using L = QList<std::pair<qint64, int>>;
    EXPECT_EQ(sent({"1001000003", "1001000001", "1001000002"}),
              (L{{1001000003, 1}, {1001000001, 1}, {1001000002, 2}}));
    // An empty entry yields no message, but it still takes up its position in the list.
    EXPECT_EQ(sent({"1001000001", "", "7"}), (L{{1001000001, 1}, {7, 2}}));
    EXPECT_EQ(sent({"1001000001", ""}), (L{{1001000001, 1}})) << "an empty last row flags none last";
    EXPECT_TRUE(sent({}).isEmpty());
}

} // namespace
