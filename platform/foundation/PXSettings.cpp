/*
 * Keeps the parsed settings JSON in one process-wide state behind a mutex. The state is loaded
 * lazily by the first lookup or filePath() call, and again whenever reload() is called. Every
 * reader goes through lookup(), which takes the lock, loads if needed and returns a copy of the
 * root entry. A failed load still counts as loaded and leaves an empty root, so it is not retried
 * until reload().
 */
#include "platform/foundation/PXSettings.h"

#include "platform/foundation/PXPaths.h"

#include <QFile>
#include <QMutex>

namespace {

struct SettingsState
{
    QMutex mutex;
    bool loaded = false;
    QString path;
    PXJson root;
};

SettingsState& settingsState()
{
    static SettingsState s;
    return s;
}

QString settingsPath()
{
    // Read on every load, so reload() picks up a changed variable.
    const QByteArray env = qgetenv("MALL_SETTINGS_FILE");
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    return NSBundle::mainBundle()->resourcePath() + QStringLiteral("/settings.json");
}

bool loadLocked(SettingsState& s)
{
    s.loaded = true;
    s.path = settingsPath();
    // Cleared first, so a failed read leaves no settings rather than the previous ones.
    s.root = PXJson();
    QFile file(s.path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("PXSettings: cannot read %s", qPrintable(s.path));
        return false;
    }
    QString error;
    PXJson root = PXJson::parse(file.readAll(), &error);
    if (!root.isObject()) {
        qWarning("PXSettings: %s is not a JSON object (%s)", qPrintable(s.path), qPrintable(error));
        return false;
    }
    s.root = root;
    return true;
}

PXJson lookup(const QString& key)
{
    SettingsState& s = settingsState();
    QMutexLocker lock(&s.mutex);
    if (!s.loaded)
        loadLocked(s);
    // Returned by value, so the caller uses it after the lock is released.
    return s.root[key];
}

} // namespace

QString PXSettings::text(const QString& key, const QString& fallback)
{
    const PXJson v = lookup(key);
    // Any value other than the isNil() case goes through stringValue().
    if (v.isNil())
        return fallback;
    return v.stringValue();
}

qint64 PXSettings::integer(const QString& key, qint64 fallback)
{
    const PXJson v = lookup(key);
    if (v.isNil())
        return fallback;
    return v.integerValue();
}

bool PXSettings::contains(const QString& key)
{
    // Uses isAbsent(), not the isNil() test that text() and integer() apply.
    return !lookup(key).isAbsent();
}

PXJson PXSettings::value(const QString& key)
{
    return lookup(key);
}

QString PXSettings::filePath()
{
    SettingsState& s = settingsState();
    QMutexLocker lock(&s.mutex);
    if (!s.loaded)
        loadLocked(s);
    return s.path;
}

bool PXSettings::reload()
{
    SettingsState& s = settingsState();
    QMutexLocker lock(&s.mutex);
    // Loads unconditionally, even when already loaded.
    return loadLocked(s);
}
