/*
 * Supplies the report tests with a GUI application, short builders for templates and a data set
 * with predictable numbers. The application is registered as a GoogleTest environment as soon as a
 * test program includes this header, so the tests do not create one themselves. The builders
 * return plain values that a test can go on changing. After preparing a report, a test uses
 * textsOf() to pick out what one named object printed on a page.
 */
#pragma once

#include "platform/db/DataSet.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/ReportTemplate.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <memory>

namespace tvx::test {

// Fonts and painting need a GUI application (offscreen under ctest).
class GuiEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // QGuiApplication keeps references to argc and argv, so they must live as long as it does,
        // which locals would not.
        static int argc = 1;
        static char name[] = "report-test";
        static char *argv[] = {name, nullptr};
        m_app = std::make_unique<QGuiApplication>(argc, argv);
    }
    // Ends the application after the last test, not during static destruction.
    void TearDown() override { m_app.reset(); }

private:
    std::unique_ptr<QGuiApplication> m_app;
};

// An inline variable exists once per program, so the environment is registered once even if
// several test files include this header. GoogleTest owns the object and deletes it.
inline ::testing::Environment *const guiEnvironment = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

inline db::FieldInfo reportField(const QString &name, QMetaType::Type type)
{
    db::FieldInfo f;
    f.name = name;
    f.type = type;
    return f;
}

inline report::ReportObject textObject(const QString &name, double x, double width, const QString &text,
                                       const QString &format = {})
{
    report::ReportObject o;
    o.name = name;
    o.rect = QRectF(x, 0, width, 5);
    o.text = text;
    o.format = format;
    return o;
}

inline report::ReportBand band(report::BandKind kind, double height, QList<report::ReportObject> objects,
                               const QString &dataSet = {})
{
    report::ReportBand b;
    b.kind = kind;
    // The name comes from the kind alone, so two bands of the same kind get the same name.
    b.name = QStringLiteral("Band%1").arg(int(kind));
    b.height = height;
    b.dataSet = dataSet;
    b.objects = std::move(objects);
    return b;
}

// An A6 page with 10 mm margins: 85 x 128 mm inside.
inline report::ReportPage a6Page()
{
    report::ReportPage page;
    page.paperWidth = 105;
    page.paperHeight = 148;
    return page;
}

// Goods lines G001, G002, ...: quantity i, price 1.25 * i, type "A" for the first half, "B" after.
inline db::DataSet goodsLines(int count)
{
    db::DataSet ds({reportField(QStringLiteral("OrderNo"), QMetaType::QString),
                    reportField(QStringLiteral("TypeName"), QMetaType::QString),
                    reportField(QStringLiteral("GoodsCode"), QMetaType::QString),
                    reportField(QStringLiteral("GoodsName"), QMetaType::QString),
                    reportField(QStringLiteral("Quantity"), QMetaType::Int),
                    reportField(QStringLiteral("Price"), QMetaType::Double)});
    // Odd rows belong to order XS2 and even ones to XS1. The half is rounded down: of 5 rows, 2
    // are type "A" and 3 are "B". Quantity times price is 1.25 * i * i, so row 3 gives 11.25.
    for (int i = 1; i <= count; ++i)
        ds.appendLoadedRow({QStringLiteral("XS%1").arg(i % 2 + 1), i <= count / 2 ? QStringLiteral("A") : QStringLiteral("B"),
                            QStringLiteral("G%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("商品%1").arg(i), i,
                            1.25 * i});
    return ds;
}

// The texts of the items made from the object of that name on a page, in print order.
inline QStringList textsOf(const report::PreparedReport &prepared, int page, const QString &object)
{
    QStringList out;
    for (const report::PreparedItem &item : prepared.items(page)) {
        // An item refers to its template object only by reference, so the name is looked up in the
        // prepared report.
        if (prepared.object(item.object).name == object)
            out.append(item.text);
    }
    return out;
}

} // namespace tvx::test
