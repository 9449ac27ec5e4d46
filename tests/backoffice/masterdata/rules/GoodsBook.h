#pragma once

// A book holding the goods book's rows, for the tests of barcodes, labels, photos and the
// colour x size summaries.

#include "backoffice/masterdata/rules/GoodsBookScript.h"
#include "backoffice/masterdata/rules/ScriptedBook.h"

namespace tvx::test {

class GoodsBookTest : public ScriptedBookTest {
protected:
    GoodsBookTest() : ScriptedBookTest(QStringLiteral("goodsbook"), GoodsBookScript) {}
    void run(const char *script)
    {
        const Status st = db().executeScript(QLatin1String(script));
        ASSERT_TRUE(st) << st.error().toStdString();
    }
    QStringList texts(const QString &sql, const db::Params &params = {})
    {
        auto rows = db().queryTexts(sql, params);
        EXPECT_TRUE(rows) << rows.error().toStdString();
        return rows ? *rows : QStringList();
    }
};

} // namespace tvx::test
