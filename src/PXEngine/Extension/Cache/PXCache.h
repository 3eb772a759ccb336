#pragma once

#include "platform/foundation/PXJson.h"

#include <QString>

// The fallback answer cache: the last good answer of a caching service's request, kept on
// disk under "<caches>/Pelora/dataCache/", so that a failed request can still show something.
// No instances and no state in memory. Safe on any thread (writes are atomic).
class PXCache
{
public:
    // The cache folder, created when missing.
    static QString getStoreDataPath();
    // Writes the answer under the key (the action followed by its parameter text).
    static void storeServiceData(const PXJson &dic, const QString &key);
    // The answer stored under the key (numbers come back as texts), or absent.
    static PXJson getStoreDataWithKey(const QString &key);
    // The file of a key. Keys are outside text, so the file name is a digest of the key and
    // can never leave the cache folder.
    static QString filePathForKey(const QString &key);
};
