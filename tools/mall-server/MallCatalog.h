#pragma once

// The sample catalogue of the mall server: JSON data files under the data folder, the pictures
// it names (drawn on first use, then kept), and the mall's web pages.

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QString>

#include <boost/json.hpp>

#include <optional>

class MallCatalog {
public:
    explicit MallCatalog(const QString &dataDir);

    QString dataDir() const { return m_dataDir; }
    void setBaseUrl(const QString &baseUrl);
    QString baseUrl() const;

    // A JSON file below the data folder with every "{{base}}" replaced by the base URL. Names
    // leaving the folder, missing files and broken JSON give nothing.
    std::optional<boost::json::value> load(const QString &relativePath) const;
    // The raw text of a file below the data folder (same replacement and checks).
    std::optional<QByteArray> text(const QString &relativePath) const;

    struct Picture {
        QByteArray bytes;
        QByteArray contentType;
        QByteArray etag;          // quoted
        qint64 lastModified = 0;  // seconds since 1970
    };
    // "name.jpg" or "name.png" for a name listed in images.json.
    std::optional<Picture> picture(const QString &fileName);
    // A picture supplied by a test, served as /images/<fileName>.
    void setPicture(const QString &fileName, const QByteArray &bytes, const QByteArray &contentType);

    // A safe path below the data folder, or empty.
    QString resolve(const QString &relativePath) const;

private:
    QString m_dataDir;
    mutable QMutex m_mutex;
    QString m_baseUrl;
    QHash<QString, Picture> m_pictures;
};
