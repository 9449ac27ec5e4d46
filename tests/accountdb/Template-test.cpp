/*
 * Checks the template database file beside the test programs, and the schema files compiled into
 * the program as Qt resources. TemplateBookTest opens the file anew for each test and compares its
 * tables, their levels and its version with what the schema code and the file's own foreign keys
 * demand. The last test needs no database and looks for the text of each compiled-in file in the
 * assembled DDL and seed data.
 */
#include "accountdb/Schema.h"

#include "platform/db/Connection.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <memory>

using namespace tvx;

namespace {

// The template book that the build wrote beside the test programs.
class TemplateBookTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db::ConnectionParams params;
        params.kind = db::ServerKind::Sqlite;
        params.sqliteFile = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath() + QStringLiteral("/Data/Tovex.dat");
        // The tests share this one file, so none of them may change it.
        params.readOnly = true;
        m_book = std::make_unique<db::Connection>(params);
        const Status st = m_book->open();
        ASSERT_TRUE(st) << params.sqliteFile.toStdString() << ": " << st.error().toStdString();
    }
    std::unique_ptr<db::Connection> m_book;
};

TEST_F(TemplateBookTest, holdsExactlyTheTablesOfTheSchema)
{
    const auto tables = m_book->tableNames();
    ASSERT_TRUE(tables) << tables.error().toStdString();
    const QStringList expected = accountdb::bookTables();
    for (const QString &table : expected)
        EXPECT_TRUE(tables->contains(table, Qt::CaseInsensitive)) << "missing " << table.toStdString();
    // The other direction: a table in the file that the schema no longer lists.
    for (const QString &table : *tables)
        EXPECT_TRUE(expected.contains(table, Qt::CaseInsensitive)) << "stale " << table.toStdString();
}

// Clearing empties higher levels first, so a table must sit above every table it refers to.
TEST_F(TemplateBookTest, everyTableIsCataloguedAboveTheTablesItRefersTo)
{
    auto rows = m_book->query(QStringLiteral("SELECT TableName, TLevel FROM XTTables"));
    ASSERT_TRUE(rows) << rows.error().toStdString();
    // Keyed in lower case, as the catalogue, bookTables and the foreign keys may spell a table
    // differently.
    QHash<QString, int> level;
    for (int i = 0; i < rows->rowCount(); ++i)
        level.insert(rows->value(i, QStringLiteral("TableName")).toString().toLower(),
                     rows->value(i, QStringLiteral("TLevel")).toInt());
    for (const QString &table : accountdb::bookTables()) {
        const QString name = table.toLower();
        ASSERT_TRUE(level.contains(name)) << table.toStdString() << " has no XTTables row";
        auto refs = m_book->query(QStringLiteral("SELECT DISTINCT \"table\" AS Referenced FROM pragma_foreign_key_list(:t)"),
                                  {{"t", table}});
        ASSERT_TRUE(refs) << refs.error().toStdString();
        for (int i = 0; i < refs->rowCount(); ++i) {
            const QString referenced = refs->value(i, QStringLiteral("Referenced")).toString().toLower();
            ASSERT_TRUE(level.contains(referenced)) << referenced.toStdString();
            // Strictly greater: tables on one level have no fixed order between them. A table that
            // refers to itself would fail as well.
            EXPECT_GT(level.value(name), level.value(referenced)) << table.toStdString() << " -> " << referenced.toStdString();
        }
    }
}

TEST_F(TemplateBookTest, carriesTheSchemaVersion)
{
    auto version = m_book->scalar(QStringLiteral("SELECT MAX(CurrVersion) FROM XTUpgrade"));
    ASSERT_TRUE(version) << version.error().toStdString();
    // MAX over an empty table is null, which reads as 0, so a template without version rows fails
    // here.
    EXPECT_GT(version->toDouble(), 0.0);
}

// A schema or data file that is compiled in but left out of the module list would silently
// be missing from every new book.
TEST(SchemaFiles, everyCompiledInFileIsPartOfTheBook)
{
    const QString ddl = accountdb::portableSchemaDdl();
    const QString data = accountdb::seedDataSql();
    const struct { const char *folder; const QString &text; } sets[] = {{"schema", ddl}, {"data", data}};
    for (const auto &set : sets) {
        const QDir dir(QStringLiteral(":/accountdb/") + QLatin1String(set.folder));
        const QStringList files = dir.entryList(QDir::Files);
        // A wrong folder name gives an empty list, with which the loop would check nothing.
        ASSERT_FALSE(files.isEmpty()) << set.folder;
        for (const QString &name : files) {
            QFile file(dir.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
            // The whole text must occur unchanged, so joining the files may not alter even their
            // white space.
            EXPECT_TRUE(set.text.contains(QString::fromUtf8(file.readAll()))) << set.folder << "/" << name.toStdString();
        }
    }
}

} // namespace
