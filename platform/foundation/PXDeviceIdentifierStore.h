#pragma once

// A random identifier created once per (domain, key) and kept in the app-data root
// (<root>/Library/device-identifiers.plist, mode 0600); every later call, in this run or the
// next, returns the same one. A damaged file is replaced by a readable one with new identifiers,
// and the callers are told so. Thread-safe.

#include <QString>

class PXDeviceIdentifierStore
{
public:
    // An upper-case UUID text such as "1B4E28BA-2FA1-11D2-883F-0016D3CCA427". `replaced` (when
    // given) tells whether the identifier is a new one made because the file that held the
    // earlier ones could not be read (damaged): whatever belonged to the old identifier does not
    // belong to this one. A first identifier of a fresh installation is not a replacement.
    static QString identifierForDomain(const QString& domain, const QString& key, bool* replaced = nullptr);
    // Path of the file.
    static QString filePath();
    // Tests: drop the in-memory cache (the file stays).
    static void clearCache();
};
