#pragma once

// Configuration that must not live in code: signature salts, service keys, app secrets and
// partner ids, read from resources/settings.json (env MALL_SETTINGS_FILE names another file;
// tests use a file with dummy values). Loaded on first use; reload() reads the file again.

#include "platform/foundation/PXJson.h"

#include <QString>

class PXSettings
{
public:
    // The text of `key` (numbers as "%@" prints them), `fallback` when the key is missing.
    static QString text(const QString& key, const QString& fallback = {});
    // Integers as they are, texts by their numeric prefix, `fallback` when missing.
    static qint64 integer(const QString& key, qint64 fallback = 0);
    static bool contains(const QString& key);
    // The whole parsed value of `key` (absent when missing).
    static PXJson value(const QString& key);
    // Path of the file in use.
    static QString filePath();
    // Reads the file again (picks up a changed MALL_SETTINGS_FILE). False when the file is
    // missing or is not a JSON object; the settings are then empty.
    static bool reload();
};
