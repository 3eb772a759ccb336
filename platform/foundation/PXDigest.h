#pragma once

// Digests, Base64 and AES-128 for the engine's signatures and stored secrets.

#include <QByteArray>
#include <QString>

class PXDigest
{
public:
    // Hex digests of the bytes (lower-case unless `upperCase`).
    static QString md5Hex(const QByteArray& data, bool upperCase = false);
    static QString sha1Hex(const QByteArray& data, bool upperCase = false);
    // Of the UTF-8 bytes of a text.
    static QString md5Hex(const QString& text, bool upperCase = false);
    static QString sha1Hex(const QString& text, bool upperCase = false);
    static QByteArray md5(const QByteArray& data);
    static QByteArray sha1(const QByteArray& data);

    static QString base64Encode(const QByteArray& data);
    // Invalid Base64 gives an empty array and, when given, *ok = false.
    static QByteArray base64Decode(const QString& text, bool* ok = nullptr);

    enum class Mode { ECB, CBC };
    enum class Padding { PKCS7, None };
    // A 16-byte key from the UTF-8 bytes of a text: zero-padded or truncated.
    static QByteArray aesKeyFromText(const QString& text);
    // AES-128. `key` is zero-padded or truncated to 16 bytes; `iv` (CBC only) likewise, zero
    // when empty. With Padding::None the data must be a multiple of 16 bytes. On failure
    // (bad padding on decrypt, wrong length) returns an empty array and *ok = false.
    static QByteArray aes128Encrypt(const QByteArray& data, const QByteArray& key, Mode mode,
                                    const QByteArray& iv = {}, Padding padding = Padding::PKCS7,
                                    bool* ok = nullptr);
    static QByteArray aes128Decrypt(const QByteArray& data, const QByteArray& key, Mode mode,
                                    const QByteArray& iv = {}, Padding padding = Padding::PKCS7,
                                    bool* ok = nullptr);
};
