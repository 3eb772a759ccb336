/*
 * Uses Qt's hashing and Base64 for digests and loads OpenSSL's EVP cipher functions at run time
 * for AES-128. The function table is filled once on first use; runCipher checks lengths, fits key
 * and IV to 16 bytes with fitted16, then makes one init, update and final pass through an owned
 * cipher context. Any failure, including a library that cannot be loaded, gives an empty array
 * with *ok false.
 */
#include "platform/foundation/PXDigest.h"

#include "platform/foundation/PXLazyLibrary.h"

#include <QCryptographicHash>

#include <openssl/evp.h>

#include <memory>

namespace {

QString hexOf(const QByteArray& bytes, bool upperCase)
{
    const QString hex = QString::fromLatin1(bytes.toHex());
    return upperCase ? hex.toUpper() : hex;
}

// Truncates or zero-pads to exactly 16 bytes: "abc" gives its 3 bytes plus 13 zeros, and a 20-byte
// input keeps its first 16.
QByteArray fitted16(const QByteArray& bytes)
{
    QByteArray out = bytes.left(16);
    out.append(QByteArray(16 - out.size(), '\0'));
    return out;
}

// OpenSSL's cipher library is opened on the first AES call, not at the program's start (Qt's
// TLS backend opens the same library itself when a connection first needs it).
constexpr const char *kDigestCryptoLibrary = PX_CRYPTO_SONAME; // the build reads it from the installed library

// The EVP functions the cipher calls.
struct DigestCipherApi {
    decltype(&EVP_CIPHER_CTX_new) ctxNew;
    decltype(&EVP_CIPHER_CTX_free) ctxFree;
    decltype(&EVP_aes_128_ecb) aes128Ecb;
    decltype(&EVP_aes_128_cbc) aes128Cbc;
    decltype(&EVP_CipherInit_ex) init;
    decltype(&EVP_CIPHER_CTX_set_padding) setPadding;
    decltype(&EVP_CipherUpdate) update;
    decltype(&EVP_CipherFinal_ex) final;

    // Every pointer must resolve; one missing symbol disables all AES calls instead of failing
    // partway through an operation.
    bool complete() const
    {
        return ctxNew && ctxFree && aes128Ecb && aes128Cbc && init && setPadding && update && final;
    }
};

// The table; null when the library cannot be opened (every AES call then fails).
const DigestCipherApi *digestCipherApi()
{
    // Opened and resolved once, on the first call, as a function-local static; a failed load is
    // not retried.
    static const DigestCipherApi api = [] {
        const PXLazyLibrary lib(kDigestCryptoLibrary);
        return DigestCipherApi{PX_LAZY_FUNCTION(lib, EVP_CIPHER_CTX_new), PX_LAZY_FUNCTION(lib, EVP_CIPHER_CTX_free),
                               PX_LAZY_FUNCTION(lib, EVP_aes_128_ecb),    PX_LAZY_FUNCTION(lib, EVP_aes_128_cbc),
                               PX_LAZY_FUNCTION(lib, EVP_CipherInit_ex),  PX_LAZY_FUNCTION(lib, EVP_CIPHER_CTX_set_padding),
                               PX_LAZY_FUNCTION(lib, EVP_CipherUpdate),   PX_LAZY_FUNCTION(lib, EVP_CipherFinal_ex)};
    }();
    return api.complete() ? &api : nullptr;
}

QByteArray runCipher(bool encrypt, const QByteArray& data, const QByteArray& key, PXDigest::Mode mode,
                     const QByteArray& iv, PXDigest::Padding padding, bool* ok)
{
    // Cleared first so every early return reports failure.
    if (ok)
        *ok = false;
    // Without padding the input must be whole blocks, e.g. 20 bytes is refused.
    if (padding == PXDigest::Padding::None && data.size() % 16 != 0)
        return {};
    // Decryption needs whole, non-empty blocks in every padding mode.
    if (!encrypt && (data.isEmpty() || data.size() % 16 != 0))
        return {};
    const DigestCipherApi* api = digestCipherApi();
    if (!api)
        return {};
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(api->ctxNew(), api->ctxFree);
    if (!ctx)
        return {};
    const EVP_CIPHER* cipher = mode == PXDigest::Mode::ECB ? api->aes128Ecb() : api->aes128Cbc();
    const QByteArray k = fitted16(key);
    const QByteArray v = fitted16(iv);
    const auto* kp = reinterpret_cast<const unsigned char*>(k.constData());
    // ECB takes no IV, so a null pointer is passed and any iv given is ignored.
    const auto* ivp = mode == PXDigest::Mode::CBC ? reinterpret_cast<const unsigned char*>(v.constData()) : nullptr;
    if (api->init(ctx.get(), cipher, nullptr, kp, ivp, encrypt ? 1 : 0) != 1)
        return {};
    api->setPadding(ctx.get(), padding == PXDigest::Padding::PKCS7 ? 1 : 0);
    // Room for the input plus the extra block padding can add, e.g. 16 bytes in gives 32 out with
    // PKCS7.
    QByteArray out(data.size() + 32, Qt::Uninitialized);
    int len1 = 0;
    int len2 = 0;
    auto* op = reinterpret_cast<unsigned char*>(out.data());
    if (api->update(ctx.get(), op, &len1, reinterpret_cast<const unsigned char*>(data.constData()), int(data.size())) != 1)
        return {};
    if (api->final(ctx.get(), op + len1, &len2) != 1)
        return {};
    // Shrinks to what update and final actually wrote; on decrypt this drops the padding bytes.
    out.resize(len1 + len2);
    if (ok)
        *ok = true;
    return out;
}

} // namespace

QByteArray PXDigest::md5(const QByteArray& data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Md5);
}

QByteArray PXDigest::sha1(const QByteArray& data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Sha1);
}

QString PXDigest::md5Hex(const QByteArray& data, bool upperCase) { return hexOf(md5(data), upperCase); }
QString PXDigest::sha1Hex(const QByteArray& data, bool upperCase) { return hexOf(sha1(data), upperCase); }
QString PXDigest::md5Hex(const QString& text, bool upperCase) { return md5Hex(text.toUtf8(), upperCase); }
QString PXDigest::sha1Hex(const QString& text, bool upperCase) { return sha1Hex(text.toUtf8(), upperCase); }

QString PXDigest::base64Encode(const QByteArray& data)
{
    return QString::fromLatin1(data.toBase64());
}

QByteArray PXDigest::base64Decode(const QString& text, bool* ok)
{
    // The text is taken as Latin-1, and decoding stops at the first invalid character instead of
    // skipping it.
    const auto result = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (ok)
        *ok = bool(result);
    return result ? *result : QByteArray();
}

QByteArray PXDigest::aesKeyFromText(const QString& text)
{
    return fitted16(text.toUtf8());
}

QByteArray PXDigest::aes128Encrypt(const QByteArray& data, const QByteArray& key, Mode mode, const QByteArray& iv,
                                   Padding padding, bool* ok)
{
    return runCipher(true, data, key, mode, iv, padding, ok);
}

QByteArray PXDigest::aes128Decrypt(const QByteArray& data, const QByteArray& key, Mode mode, const QByteArray& iv,
                                   Padding padding, bool* ok)
{
    return runCipher(false, data, key, mode, iv, padding, ok);
}
