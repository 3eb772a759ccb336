#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QVariant>

// Small files stored by name in the documents folder: property-list dictionaries and arrays,
// JPEG photos and raw bytes, plus the refresh of documents copied from the bundle when the
// application's version changes. Every write is atomic. A name is one plain file name: names
// that would leave the folder ("..", "a/b", absolute paths) are refused (writes answer false,
// reads give nothing). Main thread only.
class PXFileManager
{
public:
    static PXFileManager *sharedManager();

    // The full path of the name in the documents folder; "" for a refused name.
    QString getPathForFileName(const QString &name) const;

    // `data` must hold a QVariantMap / QVariantList; anything else (an invalid QVariant is the
    // nil value) answers false and leaves an existing file alone.
    bool writeDictionaryToFile(const QString &name, const QVariant &data);
    // The dictionary read (a QVariantMap), or an invalid QVariant (missing, unreadable, or
    // another type such as an array).
    QVariant dictionaryFromFile(const QString &name) const;
    bool writeArrayToFile(const QString &name, const QVariant &data);
    QVariant arrayFromFile(const QString &name) const;
    // JPEG at the best quality; a null image answers false.
    bool writePhotoToFile(const QString &name, const QImage &image);
    QImage photoFromFile(const QString &name) const;
    // A null QByteArray is the nil value and answers false.
    bool writeDataToFile(const QString &name, const QByteArray &data);
    QByteArray dataFromFile(const QString &name) const;
    // true when the file is absent or was removed.
    bool deleteFileForName(const QString &name);

    // true when the preference "version" is missing or differs from the bundle version.
    bool checkIfTheVersionUpdated() const;
    // Makes sure the documents folder holds the current bundle copy of the file.
    void checkAndCreateFileForName(const QString &name);
    // Copies the bundle file into the documents folder (a failed copy is ignored) and records
    // the bundle version under "version".
    void moveBundleFileToDocument(const QString &name);

    // The bundle version ("CFBundleVersion"): the application's version.
    static QString bundleVersion();

private:
    PXFileManager() = default;
};

// Paths in the documents and temporary folders.
class FilePath
{
public:
    // The folder's path with the name appended; null when the name is not a text, or would
    // leave the folder.
    static QString getDocumentPathWithFileName(const QVariant &name);
    static QString getTempPathWithFileName(const QVariant &name);
};
