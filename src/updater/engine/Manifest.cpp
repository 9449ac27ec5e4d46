/*
 * Builds, signs and checks the list of published files. On the publishing side WriteSignedManifest
 * walks a tree, turns each mirrored file into a text line and signs the whole text with the secret
 * key. On the installation side Manifest::verified checks that signature over the raw bytes before
 * it hands them to parse, which fills the entry list and the path index that find uses. Both sides
 * apply isSafeManifestPath, so the writer stops at a path that the reader would refuse.
 */
#include "updater/engine/Manifest.h"

#include "updater/engine/FileDigest.h"
#include "updater/engine/RemoteNames.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <sodium.h>

namespace tvx::updater {

namespace {

Result<QByteArray> decodeKey(const QString &base64, std::size_t length, const QString &what)
{
    // The default decoding skips characters outside the base64 alphabet; with this option a
    // damaged key fails instead of turning into other bytes. The length check then catches a
    // well-formed text of the wrong kind, such as a secret key given where a public one belongs.
    const auto decoded = QByteArray::fromBase64Encoding(base64.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || std::size_t(decoded.decoded.size()) != length)
        return Result<QByteArray>::failure(QStringLiteral("%1 is not a valid signing key.").arg(what));
    return decoded.decoded;
}

Result<QByteArray> readSecretKey(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return Result<QByteArray>::failure(QStringLiteral("Cannot read %1: %2").arg(file, f.errorString()));
    return decodeKey(QString::fromLatin1(f.readAll()), crypto_sign_SECRETKEYBYTES, file);
}

bool isSafeManifestPath(const QString &path)
{
    if (path.isEmpty() || path.startsWith(u'/'))
        return false;
    // split keeps empty parts, so "a//b" and "a/" each give an empty part, which IsSafeRemoteName
    // refuses. Only the last part has to pass IsMirroredName: a folder named "x.ini" is allowed, a
    // file of that name is not.
    const QStringList parts = path.split(u'/');
    for (const QString &part : parts)
        if (!IsSafeRemoteName(part))
            return false;
    return IsMirroredName(parts.last());
}

Status writeFile(const QString &path, const QByteArray &bytes)
{
    // QSaveFile writes to a temporary file and replaces the target in commit(), so a failed write
    // leaves the previous file as it was.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        return Status::failure(QStringLiteral("Cannot write %1: %2").arg(path, f.errorString()));
    return {};
}

} // namespace

Result<Manifest> Manifest::verified(const QByteArray &text, const QByteArray &signature, const QString &publicKeyBase64)
{
    if (sodium_init() < 0)
        return Result<Manifest>::failure(QStringLiteral("The signature library could not start."));
    if (publicKeyBase64.trimmed().isEmpty())
        return Result<Manifest>::failure(
            QStringLiteral("AutoConfig.ini holds no [update] PublicKey, so the published files cannot be checked."));
    const auto key = decodeKey(publicKeyBase64, crypto_sign_PUBLICKEYBYTES, QStringLiteral("[update] PublicKey"));
    if (!key)
        return Result<Manifest>::failure(key.error());
    // The size is checked first because libsodium takes no signature length and reads
    // crypto_sign_BYTES bytes from the pointer.
    if (signature.size() != crypto_sign_BYTES
        || crypto_sign_verify_detached(reinterpret_cast<const unsigned char *>(signature.constData()),
                                       reinterpret_cast<const unsigned char *>(text.constData()),
                                       std::size_t(text.size()),
                                       reinterpret_cast<const unsigned char *>(key->constData())) != 0)
        return Result<Manifest>::failure(
            QStringLiteral("The list of published files is not signed by the publisher of this installation."));
    return parse(text);
}

Result<Manifest> Manifest::parse(const QByteArray &text)
{
    Manifest m;
    int lineNo = 0;
    for (const QByteArray &raw : text.split('\n')) {
        ++lineNo;
        if (raw.isEmpty())
            continue;
        const QString line = QString::fromUtf8(raw);
        const QStringList head = line.section(u' ', 0, 2).split(u' ');
        ManifestEntry e;
        // Everything after the third space is the path, so it may hold spaces itself: in "HASH 12
        // 644 my file.txt" the size is 12, the mode is octal 644 and the path is "my file.txt".
        e.path = line.section(u' ', 3);
        bool sizeOk = false, modeOk = false;
        e.size = head.value(1).toLongLong(&sizeOk);
        e.mode = head.value(2).toInt(&modeOk, 8);
        e.sha256 = QByteArray::fromHex(head.value(0).toLatin1());
        if (head.size() != 3 || e.sha256.size() != 32 || !sizeOk || e.size < 0 || !modeOk || (e.mode & ~0777)
            || !isSafeManifestPath(e.path) || m.m_index.contains(e.path))
            return Result<Manifest>::failure(QStringLiteral("Line %1 of the list of published files is not valid.").arg(lineNo));
        // The index is taken before the append, when the size of the list equals the position the
        // entry is about to get.
        m.m_index.insert(e.path, m.m_entries.size());
        m.m_entries.append(e);
    }
    return m;
}

// The pointer leads into m_entries, so it is valid only as long as this Manifest lives and is not
// assigned to; an unlisted path gives nullptr.
const ManifestEntry *Manifest::find(const QString &path) const
{
    const auto it = m_index.constFind(path);
    return it == m_index.cend() ? nullptr : &m_entries[*it];
}

SigningKey NewSigningKey()
{
    if (sodium_init() < 0)
        qFatal("The signature library could not start.");
    QByteArray pk(crypto_sign_PUBLICKEYBYTES, 0), sk(crypto_sign_SECRETKEYBYTES, 0);
    crypto_sign_keypair(reinterpret_cast<unsigned char *>(pk.data()), reinterpret_cast<unsigned char *>(sk.data()));
    SigningKey key{QString::fromLatin1(sk.toBase64()), QString::fromLatin1(pk.toBase64())};
    sodium_memzero(sk.data(), std::size_t(sk.size()));
    return key;
}

Result<QString> PublicKeyOfSecretKeyFile(const QString &secretKeyFile)
{
    const auto sk = readSecretKey(secretKeyFile);
    if (!sk)
        return Result<QString>::failure(sk.error());
    QByteArray pk(crypto_sign_PUBLICKEYBYTES, 0);
    // An Ed25519 secret key in libsodium's form contains its public key, so this extracts it and
    // needs no second file.
    crypto_sign_ed25519_sk_to_pk(reinterpret_cast<unsigned char *>(pk.data()),
                                 reinterpret_cast<const unsigned char *>(sk->constData()));
    return QString::fromLatin1(pk.toBase64());
}

Status WriteSignedManifest(const QString &tree, const QString &secretKeyFile)
{
    if (sodium_init() < 0)
        return Status::failure(QStringLiteral("The signature library could not start."));
    auto sk = readSecretKey(secretKeyFile);
    if (!sk)
        return Status::failure(sk.error());
    const QString root = QFileInfo(tree).absoluteFilePath() + u'/';
    QStringList files;
    // Hidden files are walked too, because TreeMirror fails on a mirrored file that the list does
    // not name.
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString rel = it.next().mid(root.size());
        if (rel == QLatin1String(ManifestFileName) || rel == QLatin1String(SignatureFileName))
            continue;
        if (IsMirroredName(QFileInfo(rel).fileName()))
            files << rel;
    }
    // The iterator promises no order; sorting makes the same tree yield the same text.
    files.sort();
    QByteArray text;
    for (const QString &rel : files) {
        if (!isSafeManifestPath(rel))
            return Status::failure(QStringLiteral("%1 has a name that installations refuse.").arg(rel));
        const auto digest = Sha256OfFile(root + rel);
        if (!digest)
            return Status::failure(digest.error());
        const QFileInfo info(root + rel);
        text += digest->toHex() + ' ' + QByteArray::number(info.size()) + ' '
                + QByteArray::number(FileMode(root + rel), 8) + ' ' + rel.toUtf8() + '\n';
    }
    QByteArray sig(crypto_sign_BYTES, 0);
    crypto_sign_detached(reinterpret_cast<unsigned char *>(sig.data()), nullptr,
                         reinterpret_cast<const unsigned char *>(text.constData()), std::size_t(text.size()),
                         reinterpret_cast<const unsigned char *>(sk->constData()));
    sodium_memzero(sk->data(), std::size_t(sk->size()));
    // The text goes out byte for byte as it was signed, since verified() checks the signature over
    // exactly these bytes.
    if (Status st = writeFile(root + QLatin1String(ManifestFileName), text); !st)
        return st;
    return writeFile(root + QLatin1String(SignatureFileName), sig);
}

} // namespace tvx::updater
