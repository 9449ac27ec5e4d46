/*
 * Checks that a staged update goes into the installation completely or not at all. Both tests use
 * the class in the same order: prepare(), then files written below stagingFolder(), then commit()
 * with the folders to make and the files with their modes.
 */
#include "updater/engine/StagedReplacement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tvx;

namespace {

void put(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

// A rename that fails halfway puts back the files already replaced and takes away the new
// ones and the folders made for them.
TEST(StagedReplacement, FailedRenamePutsEveryFileBack)
{
    QTemporaryDir install;
    const QString root = install.path() + '/';
    put(root + "a", "old a");
    put(root + "c/keep", "x");   // "c" is a folder here, a file in the update
    updater::StagedReplacement staging(root);
    ASSERT_TRUE(staging.prepare().ok());
    put(staging.stagingFolder() + "/a", "new a");
    put(staging.stagingFolder() + "/new/b", "new b");
    put(staging.stagingFolder() + "/c", "new c");

    // `c` is listed last, so a commit working in list order has already replaced `a` and added
    // `new/b` when it meets the folder named `c`. Undoing that means restoring one file and
    // removing another together with its folder.
    const Status st = staging.commit({"new"}, {{"a", 0644}, {"new/b", 0644}, {"c", 0644}});

    ASSERT_FALSE(st);
    EXPECT_TRUE(st.error().contains("c is a folder")) << st.error().toStdString();
    EXPECT_EQ(read(root + "a"), "old a");
    EXPECT_FALSE(QFileInfo::exists(root + "new"));
    EXPECT_EQ(read(root + "c/keep"), "x");
}

TEST(StagedReplacement, CommitReplacesAndLeavesNoWorkFolders)
{
    QTemporaryDir install;
    const QString root = install.path() + '/';
    put(root + "a", "old a");
    {
        // The inner block ends the object's life before the checks, so whatever its destructor
        // cleans up is gone when the folder is listed.
        updater::StagedReplacement staging(root);
        ASSERT_TRUE(staging.prepare().ok());
        put(staging.stagingFolder() + "/a", "new a");
        put(staging.stagingFolder() + "/d/e/f", "new f");
        // Parents stand before their children, `d` before `d/e`. No file goes into `g`, so it has
        // to appear as an empty folder.
        ASSERT_TRUE(staging.commit({"d", "d/e", "g"}, {{"a", 0700}, {"d/e/f", 0644}}).ok());
    }
    EXPECT_EQ(read(root + "a"), "new a");
    EXPECT_TRUE(QFileInfo(root + "a").isExecutable());
    EXPECT_EQ(read(root + "d/e/f"), "new f");
    EXPECT_TRUE(QFileInfo(root + "g").isDir());
    // Hidden entries are listed too, so a work folder left behind under a dotted name would show.
    EXPECT_EQ(QDir(root).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"a", "d", "g"}));
}
