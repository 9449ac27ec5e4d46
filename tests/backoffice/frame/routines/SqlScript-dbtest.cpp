/*
 * Runs script files through frame::RunSqlScriptFile against a scratch database and checks which
 * tables exist afterwards. Each script is first written to a temporary file, because the routine
 * takes a path and not the text. Its result is empty on success and otherwise holds a message with
 * text, title and icon, so the tests read `!failed` as "the script ran".
 */
#include "backoffice/frame/routines/books/SqlScript.h"

#include "platform/db/Connection.h"
#include "shared/routines/RowWriting.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace tvx;

namespace {

struct ScriptCase {
    const char *name;
    const char *script;
    bool ran;
    const char *present; // tables the script leaves, comma separated
    const char *absent;
};

class RunSqlScriptFileTest : public ::testing::TestWithParam<ScriptCase> {
protected:
    QString write(const QByteArray &text)
    {
        const QString path = m_folder.filePath(QStringLiteral("Table.txt"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        // Returning destroys the QFile, which flushes and closes it, so the routine that opens the
        // path next reads the whole script.
        return path;
    }
    bool has(const QString &table) { return *frame::TableExists(m_catalog.connection(), table); }
    QTemporaryDir m_folder;
    test::ScratchCatalog m_catalog;
};

TEST_P(RunSqlScriptFileTest, batchesEndAtGoLines)
{
    const ScriptCase &c = GetParam();
    const auto failed = frame::RunSqlScriptFile(m_catalog.connection(), write(c.script));
    EXPECT_EQ(!failed, c.ran);
    for (const QString &t : QString::fromLatin1(c.present).split(u',', Qt::SkipEmptyParts))
        EXPECT_TRUE(has(t)) << t.toStdString();
    for (const QString &t : QString::fromLatin1(c.absent).split(u',', Qt::SkipEmptyParts))
        EXPECT_FALSE(has(t)) << t.toStdString();
    if (!failed)
        return;
    const frame::Message &m = *failed;
    const QString prefix = QStringLiteral("The SQL sentence has solecism! Reason: ");
    // A reason has to follow the prefix; the prefix alone fails the test.
    EXPECT_TRUE(m.text.startsWith(prefix) && m.text.size() > prefix.size()) << m.text.toStdString();
    EXPECT_TRUE(m.title.isEmpty());
    EXPECT_EQ(m.icon, frame::MessageIcon::Error);
}

// The doubled go/GO leaves an empty batch between them, which must not count as a failure. With a
// blank before GO the file stays one batch, so its failure leaves neither A nor B. In the last
// case batch 1 has already created A when batch 2 fails, and batch 3 is not tried, so C is absent.
INSTANTIATE_TEST_SUITE_P(
    Scripts, RunSqlScriptFileTest,
    ::testing::Values(
        ScriptCase{"lastBatchWithoutGo", "CREATE TABLE A (x INTEGER)\nGO\nCREATE TABLE B (x INTEGER);\n"
                                         "INSERT INTO B (x) VALUES (1)\n", true, "A,B", ""},
        ScriptCase{"lowerCaseGoAndCrLf", "CREATE TABLE A (x INTEGER)\r\ngo\r\nGO\r\nCREATE TABLE B (x INTEGER)\r\nGo\r\n",
                   true, "A,B", ""},
        ScriptCase{"blankBeforeGoIsPartOfTheBatch", "CREATE TABLE A (x INTEGER)\n GO\nCREATE TABLE B (x INTEGER)\n",
                   false, "", "A,B"},
        ScriptCase{"failingBatchStopsAndEarlierBatchesStay",
                   "CREATE TABLE A (x INTEGER)\nGO\nCREATE TABLE (oops\nGO\nCREATE TABLE C (x INTEGER)\n", false, "A",
                   "C"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(RunSqlScriptFileMissingTest, missingFileIsAHint)
{
    test::ScratchCatalog catalog;
    const auto failed = frame::RunSqlScriptFile(catalog.connection(), QStringLiteral("/nonexistent/account.tvx"));
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->text.toStdString(), "The File/nonexistent/account.tvx not exist!");
    EXPECT_EQ(failed->title.toStdString(), "Hint");
    EXPECT_EQ(failed->icon, frame::MessageIcon::Information);
}

} // namespace
