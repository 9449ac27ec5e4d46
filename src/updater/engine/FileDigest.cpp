/*
 * Computes SHA-256 digests with libsodium, piece by piece or over a whole file, and reads a file's
 * permission bits.
 */
#include "updater/engine/FileDigest.h"

#include <QFile>

#include <sodium.h>
#include <sys/stat.h>

namespace tvx::updater {

struct Sha256::State {
    crypto_hash_sha256_state s;
};

Sha256::Sha256() : m_state(std::make_unique<State>())
{
    // sodium_init returns 1 when the library is already running, so repeated calls from further
    // objects pass.
    if (sodium_init() < 0)
        qFatal("The signature library could not start.");
    crypto_hash_sha256_init(&m_state->s);
}

// Defaulted here because unique_ptr needs the complete State to destroy it.
Sha256::~Sha256() = default;

void Sha256::add(const char *data, std::size_t size)
{
    crypto_hash_sha256_update(&m_state->s, reinterpret_cast<const unsigned char *>(data), size);
}

// Ends the computation; further data needs a new object.
QByteArray Sha256::finish()
{
    QByteArray out(crypto_hash_sha256_BYTES, 0);
    crypto_hash_sha256_final(&m_state->s, reinterpret_cast<unsigned char *>(out.data()));
    return out;
}

Result<QByteArray> Sha256OfFile(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return Result<QByteArray>::failure(QStringLiteral("Cannot read %1: %2").arg(file, f.errorString()));
    Sha256 hash;
    QByteArray buffer(256 * 1024, Qt::Uninitialized);
    // read gives 0 at the end and -1 on an error, and both end the loop, so the error is checked
    // afterwards.
    for (qint64 n; (n = f.read(buffer.data(), buffer.size())) > 0;)
        hash.add(buffer.constData(), std::size_t(n));
    if (f.error() != QFileDevice::NoError)
        return Result<QByteArray>::failure(QStringLiteral("Cannot read %1: %2").arg(file, f.errorString()));
    return hash.finish();
}

int FileMode(const QString &file)
{
    struct stat st {};
    if (::stat(QFile::encodeName(file).constData(), &st) != 0)
        return 0644;
    // Drops the file type and the set-id bits: 0100755 becomes 0755. A file that stat cannot read
    // counts as 0644 above.
    return int(st.st_mode & 0777);
}

} // namespace tvx::updater
