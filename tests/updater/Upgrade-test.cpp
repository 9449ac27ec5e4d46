/*
 * Runs the upgrade engine against a loopback FTP server and checks the outcome, the log lines and
 * the files left in a temporary installation. A PublishedTree supplies the published files, the
 * installation and its ini file. Each test points the ini at a server, bends one thing if needed,
 * calls upgrade(), then compares states and files. The server has to outlive the run, except where
 * its absence is the point. Failing runs end in expectUntouched(), which pins down that a failed
 * upgrade replaces nothing.
 */
#include "LoopbackFtpServer.h"
#include "PublishedTree.h"
#include "updater/engine/Manifest.h"
#include "updater/engine/Upgrade.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

using namespace tvx;
using tvx::test::PublishedTree;
using State = updater::UpgradeOutcome::State;

namespace {

// Keeps the log beside the outcome, because several tests check the first or last line reported as
// well as the final state.
struct UpgradeRun {
    updater::UpgradeOutcome outcome;
    QStringList log;
};

UpgradeRun upgrade(const PublishedTree &tree, const std::function<void(const QString &)> &onLine = {})
{
    UpgradeRun run;
    run.outcome = updater::RunUpgrade(tree.iniFile(), tree.install(), [&](const QString &line) {
        // The line is stored before the caller's hook sees it, so a hook that breaks the run still
        // leaves its trigger in the log. The default hook is an empty std::function, and calling
        // that would throw, hence the test.
        run.log << line;
        if (onLine)
            onLine(line);
    });
    return run;
}

// Nothing of the installation changed and no work folder is left behind.
void expectUntouched(const PublishedTree &tree)
{
    EXPECT_EQ(PublishedTree::read(tree.install() + "tovexback"), PublishedTree::oldProgram);
    EXPECT_FALSE(QFileInfo::exists(tree.install() + "TovexPos"));
    EXPECT_FALSE(QFileInfo::exists(tree.install() + "empty"));
    // Hidden is needed because the work folders start with a dot and would otherwise be left out
    // of the listing. Comparing the whole list also catches unexpected files that the checks above
    // don't name.
    const QStringList left = QDir(tree.install()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    EXPECT_EQ(left, (QStringList{"AutoConfig.ini", "Bill.FRF", "Config.ini", "tovexback"}));
}

} // namespace

TEST(Upgrade, MirrorsTheSignedTreeAndKeepsLocalSettingsAndTemplates)
{
    PublishedTree tree;
    test::LoopbackFtpServer server(tree.serverRoot());
    ASSERT_TRUE(server.started());
    tree.useServer(server.endpoint());
    // The mode has to be changed before sign(), so that the signed list is made from the
    // executable file. The isExecutable() check below depends on it.
    QFile::setPermissions(tree.published() + "TovexPos", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    tree.sign();

    const UpgradeRun run = upgrade(tree);

    // Stops here on failure and prints the engine's message, since the file checks below would
    // only repeat the same failure less clearly.
    ASSERT_EQ(run.outcome.state, State::Done) << run.outcome.message.toStdString();
    EXPECT_EQ(run.outcome.message, "升级完毕，请重新登录软件完成帐套升级!");
    EXPECT_EQ(PublishedTree::read(tree.install() + "tovexback"), PublishedTree::newProgram);
    EXPECT_EQ(PublishedTree::read(tree.install() + "lib/plugins/report.so"), "new plugin");
    EXPECT_TRUE(QFileInfo(tree.install() + "empty").isDir());
    EXPECT_TRUE(QFileInfo(tree.install() + "TovexPos").isExecutable());
    // The customer's own settings and template must survive the mirroring. The log check further
    // down goes further for Config.ini: no line may even mention it.
    EXPECT_EQ(PublishedTree::read(tree.install() + "Config.ini"), "[Server]\nName=customer\n");
    EXPECT_EQ(PublishedTree::read(tree.install() + "Bill.FRF"), "customer template");
    for (const char *never : {"notes.ini.txt", "manifest.txt", "manifest.sig", ".tovexupd-staging", ".tovexupd-replaced"})
        EXPECT_FALSE(QFileInfo::exists(tree.install() + never)) << never;
    EXPECT_EQ(run.log.first(), "开始与服务器建立连接，请稍侯...............");
    EXPECT_TRUE(run.log.contains("正在下载:report.so..........."));
    EXPECT_TRUE(run.log.contains("文件:report.so完毕!"));
    EXPECT_FALSE(run.log.join('\n').contains("Config.ini"));
    EXPECT_EQ(run.log.last(), "升级完毕！");
}

// What a hostile or broken server, or a broken installation, may do; each fails the upgrade
// before anything is replaced.
struct Refusal {
    // Becomes the last part of the gtest name, so it must be unique in the suite and hold only
    // letters, digits or underscores.
    const char *name;
    // Receives the tree after it has been pointed at the server, so ini entries written here are
    // the ones the run reads.
    std::function<void(const PublishedTree &)> spoil;
    // A fragment of the expected message. It proves that the case was refused for its own reason
    // and not by some other check.
    const char *reason;
};

// Has no state of its own; it only carries the Refusal parameter, and TEST_P needs a fixture class
// for that.
class UpgradeRefusal : public testing::TestWithParam<Refusal> {};

TEST_P(UpgradeRefusal, FailsAndReplacesNothing)
{
    PublishedTree tree;
    test::LoopbackFtpServer server(tree.serverRoot());
    ASSERT_TRUE(server.started());
    tree.useServer(server.endpoint());
    GetParam().spoil(tree);

    const UpgradeRun run = upgrade(tree);

    EXPECT_EQ(run.outcome.state, State::Failed);
    EXPECT_TRUE(run.outcome.message.startsWith("升级失败，请重试，原因：")) << run.outcome.message.toStdString();
    EXPECT_TRUE(run.outcome.message.contains(GetParam().reason)) << run.outcome.message.toStdString();
    EXPECT_EQ(run.log.last(), "升级失败！");
    expectUntouched(tree);
}

// The tree is already signed when a case starts, so a change without sign() contradicts the signed
// list. "new poz" is 7 bytes and is reported as different content, while "new pos, and more" is 17
// bytes and trips the length check. ReservedName signs again on purpose: with a valid signature,
// only the name itself can be the cause of the refusal.
INSTANTIATE_TEST_SUITE_P(
    Upgrade, UpgradeRefusal,
    testing::Values(
        Refusal{"TamperedFile", [](const PublishedTree &t) { t.write("TovexPos", "new poz"); }, "differs from the signed list"},
        Refusal{"LongerThanListed", [](const PublishedTree &t) { t.write("TovexPos", "new pos, and more"); }, "longer than"},
        Refusal{"FileOutsideManifest", [](const PublishedTree &t) { t.write("lib/extra.so", "x"); }, "lib/extra.so is not in"},
        Refusal{"MissingFile", [](const PublishedTree &t) { QFile::remove(t.published() + "TovexPos"); }, "TovexPos of the signed list is missing"},
        Refusal{"HostileName", [](const PublishedTree &t) { t.write("..\\..\\evil", "x"); }, "refused: \"..\\..\\evil\""},
        Refusal{"ReservedName", [](const PublishedTree &t) { t.write(".tovexupd-replaced/x", "x"); t.sign(); }, "reserved name"},
        Refusal{"ManifestChanged",
                [](const PublishedTree &t) {
                    QFile f(t.published() + "manifest.txt");
                    // ASSERT_TRUE returns from the enclosing function, which therefore has to
                    // return void, as this lambda does.
                    ASSERT_TRUE(f.open(QIODevice::Append));
                    f.write("00 1 644 x\n");
                },
                "not signed by the publisher"},
        Refusal{"SignatureMissing", [](const PublishedTree &t) { QFile::remove(t.published() + "manifest.sig"); }, "manifest.sig"},
        Refusal{"OtherPublisher",
                [](const PublishedTree &t) { t.setIni("update", "PublicKey", updater::NewSigningKey().publicKeyBase64); },
                "not signed by the publisher"},
        Refusal{"NoPublicKey", [](const PublishedTree &t) { t.setIni("update", "PublicKey", ""); }, "PublicKey"}),
    [](const testing::TestParamInfo<Refusal> &info) { return info.param.name; });

TEST(Upgrade, ServerGoneMidDownloadReplacesNothing)
{
    PublishedTree tree;
    // Slow enough that the big file is still on its way when the server goes.
    test::LoopbackFtpServer server(tree.serverRoot(), 64 * 1024);
    ASSERT_TRUE(server.started());
    tree.useServer(server.endpoint());

    // The hook fires on the line announcing tovexback, so the server goes once that download has
    // been announced, and the error must name that file.
    const UpgradeRun run = upgrade(tree, [&](const QString &line) {
        if (line == "正在下载:tovexback...........")
            server.kill();
    });

    EXPECT_EQ(run.outcome.state, State::Failed) << run.outcome.message.toStdString();
    EXPECT_TRUE(run.outcome.message.contains("tovexback")) << run.outcome.message.toStdString();
    expectUntouched(tree);
}

TEST(Upgrade, StaysOpenWithoutFolderOrServer)
{
    PublishedTree tree;
    updater::FtpEndpoint nobody;
    {
        // Started and destroyed within this block just to obtain an endpoint where nothing listens
        // any more.
        test::LoopbackFtpServer gone(tree.serverRoot());
        nobody = gone.endpoint();
    }
    tree.useServer(nobody);

    const UpgradeRun notConnected = upgrade(tree);
    EXPECT_EQ(notConnected.outcome.state, State::NotConnected);
    EXPECT_TRUE(notConnected.outcome.message.startsWith("连接服务器失败"));
    EXPECT_EQ(notConnected.log.last(), "连接失败！");

    // The server is still gone, yet the expected state is InvalidFolder and not NotConnected: an
    // empty folder name must be noticed before any connection is tried.
    tree.setIni("update", "filename", "");
    const UpgradeRun noFolder = upgrade(tree);
    EXPECT_EQ(noFolder.outcome.state, State::InvalidFolder);
    EXPECT_EQ(noFolder.outcome.message, "无效的路径信息！");
    expectUntouched(tree);
}
