#pragma once

#include "platform/db/Result.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

namespace tvx::updater {

struct ManifestEntry {
    QString path;        // relative to the published folder, "/" between folders
    qint64 size = 0;
    QByteArray sha256;   // raw, 32 bytes
    int mode = 0644;     // permission bits
};

// The signed list of the published files, one line per file:
//   <SHA-256 in hex> <size> <mode in octal> <relative path>
// Only a list whose Ed25519 signature checks with the installation's public key is ever
// read, and each of its paths must stay inside the published folder.
class Manifest {
public:
    static Result<Manifest> verified(const QByteArray &text, const QByteArray &signature, const QString &publicKeyBase64);

    const QList<ManifestEntry> &entries() const { return m_entries; }
    const ManifestEntry *find(const QString &path) const;

private:
    static Result<Manifest> parse(const QByteArray &text);
    QList<ManifestEntry> m_entries;
    QHash<QString, qsizetype> m_index;
};

// The publisher's side: a new signing key (the secret key file, base64) whose public key
// goes into [update] PublicKey of every installation.
struct SigningKey {
    QString secretKeyBase64;
    QString publicKeyBase64;
};
SigningKey NewSigningKey();
Result<QString> PublicKeyOfSecretKeyFile(const QString &secretKeyFile);

// Writes manifest.txt and manifest.sig into `tree` for every file that the mirror copies.
Status WriteSignedManifest(const QString &tree, const QString &secretKeyFile);

} // namespace tvx::updater
