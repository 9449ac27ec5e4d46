/*
 * Checks how tables of an Access file are read through the command line tools mdb-tables and
 * mdb-export. ParseMdbExport is tested alone on literal output. AccessSource is tested with shell
 * scripts of the same names in a temporary directory, which is passed to open as the place to find
 * the tools. No real database or installed tool is therefore needed.
 */
#include "backoffice/crm/rules/AccessSource.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tvx;

namespace {

std::string str(const QString &s) { return s.toStdString(); }

TEST(MdbExport, quotedValuesKeepCommasLineBreaksAndQuotesAndAnUnquotedEmptyIsNull)
{
    // The first record gives the column names. In the last record the third value has nothing
    // between its commas and becomes null, while the quoted "" after it is an empty text that is
    // not null.
    const auto table = crm::ParseMdbExport("Code,Name,Price,Memo\r\n"
                                           "\"01\",\"Shirt, blue\",12.5,\"say \"\"hi\"\"\"\r\n"
                                           "\"02\",\"Two\nlines\",,\"\"\n");
    ASSERT_TRUE(table) << str(table.error());
    EXPECT_EQ(table->columns, (QStringList{"Code", "Name", "Price", "Memo"}));
    ASSERT_EQ(table->rows.size(), 2);
    EXPECT_EQ(table->rows.at(0).at(1).toString(), "Shirt, blue");
    EXPECT_EQ(table->rows.at(0).at(2).toString(), "12.5");
    EXPECT_EQ(table->rows.at(0).at(3).toString(), "say \"hi\"");
    EXPECT_EQ(table->rows.at(1).at(1).toString(), "Two\nlines");
    EXPECT_TRUE(table->rows.at(1).at(2).isNull());
    EXPECT_FALSE(table->rows.at(1).at(3).isNull());
}

TEST(MdbExport, brokenOutputIsRefused)
{
    // In turn: no header at all, a row with one value under two columns, and a quote that is never
    // closed.
    for (const char *output : {"", "A,B\n1\n", "A,B\n\"open,2\n"})
        EXPECT_FALSE(crm::ParseMdbExport(output)) << output;
}

// The tools are run with argument lists: fakes that print what the real ones would, and
// record the arguments they were given.
class AccessSourceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tool(QStringLiteral("mdb-tables"), QStringLiteral("printf 'Goods\\nOld Cards\\n'"));
        // Writes its arguments to the file "args", one per line, and then prints the same small
        // table whatever was asked for.
        tool(QStringLiteral("mdb-export"),
             QStringLiteral("for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '%1'\nprintf 'Code,Name\\n\"01\",\"Shirt\"\\n'")
                 .arg(m_dir.filePath(QStringLiteral("args"))));
        // An empty file is enough, since the fakes never read it.
        QFile mdb(m_dir.filePath(QStringLiteral("old.mdb")));
        ASSERT_TRUE(mdb.open(QIODevice::WriteOnly));
    }
    void tool(const QString &name, const QString &body)
    {
        QFile f(m_dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(("#!/bin/sh\n" + body + "\n").toUtf8());
        f.close();
        // Without the execute permission the script could not be started as a program.
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QTemporaryDir m_dir;
};

TEST_F(AccessSourceTest, tablesAreListedAndReadThroughTheTools)
{
    auto source = crm::AccessSource::open(m_dir.filePath(QStringLiteral("old.mdb")), m_dir.path());
    ASSERT_TRUE(source) << str(source.error());
    EXPECT_EQ(*(*source)->tableNames(), (QStringList{"Goods", "Old Cards"}));
    const auto table = (*source)->readTable(QStringLiteral("Old Cards"));
    ASSERT_TRUE(table) << str(table.error());
    EXPECT_EQ(table->rows.value(0).value(1).toString(), "Shirt");
    QFile args(m_dir.filePath(QStringLiteral("args")));
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    const QStringList given = QString::fromUtf8(args.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The last two arguments are the file and the table. Had the name been split at its space, the
    // last one would be "Cards".
    EXPECT_EQ(given.mid(given.size() - 2), (QStringList{m_dir.filePath(QStringLiteral("old.mdb")), "Old Cards"}));
    // The fake would print rows for this name as well, so the refusal comes from AccessSource
    // itself.
    EXPECT_FALSE((*source)->readTable(QStringLiteral("Other")));
}

TEST_F(AccessSourceTest, aMissingFileOrToolIsToldAndOpensNothing)
{
    auto missing = crm::AccessSource::open(m_dir.filePath(QStringLiteral("none.mdb")), m_dir.path());
    ASSERT_FALSE(missing);
    EXPECT_EQ(str(missing.error()), str(QStringLiteral("File '%1'not exist.Please check it!").arg(m_dir.filePath(QStringLiteral("none.mdb")))));
    EXPECT_FALSE(crm::AccessSource::open(m_dir.filePath(QStringLiteral("old.mdb")), m_dir.filePath(QStringLiteral("no-tools"))));
}

} // namespace
