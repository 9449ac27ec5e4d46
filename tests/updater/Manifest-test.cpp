/*
 * Checks how a signed manifest is verified and read. Each test builds a manifest text, signs it
 * with a fresh Ed25519 key pair from libsodium and hands over text, signature and Base64 public
 * key, so the result depends on the text or on the one part that the test spoils.
 */
#include "updater/engine/Manifest.h"

#include <gtest/gtest.h>
#include <sodium.h>

using namespace tvx;

namespace {

struct Signed {
    QByteArray signature;
    QString publicKey;
};

Signed sign(const QByteArray &text)
{
    // sodium_init() returns 1 when the library is already initialised, so repeated calls pass;
    // only -1 is a failure.
    EXPECT_GE(sodium_init(), 0);
    unsigned char pk[crypto_sign_PUBLICKEYBYTES], sk[crypto_sign_SECRETKEYBYTES];
    crypto_sign_keypair(pk, sk);
    QByteArray sig(crypto_sign_BYTES, 0);
    crypto_sign_detached(reinterpret_cast<unsigned char *>(sig.data()), nullptr,
                         reinterpret_cast<const unsigned char *>(text.constData()), std::size_t(text.size()), sk);
    return {sig, QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(pk), sizeof pk).toBase64())};
}

// 64 hex digits, the length of a SHA-256 written in hex; decoded it is 32 bytes of 0xAA.
const QByteArray kHash = QByteArray(64, 'a');

} // namespace

TEST(Manifest, ReadsTheSignedEntries)
{
    // The path runs to the end of the line, so it may hold a space. The mode is octal text: 755
    // has to come out as 0755, which is 493 in decimal.
    const QByteArray text = kHash + " 12 755 bin/tovex back\n" + kHash + " 0 644 readme\n";
    const Signed s = sign(text);
    const auto m = updater::Manifest::verified(text, s.signature, s.publicKey);
    ASSERT_TRUE(m) << m.error().toStdString();
    ASSERT_EQ(m->entries().size(), 2);
    const updater::ManifestEntry *e = m->find("bin/tovex back");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->size, 12);
    EXPECT_EQ(e->mode, 0755);
    EXPECT_EQ(e->sha256, QByteArray::fromHex(kHash));
    // The folder of a listed file is not an entry itself.
    EXPECT_EQ(m->find("bin"), nullptr);
}

// A signed list is still refused when one of its lines could write outside the published
// folder or is not one the publisher's tool writes.
class ManifestLine : public testing::TestWithParam<const char *> {};

TEST_P(ManifestLine, IsRefusedEvenWhenSigned)
{
    // "aaaa" stands for a well-formed hash, "AAAA" too; only the short one is not.
    QByteArray line = GetParam();
    if (!line.contains("short-hash"))
        line.replace(0, 4, kHash);
    const QByteArray text = kHash + " 1 644 ok\n" + line + "\n";
    const Signed s = sign(text);
    const auto m = updater::Manifest::verified(text, s.signature, s.publicKey);
    ASSERT_FALSE(m);
    EXPECT_TRUE(m.error().contains("Line 2")) << m.error().toStdString();
}

// Among the modes, 9999 is not an octal number, while 4755 is one but carries the set-user-ID bit
// above 0777.
INSTANTIATE_TEST_SUITE_P(Manifest, ManifestLine,
                         testing::Values("aaaa 1 644 short-hash", "AAAA 1 644 /etc/passwd",
                                         "aaaa 1 644 ../outside", "aaaa 1 644 a/../../outside",
                                         "aaaa 1 644 a\\b", "aaaa 1 644 a//b", "aaaa 1 644 ",
                                         "aaaa -1 644 negative", "aaaa 1 9999 mode", "aaaa 1 4755 setuid",
                                         "aaaa 1 644 Settings.INI", "aaaa 1 644 ok"),
                         [](const auto &info) { return "case" + std::to_string(info.index); });

TEST(Manifest, RefusesBadSignaturesAndKeys)
{
    const QByteArray text = kHash + " 1 644 ok\n";
    const Signed s = sign(text);
    EXPECT_FALSE(updater::Manifest::verified(text + " ", s.signature, s.publicKey));
    EXPECT_FALSE(updater::Manifest::verified(text, s.signature.left(10), s.publicKey));
    // This second sign() makes another key pair, so the key is well formed but does not belong to
    // the signature.
    EXPECT_FALSE(updater::Manifest::verified(text, s.signature, sign(text).publicKey));
    EXPECT_FALSE(updater::Manifest::verified(text, s.signature, "not base64!"));
    const auto noKey = updater::Manifest::verified(text, s.signature, "");
    ASSERT_FALSE(noKey);
    EXPECT_TRUE(noKey.error().contains("PublicKey"));
}
