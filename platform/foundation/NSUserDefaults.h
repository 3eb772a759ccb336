#pragma once

// The preferences store: one process-wide, thread-safe dictionary of typed values (texts,
// integers, reals, bools, dates, data, arrays and dictionaries of those), kept as an XML property
// list below the app-data root (<root>/Library/Preferences/defaults.plist).
//
// Values set are visible at once to every thread; synchronize() writes the whole store to disk
// atomically (temporary file, fsync, rename), so a crash between writes leaves the previous
// complete file. The store is also written when the application quits if it has unsaved changes.

#include <QByteArray>
#include <QDateTime>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

class NSUserDefaults
{
public:
    // The shared store (never null, lives for the whole process).
    static NSUserDefaults* standardUserDefaults();

    // The stored value or, failing that, the registered default; invalid QVariant when neither.
    QVariant objectForKey(const QString& key) const;
    // Texts as they are, numbers as "%@" prints them; null QString for anything else.
    QString stringForKey(const QString& key) const;
    // Numbers convert, texts are read by their numeric prefix, bools 0/1; 0 when missing.
    qint64 integerForKey(const QString& key) const;
    double doubleForKey(const QString& key) const;
    float floatForKey(const QString& key) const;
    // Numbers: non-zero; texts: "YES"/"true" (any case) or the numeric-prefix rule; else false.
    bool boolForKey(const QString& key) const;
    // The value when it is an array / dictionary / data / date; empty otherwise.
    QVariantList arrayForKey(const QString& key) const;
    QStringList stringArrayForKey(const QString& key) const;  // only if every element is a text
    QVariantMap dictionaryForKey(const QString& key) const;
    QByteArray dataForKey(const QString& key) const;
    QDateTime dateForKey(const QString& key) const;

    // Stores a copy of the value. An invalid QVariant removes the key. Values that are not
    // property-list types (see above; QStringList counts as an array, every integral type as an
    // integer, float as a real) are refused with a warning and return false.
    bool setObject(const QVariant& value, const QString& key);
    void setInteger(qint64 value, const QString& key);
    void setDouble(double value, const QString& key);
    void setFloat(float value, const QString& key);
    void setBool(bool value, const QString& key);
    void removeObjectForKey(const QString& key);

    // Defaults consulted when a key has no stored value; never written to disk.
    void registerDefaults(const QVariantMap& defaults);

    // Stored values merged over the registered defaults.
    QVariantMap dictionaryRepresentation() const;

    // Writes the store to disk now; false when the file could not be written (the previous file
    // stays intact).
    bool synchronize();

    // Where the store lives.
    QString filePath() const;

    ~NSUserDefaults();

private:
    friend void resetStandardUserDefaults();
    NSUserDefaults();
    void reloadFromCurrentRoot();
    bool writeLocked();

    mutable QMutex m_mutex;
    QString m_path;
    QVariantMap m_values;
    QVariantMap m_defaults;
    bool m_dirty = false;
};

// Tests: forget every value and registered default and reload the store from the current
// app-data root (a fresh root gives an empty store). Pointers from standardUserDefaults()
// stay valid. Unsaved changes of the previous store are discarded.
void resetStandardUserDefaults();
