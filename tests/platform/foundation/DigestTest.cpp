/*
 * Checks PXDigest against fixed expected outputs: MD5 and SHA-1 hex digests in lower and upper
 * case, base64 encoding and strict decoding, and AES-128 in ECB and CBC with and without PKCS#7
 * padding. It also covers how text keys become 16-byte keys and how bad input is reported through
 * the optional ok flag with an empty result.
 */
#include "platform/foundation/PXDigest.h"

#include <gtest/gtest.h>

namespace {

// Turns a hex literal into raw bytes so keys, blocks and expected ciphertexts can be written as
// text.
QByteArray hex(const char* h)
{
    return QByteArray::fromHex(h);
}

TEST(DigestTest, HashKnownAnswers)
{
    struct Case { const char* input; const char* md5; const char* sha1; };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6",
         "2fd4e1c67a2d28fced849ee1bb76e7391b93eb12"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PXDigest::md5Hex(QByteArray(c.input)), QString(c.md5)) << c.input;
        // Passing true as the second argument asks for uppercase hex, while the default gives
        // lowercase.
        EXPECT_EQ(PXDigest::md5Hex(QByteArray(c.input), true), QString(c.md5).toUpper()) << c.input;
        EXPECT_EQ(PXDigest::sha1Hex(QByteArray(c.input)), QString(c.sha1)) << c.input;
        EXPECT_EQ(PXDigest::sha1Hex(QByteArray(c.input), true), QString(c.sha1).toUpper()) << c.input;
    }
    // Texts hash their UTF-8 bytes.
    EXPECT_EQ(PXDigest::md5Hex(QStringLiteral("中")), PXDigest::md5Hex(QByteArray("\xe4\xb8\xad")));
}

TEST(DigestTest, Base64)
{
    EXPECT_EQ(PXDigest::base64Encode("Man"), "TWFu");
    // Two input bytes give three base64 characters plus one "=" pad.
    EXPECT_EQ(PXDigest::base64Encode("Ma"), "TWE=");
    bool ok = false;
    EXPECT_EQ(PXDigest::base64Decode("TWE=", &ok), QByteArray("Ma"));
    EXPECT_TRUE(ok);
    // A character outside the base64 alphabet makes decoding fail with an empty result and ok
    // false.
    EXPECT_TRUE(PXDigest::base64Decode("T!E=", &ok).isEmpty());
    EXPECT_FALSE(ok);
}

TEST(DigestTest, AesBlockKnownAnswers)
{
    using D = PXDigest;
    // ok starts false so the test can see that a successful call sets it to true.
    bool ok = false;
    // FIPS-197 appendix C.1.
    EXPECT_EQ(D::aes128Encrypt(hex("00112233445566778899aabbccddeeff"), hex("000102030405060708090a0b0c0d0e0f"),
                               D::Mode::ECB, {}, D::Padding::None, &ok),
              hex("69c4e0d86a7b0430d8cdb78070b4c55a"));
    EXPECT_TRUE(ok);
    EXPECT_EQ(D::aes128Decrypt(hex("69c4e0d86a7b0430d8cdb78070b4c55a"), hex("000102030405060708090a0b0c0d0e0f"),
                               D::Mode::ECB, {}, D::Padding::None),
              hex("00112233445566778899aabbccddeeff"));
    // NIST SP 800-38A F.1.1 (ECB) and F.2.1 (CBC), first two blocks.
    const QByteArray key = hex("2b7e151628aed2a6abf7158809cf4f3c");
    const QByteArray plain = hex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51");
    // ECB encrypts each 16-byte block on its own, so two plain blocks give two cipher blocks.
    EXPECT_EQ(D::aes128Encrypt(plain, key, D::Mode::ECB, {}, D::Padding::None),
              hex("3ad77bb40d7a3660a89ecaf32466ef97f5d3d58503b9699de785895a96fdbaaf"));
    const QByteArray iv = hex("000102030405060708090a0b0c0d0e0f");
    const QByteArray cbc = hex("7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2");
    EXPECT_EQ(D::aes128Encrypt(plain, key, D::Mode::CBC, iv, D::Padding::None), cbc);
    EXPECT_EQ(D::aes128Decrypt(cbc, key, D::Mode::CBC, iv, D::Padding::None), plain);
}

TEST(DigestTest, AesPaddingAndTextKeys)
{
    using D = PXDigest;
    const QByteArray key = hex("2b7e151628aed2a6abf7158809cf4f3c");
    const QByteArray block = hex("6bc1bee22e409f96e93d7e117393172a");
    // PKCS#7 adds a whole block to full-block input; the first block is the plain cipher.
    const QByteArray padded = D::aes128Encrypt(block, key, D::Mode::ECB);
    ASSERT_EQ(padded.size(), 32);
    EXPECT_EQ(padded.left(16), hex("3ad77bb40d7a3660a89ecaf32466ef97"));
    // The extra block is sixteen 0x10 bytes, the PKCS#7 pad for a full block, encrypted on its
    // own.
    EXPECT_EQ(padded.mid(16), D::aes128Encrypt(QByteArray(16, '\x10'), key, D::Mode::ECB, {}, D::Padding::None));
    for (int n : {0, 1, 15, 17, 100}) {
        const QByteArray data(n, 'x');
        for (D::Mode mode : {D::Mode::ECB, D::Mode::CBC}) {
            // The same short "iv" text is given to both modes, and the round trip only needs
            // encrypt and decrypt to treat it the same way.
            const QByteArray enc = D::aes128Encrypt(data, D::aesKeyFromText("secret"), mode, "iv");
            // Padding always adds 1 to 16 bytes: n = 0 or 15 gives 16, 17 gives 32, and 100 gives
            // 112.
            EXPECT_EQ(enc.size(), (n / 16 + 1) * 16);
            bool ok = false;
            EXPECT_EQ(D::aes128Decrypt(enc, D::aesKeyFromText("secret"), mode, "iv", D::Padding::PKCS7, &ok), data);
            EXPECT_TRUE(ok);
        }
    }
    // Keys from text: zero-padded or truncated to 16 bytes, the same as passing the bytes.
    EXPECT_EQ(D::aesKeyFromText("abc"), QByteArray("abc") + QByteArray(13, '\0'));
    EXPECT_EQ(D::aesKeyFromText("0123456789abcdefXYZ"), QByteArray("0123456789abcdef"));
    // A text key passed directly is turned into the same 16-byte key as aesKeyFromText.
    EXPECT_EQ(D::aes128Encrypt("hello", "abc", D::Mode::ECB), D::aes128Encrypt("hello", D::aesKeyFromText("abc"), D::Mode::ECB));
    // Wrong key: bad padding is reported, not returned as text. Wrong lengths fail too.
    bool ok = true;
    const QByteArray enc = D::aes128Encrypt("some secret text", "right", D::Mode::CBC);
    const QByteArray wrong = D::aes128Decrypt(enc, "wrong", D::Mode::CBC, {}, D::Padding::PKCS7, &ok);
    // A wrong key can by chance still yield valid padding, so the empty result is checked only
    // when the failure is reported.
    if (!ok) {
        EXPECT_TRUE(wrong.isEmpty());
    }
    // 20 bytes is not a whole number of blocks, so decryption fails.
    EXPECT_TRUE(D::aes128Decrypt(enc.left(20), "right", D::Mode::CBC, {}, D::Padding::PKCS7, &ok).isEmpty());
    EXPECT_FALSE(ok);
    // Without padding, 3 bytes cannot fill a block, so encryption fails with an empty result and
    // ok false.
    EXPECT_TRUE(D::aes128Encrypt("odd", "k", D::Mode::ECB, {}, D::Padding::None, &ok).isEmpty());
    EXPECT_FALSE(ok);
}

} // namespace
