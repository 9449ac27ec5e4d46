/*
 * Lists folders, reads file times and streams downloads over FTP with libcurl. For each request
 * url() encodes the path, prepare() resets the easy handle and sets the shared options, the method
 * adds its own, and run() drives the transfer on the multi handle. The callbacks write to state on
 * the calling method's stack, which stays valid because run() returns only after the handle is
 * detached. Options do not carry over between requests, while the multi handle keeps the
 * connection.
 */
#include "updater/engine/FtpClient.h"

#include <QUrl>

#include <curl/curl.h>

#include <mutex>

namespace tvx::updater {

namespace {

void initCurlOnce()
{
    // The global set-up has to happen once before any handle is made; the flag also covers clients
    // created on several threads.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct ListingState {
    QList<FtpEntry> entries;
};

long collectEntry(const void *info, void *state, int)
{
    const auto *fi = static_cast<const curl_fileinfo *>(info);
    const QString name = QString::fromUtf8(fi->filename);
    if (name != QLatin1String(".") && name != QLatin1String(".."))
        static_cast<ListingState *>(state)->entries.append({name, fi->filetype == CURLFILETYPE_DIRECTORY});
    // Skipping each entry makes the wildcard transfer deliver names and types without fetching a
    // file.
    return CURL_CHUNK_BGN_FUNC_SKIP;
}

// Has to report all bytes as taken, since libcurl treats any other count as a write error.
size_t discard(char *, size_t size, size_t count, void *) { return size * count; }

struct SinkState {
    const FtpClient::Sink *sink;
    Status failure;
};

size_t toSink(char *data, size_t size, size_t count, void *state)
{
    auto *s = static_cast<SinkState *>(state);
    // The callback can return only a byte count, so the sink's error is stored for download() and
    // the 0 makes libcurl end the transfer.
    if (Status st = (*s->sink)(data, size * count); !st) {
        s->failure = st;
        return 0;
    }
    return size * count;
}

} // namespace

// libcurl (7.88) can read a reused control connection's passive-mode reply together with the
// reply before it and then sleep in its own one-second poll with nothing left to wait for. The
// transfers therefore run on a multi handle of the client's whose poll is capped: a missed
// wake-up costs at most this long, and the multi handle keeps the connection for reuse.
constexpr int longestPollMs = 5;

struct FtpClient::Private {
    FtpEndpoint endpoint;
    CURL *curl = nullptr;
    CURLM *multi = nullptr;
    char errorText[CURL_ERROR_SIZE] = {};

    CURLcode run()
    {
        if (curl_multi_add_handle(multi, curl) != CURLM_OK)
            return CURLE_FAILED_INIT;
        CURLcode result = CURLE_OK;
        int running = 1;
        while (running) {
            if (curl_multi_perform(multi, &running) != CURLM_OK) {
                result = CURLE_RECV_ERROR;
                break;
            }
            if (!running)
                break;
            long timeout = -1;
            curl_multi_timeout(multi, &timeout);
            // libcurl's -1 (no time-out set) and 200 both become 5, while 3 and 0 stay as they
            // are.
            const int wait = timeout < 0 || timeout > longestPollMs ? longestPollMs : int(timeout);
            if (curl_multi_poll(multi, nullptr, 0, wait, nullptr) != CURLM_OK) {
                result = CURLE_RECV_ERROR;
                break;
            }
        }
        // The loop above sees only errors of the multi handle; the transfer's own result arrives
        // as a message. It has to be read before the handle is removed, because removal discards
        // its messages.
        int queued = 0;
        while (CURLMsg *msg = curl_multi_info_read(multi, &queued)) {
            if (msg->msg == CURLMSG_DONE && msg->easy_handle == curl)
                result = msg->data.result;
        }
        curl_multi_remove_handle(multi, curl);
        return result;
    }

    // An FTP URL path is relative to the login folder, so a leading "/" on the first segment is
    // sent as "%2F" to start at the root. The segments "/pub" and "a b" as a folder end the URL
    // with "/%2Fpub/a%20b/". The closing slash marks a folder.
    QByteArray url(const QStringList &path, bool folder) const
    {
        // Colon and brackets stay unencoded so that an IPv6 address in brackets remains usable.
        QByteArray u = "ftp://" + QUrl::toPercentEncoding(endpoint.host, ":[]") + ':' + QByteArray::number(endpoint.port) + '/';
        for (qsizetype i = 0; i < path.size(); ++i) {
            QString seg = path[i];
            if (i == 0 && seg.startsWith(u'/')) {
                u += "%2F";
                seg.remove(0, 1);
            }
            u += QUrl::toPercentEncoding(seg);
            if (i + 1 < path.size() || folder)
                u += '/';
        }
        return u;
    }

    void prepare(const QByteArray &url)
    {
        // Clears options such as the wildcard or no-body mode of the previous request. libcurl
        // copies the strings set below, so the temporaries may go, but it keeps the pointer to
        // errorText, which is why that is a member.
        curl_easy_reset(curl);
        errorText[0] = 0;
        curl_easy_setopt(curl, CURLOPT_URL, url.constData());
        curl_easy_setopt(curl, CURLOPT_USERNAME, endpoint.user.toUtf8().constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, endpoint.password.toUtf8().constData());
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(endpoint.connectTimeoutSeconds));
        // Ends a transfer that stays below one byte per second for stallSeconds; a slow but moving
        // download has no overall limit.
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, long(endpoint.stallSeconds));
        // Keeps libcurl from using signals for its time-outs, which would not suit a program with
        // threads.
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_BUFFERSIZE, 256L * 1024);
        // Demands TLS for both control and data connections; the request fails when the server
        // does not offer it.
        if (endpoint.tls)
            curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    }

    Status perform(const QString &what)
    {
        const CURLcode code = run();
        if (code == CURLE_OK)
            return {};
        // The error buffer usually says more than the general text for the code, but it can be
        // empty.
        const QString detail = errorText[0] ? QString::fromUtf8(errorText) : QString::fromUtf8(curl_easy_strerror(code));
        return Status::failure(QStringLiteral("%1: %2").arg(what, detail));
    }
};

FtpClient::FtpClient(FtpEndpoint endpoint) : d(std::make_unique<Private>())
{
    initCurlOnce();
    d->endpoint = std::move(endpoint);
    d->curl = curl_easy_init();
    d->multi = curl_multi_init();
}

FtpClient::~FtpClient()
{
    if (d->multi)
        curl_multi_cleanup(d->multi);
    if (d->curl)
        curl_easy_cleanup(d->curl);
}

// "/a//b/" gives "/a" and "b": empty parts vanish, and the leading slash moves onto the first
// segment.
QStringList FtpClient::segments(const QString &folder)
{
    QStringList parts = folder.split(u'/', Qt::SkipEmptyParts);
    if (folder.startsWith(u'/') && !parts.isEmpty())
        parts[0].prepend(u'/');
    return parts;
}

Result<QList<FtpEntry>> FtpClient::list(const QStringList &folder)
{
    if (!d->curl || !d->multi)
        return Result<QList<FtpEntry>>::failure(QStringLiteral("The FTP client could not start."));
    // libcurl's wildcard transfer parses the detailed listing for us; every entry is skipped.
    d->prepare(d->url(folder, true) + '*');
    ListingState state;
    // The "*" was added after the encoding, so it reaches libcurl as a pattern and not as part of
    // a name.
    curl_easy_setopt(d->curl, CURLOPT_WILDCARDMATCH, 1L);
    curl_easy_setopt(d->curl, CURLOPT_CHUNK_BGN_FUNCTION, collectEntry);
    curl_easy_setopt(d->curl, CURLOPT_CHUNK_DATA, &state);
    curl_easy_setopt(d->curl, CURLOPT_WRITEFUNCTION, discard);
    // Calls run() rather than perform(), because the code itself is needed to tell an empty folder
    // from a real failure.
    const CURLcode code = d->run();
    // An empty folder matches nothing.
    if (code == CURLE_OK || (code == CURLE_REMOTE_FILE_NOT_FOUND && state.entries.isEmpty()))
        return state.entries;
    const QString detail = d->errorText[0] ? QString::fromUtf8(d->errorText) : QString::fromUtf8(curl_easy_strerror(code));
    return Result<QList<FtpEntry>>::failure(
        QStringLiteral("Listing /%1 failed: %2").arg(folder.join(u'/'), detail));
}

Result<QDateTime> FtpClient::modificationTime(const QStringList &file)
{
    d->prepare(d->url(file, false));
    curl_easy_setopt(d->curl, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(d->curl, CURLOPT_FILETIME, 1L);
    // Without a body libcurl still hands the file's headers to the write function.
    curl_easy_setopt(d->curl, CURLOPT_WRITEFUNCTION, discard);
    if (Status st = d->perform(QStringLiteral("Reading the time of %1").arg(file.join(u'/'))); !st)
        return Result<QDateTime>::failure(st.error());
    // libcurl reports -1 when the time is unknown, so a successful request can still end in the
    // failure below.
    curl_off_t seconds = -1;
    if (curl_easy_getinfo(d->curl, CURLINFO_FILETIME_T, &seconds) != CURLE_OK || seconds < 0)
        return Result<QDateTime>::failure(
            QStringLiteral("The server gave no modification time for %1.").arg(file.join(u'/')));
    return QDateTime::fromSecsSinceEpoch(qint64(seconds)).toLocalTime();
}

Status FtpClient::download(const QStringList &file, const Sink &sink)
{
    d->prepare(d->url(file, false));
    SinkState state{&sink, {}};
    curl_easy_setopt(d->curl, CURLOPT_WRITEFUNCTION, toSink);
    curl_easy_setopt(d->curl, CURLOPT_WRITEDATA, &state);
    const Status st = d->perform(QStringLiteral("Downloading %1").arg(file.join(u'/')));
    // Checked first: after a refused write libcurl knows only a general write error, while the
    // sink's status holds the cause.
    if (!state.failure.ok())
        return state.failure;
    return st;
}

} // namespace tvx::updater
