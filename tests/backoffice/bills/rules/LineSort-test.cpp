/*
 * Checks how a sort text is split at its commas into columns, each ascending unless "desc" follows
 * the name.
 */
#include "backoffice/bills/rules/LineSort.h"

#include <gtest/gtest.h>

using namespace tvx;

namespace {

// Flattens the keys to text such as "GoodsCode- Amount+", so order and direction are compared at
// once.
std::string keysText(const QList<db::DataSet::SortKey> &keys)
{
    QStringList parts;
    for (const auto &key : keys)
        parts << key.field + (key.order == Qt::DescendingOrder ? QStringLiteral("-") : QStringLiteral("+"));
    return parts.join(QLatin1Char(' ')).toStdString();
}

TEST(LineSortKeys, readsColumnsWithTheirDirection)
{
    // Direction words count in either letter case, and an empty part between two commas gives no
    // key.
    const std::pair<const char *, const char *> cases[] = {
        {"", ""},
        {"GoodsCode", "GoodsCode+"},
        {"GoodsCode desc, Amount", "GoodsCode- Amount+"},
        {" Amount ASC ,, SerialNo DESC ", "Amount+ SerialNo-"},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(keysText(bills::LineSortKeys(QString::fromLatin1(text))), expected) << text;
}

} // namespace
