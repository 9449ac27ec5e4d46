#pragma once

// A book holding the goods book's rows, for the tests of barcodes, labels, photos and the
// colour x size summaries.

#include "accountdb/Schema.h"
#include "backoffice/masterdata/rules/GoodsBookScript.h"
#include "platform/db/Connection.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

namespace tvx::test {

class GoodsBookTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const Status st = accountdb::createBookSchema(db());
        ASSERT_TRUE(st) << st.error().toStdString();
        const Status filled = db().executeScript(QLatin1String(GoodsBookScript));
        ASSERT_TRUE(filled) << filled.error().toStdString();
    }
    db::Connection &db() { return m_catalog.connection(); }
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

    ScratchCatalog m_catalog{QStringLiteral("goodsbook")};
};

} // namespace tvx::test
