#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

// A small keychain wrapper: one secret item per key, whose data is an archived value (any
// QVariant that QDataStream can write). The sign-in screens, the end of registration and of
// password retrieval, and the sign-out of the signed-in state keep the remembered credentials
// with it (`UserCredentialsItem`). Items live in the platform's secret store (PXKeychain);
// where no secret store answers, nothing is stored and load() finds nothing.
//
// Class operations only, no state of its own; callable from any thread (the store serialises).
class CHKeyChain
{
public:
    // Replaces the item of `key` by the archived `data` (the old item is deleted first). False
    // when the secret store did not keep it.
    static bool save(const QString &key, const QVariant &data);
    // The unarchived data of the item; an invalid QVariant when there is none or it cannot be
    // read back (the failure goes to the debug log with the key).
    static QVariant load(const QString &key);
    // Removes the item ("delete:" of the keychain wrapper; `delete` is taken by the language).
    static void deleteItem(const QString &key);
    // The attributes that name the item: a generic password whose service and account are the
    // key, readable after the first unlock of the device.
    static QVariantMap getKeychainQuery(const QString &key);
};

// The remembered credentials of the last password sign-in: a dictionary of the user name as
// typed and the password (empty after a sign-out that keeps the name).
inline const QString kUserCredentialsItem = QStringLiteral("com.vantrel.pelora.hd.UserCredentialsItem");
inline const QString kUserCredentialsUsername = QStringLiteral("com.vantrel.pelora.hd.UserCredentialsUsername");
inline const QString kUserCredentialsPassword = QStringLiteral("com.vantrel.pelora.hd.UserCredentialsPassword");
