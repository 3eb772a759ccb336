#pragma once

// Secrets by service and account, synchronous to callers.
//
// The default backend is the desktop secret store (Secret Service through QtKeychain). Where no
// secret store answers, nothing is stored and the call reports failure: secrets never go to a
// plain file. Tests install the in-memory backend.

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

class PXKeychainBackend
{
public:
    virtual ~PXKeychainBackend() = default;
    virtual bool setSecret(const QString& service, const QString& account, const QByteArray& secret) = 0;
    // std::nullopt when there is no such item or the store cannot be reached.
    virtual std::optional<QByteArray> secret(const QString& service, const QString& account) = 0;
    // True when the item is gone afterwards (also when it never existed).
    virtual bool deleteSecret(const QString& service, const QString& account) = 0;
};

class PXKeychain
{
public:
    static bool setPassword(const QString& password, const QString& service, const QString& account);
    // Null QString when missing; *found tells missing apart from an empty password.
    static QString password(const QString& service, const QString& account, bool* found = nullptr);
    static bool deletePassword(const QString& service, const QString& account);

    static bool setSecret(const QByteArray& secret, const QString& service, const QString& account);
    static std::optional<QByteArray> secret(const QString& service, const QString& account);

    static std::shared_ptr<PXKeychainBackend> backend();
    // nullptr restores the default (system) backend.
    static void setBackend(std::shared_ptr<PXKeychainBackend> backend);

    static std::shared_ptr<PXKeychainBackend> makeInMemoryBackend();
    // Secret Service through QtKeychain; each call waits at most `timeoutMs` for the store.
    static std::shared_ptr<PXKeychainBackend> makeSystemBackend(int timeoutMs = 5000);
};
