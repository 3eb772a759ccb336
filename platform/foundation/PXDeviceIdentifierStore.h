#pragma once

// A random identifier created once per (domain, key) and kept in the app-data root
// (<root>/Library/device-identifiers.plist, mode 0600); every later call, in this run or the
// next, returns the same one. Thread-safe.

#include <QString>

class PXDeviceIdentifierStore
{
public:
    // An upper-case UUID text such as "1B4E28BA-2FA1-11D2-883F-0016D3CCA427".
    static QString identifierForDomain(const QString& domain, const QString& key);
    // Path of the file.
    static QString filePath();
    // Tests: drop the in-memory cache (the file stays).
    static void clearCache();
};
