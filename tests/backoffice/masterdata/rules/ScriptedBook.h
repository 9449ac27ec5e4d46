#pragma once

#include "accountdb/Schema.h"
#include "platform/db/Connection.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

namespace tvx::test {

// A fresh account book holding the rows of one script, for the tests of a rule on a few rows.
class ScriptedBookTest : public ::testing::Test {
protected:
    ScriptedBookTest(const QString &catalogPrefix, const char *script) : m_catalog(catalogPrefix), m_script(script) {}

    void SetUp() override
    {
        const Status st = accountdb::createBookSchema(db());
        ASSERT_TRUE(st) << st.error().toStdString();
        const Status rows = db().executeScript(QLatin1String(m_script));
        ASSERT_TRUE(rows) << rows.error().toStdString();
    }
    db::Connection &db() { return m_catalog.connection(); }
    // What a COUNT(*) query gives; -1, with a failure, when it fails.
    int count(const QString &sql)
    {
        const auto n = db().scalar(sql);
        EXPECT_TRUE(n) << n.error().toStdString();
        return n ? n->toInt() : -1;
    }

    ScratchCatalog m_catalog;

private:
    const char *m_script;
};

} // namespace tvx::test
