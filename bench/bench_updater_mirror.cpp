// The upgrade's copy of a published tree of 200 files (50 MB) from the loopback FTP server,
// with the signed manifest, staging, hashing and the renames into place, against plain
// libcurl downloads of the same files over one connection into a folder. Aim: at most 1.3x.

#include "LoopbackFtpServer.h"
#include "shared/routines/IniFile.h"
#include "shared/routines/PasswordScrambler.h"
#include "support/RunBenchmarks.h"
#include "updater/engine/Manifest.h"
#include "updater/engine/Upgrade.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

using namespace tvx;

namespace {

// The 200 files spread over 10 folders, 20 in each. The size divides evenly: 52,428,800 / 200 =
// 262,144 bytes, which is also a multiple of 4, as the random fill by 32-bit words needs to cover
// the whole buffer.
constexpr int fileCount = 200;
constexpr int folderCount = 10;
constexpr qint64 fileSize = 50LL * 1024 * 1024 / fileCount;

// Members are destroyed in reverse order, so the server goes before the folder it serves is
// deleted. Keep ftp declared after server.
struct Fixture {
    QTemporaryDir server;
    QTemporaryDir keys;
    QStringList files; // relative to the published folder
    std::unique_ptr<test::LoopbackFtpServer> ftp;
    QString published() const { return server.path() + QStringLiteral("/pub/v14/"); }
};

Fixture &fixture()
{
    static std::unique_ptr<Fixture> f = [] {
        auto made = std::make_unique<Fixture>();
        QByteArray bytes(fileSize, Qt::Uninitialized);
        for (int i = 0; i < fileCount; ++i) {
            // Both numbers are padded with zeros: file 37 becomes dir07/file037.bin.
            const QString rel = QStringLiteral("dir%1/file%2.bin").arg(i % folderCount, 2, 10, QChar(u'0')).arg(i, 3, 10, QChar(u'0'));
            // The buffer is filled anew for each file, so the files differ in content and
            // therefore in hash. The count is in 32-bit words, 65,536 for one file.
            QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
            QDir().mkpath(QFileInfo(made->published() + rel).path());
            QFile file(made->published() + rel);
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
                qFatal("cannot write the published tree");
            made->files << rel;
        }
        const QString keyFile = made->keys.filePath(QStringLiteral("publisher.key"));
        QFile key(keyFile);
        if (!key.open(QIODevice::WriteOnly) || key.write(updater::NewSigningKey().secretKeyBase64.toLatin1()) < 0)
            qFatal("cannot write the key");
        // Closing flushes the key to disk, which has to happen before the next call reads it by
        // path. The key lies in a folder of its own, outside the tree that the server publishes.
        key.close();
        // The manifest is written once all the files are in place; a file added or changed after
        // this would not agree with it.
        if (Status st = updater::WriteSignedManifest(made->published(), keyFile); !st)
            qFatal("%s", qPrintable(st.error()));
        made->ftp = std::make_unique<test::LoopbackFtpServer>(made->server.path());
        if (!made->ftp->started())
            qFatal("the FTP server did not start");
        return made;
    }();
    return *f;
}

// The path "pub" and the file name "v14" together name the folder that Fixture::published() fills,
// so the three must change together.
void writeSettings(const QString &ini, const Fixture &f, const QString &publicKey)
{
    const updater::FtpEndpoint e = f.ftp->endpoint();
    const QList<std::array<QString, 3>> values{
        {QStringLiteral("update"), QStringLiteral("path"), QStringLiteral("pub")},
        {QStringLiteral("update"), QStringLiteral("filename"), QStringLiteral("v14")},
        {QStringLiteral("update"), QStringLiteral("PublicKey"), publicKey},
        {QStringLiteral("UpdateFTP"), QStringLiteral("Host"), e.host},
        {QStringLiteral("UpdateFTP"), QStringLiteral("Port"), QString::number(e.port)},
        {QStringLiteral("UpdateFTP"), QStringLiteral("User"), e.user},
        {QStringLiteral("UpdateFTP"), QStringLiteral("Password"), frame::ScramblePassword(e.password)}};
    for (const auto &[section, key, value] : values)
        if (Status st = frame::WriteIniValue(ini, section, key, value, frame::IniFileAccess::OwnerOnly); !st)
            qFatal("%s", qPrintable(st.error()));
}

void BM_UpgradeMirror(benchmark::State &state)
{
    Fixture &f = fixture();
    // Derived from the same key file that signed the manifest, so the settings written for each
    // installation hold the matching public key.
    const auto publicKey = updater::PublicKeyOfSecretKeyFile(f.keys.filePath(QStringLiteral("publisher.key")));
    if (!publicKey) {
        state.SkipWithError(qPrintable(publicKey.error()));
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        // Each iteration gets an empty folder, so no upgrade finds files that an earlier one has
        // left. Making the folder, its settings and its later removal are kept out of the timing.
        auto install = std::make_unique<QTemporaryDir>();
        const QString ini = install->filePath(QStringLiteral("AutoConfig.ini"));
        writeSettings(ini, f, *publicKey);
        state.ResumeTiming();
        const updater::UpgradeOutcome outcome = updater::RunUpgrade(ini, install->path(), [](const QString &) {});
        if (outcome.state != updater::UpgradeOutcome::State::Done) {
            state.SkipWithError(qPrintable(outcome.message));
            break;
        }
        state.PauseTiming();
        install.reset();
        state.ResumeTiming();
    }
    // One iteration counts as the full 50 MB of payload, 262,144 x 200 bytes; the manifest is not
    // included. The plain download uses the same figure.
    state.SetBytesProcessed(state.iterations() * fileSize * fileCount);
}
// A fixed count of five gives both benchmarks the same number of full copies.
BENCHMARK(BM_UpgradeMirror)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// libcurl expects the number of bytes handled, while fwrite returns the number of items, hence the
// multiplication. If fewer bytes are returned than were passed, for example on a full disk,
// libcurl stops the transfer with a write error.
size_t toFile(char *data, size_t size, size_t count, void *file)
{
    return std::fwrite(data, size, count, static_cast<FILE *>(file)) * size;
}

void BM_PlainCurlDownloads(benchmark::State &state)
{
    Fixture &f = fixture();
    const updater::FtpEndpoint e = f.ftp->endpoint();
    // One handle serves all files and iterations, which lets libcurl keep the control connection
    // open and spare a login per file.
    CURL *curl = curl_easy_init();
    for (auto _ : state) {
        state.PauseTiming();
        auto target = std::make_unique<QTemporaryDir>();
        state.ResumeTiming();
        for (const QString &rel : f.files) {
            const QString local = target->path() + u'/' + rel;
            // Folder creation stays inside the timing, since the upgrade also has to create its
            // folders.
            QDir().mkpath(QFileInfo(local).path());
            FILE *out = std::fopen(QFile::encodeName(local).constData(), "wb");
            const QByteArray url = QStringLiteral("ftp://%1:%2/pub/v14/%3").arg(e.host).arg(e.port).arg(rel).toUtf8();
            curl_easy_setopt(curl, CURLOPT_URL, url.constData());
            // libcurl copies string options, so the temporary byte arrays may end with the
            // statement.
            curl_easy_setopt(curl, CURLOPT_USERNAME, e.user.toUtf8().constData());
            curl_easy_setopt(curl, CURLOPT_PASSWORD, e.password.toUtf8().constData());
            curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, toFile);
            curl_easy_setopt(curl, CURLOPT_WRITEDATA, out);
            const CURLcode code = curl_easy_perform(curl);
            // Closed before the result is looked at, so the file is released on success and on
            // failure, and writing out its buffer counts as part of the timed download.
            std::fclose(out);
            if (code != CURLE_OK) {
                state.SkipWithError(curl_easy_strerror(code));
                break;
            }
        }
        state.PauseTiming();
        target.reset();
        state.ResumeTiming();
    }
    curl_easy_cleanup(curl);
    state.SetBytesProcessed(state.iterations() * fileSize * fileCount);
}
BENCHMARK(BM_PlainCurlDownloads)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    return tvx::runBenchmarks(argc, argv);
}
