/*
 * Builds the small in-memory data set that the grid and model tests share, so their expected
 * orders and sums rest on these values. The functions are inline because more than one test source
 * includes this header.
 */
#pragma once

#include "platform/db/DataSet.h"

namespace tvx::test {

inline db::FieldInfo field(const QString &name, QMetaType::Type type, const QString &format = {})
{
    db::FieldInfo f;
    f.name = name;
    f.type = type;
    f.displayFormat = format;
    return f;
}

// Four lines of a bill: type, code, name, quantity (shown with up to three decimals), cost.
inline db::DataSet sampleLines()
{
    db::DataSet ds({field(QStringLiteral("TypeName"), QMetaType::QString), field(QStringLiteral("GoodsCode"), QMetaType::QString),
                    field(QStringLiteral("GoodsName"), QMetaType::QString),
                    field(QStringLiteral("Quantity"), QMetaType::Double, QStringLiteral("0.###")),
                    field(QStringLiteral("CostPrice"), QMetaType::Double)});
    // Values go by position, in the order of the fields above. The quantities add up to 10.5 and
    // the costs to 85.375, which the footer tests rely on.
    ds.appendLoadedRow({QStringLiteral("Shoes"), QStringLiteral("G01"), QStringLiteral("衬衫"), 2.0, 35.125});
    ds.appendLoadedRow({QStringLiteral("Hats"), QStringLiteral("G02"), QStringLiteral("Socks"), 1.5, 12.5});
    ds.appendLoadedRow({QStringLiteral("Shoes"), QStringLiteral("G03"), QStringLiteral("Hat"), 4.0, 28.0});
    ds.appendLoadedRow({QStringLiteral("Hats"), QStringLiteral("G04"), QStringLiteral("Belt"), 3.0, 9.75});
    return ds;
}

} // namespace tvx::test
