/*
 * Serves files from one data directory and pictures drawn on demand. `resolve` confines a relative
 * path to that directory, `text` reads the file and fills in base-URL placeholders, and `load`
 * parses that text as JSON. `picture` returns a picture put in with `setPicture` or drawn earlier;
 * otherwise it draws one from its entry in images.json and caches it. One mutex guards the base
 * URL and the picture cache.
 */
#include "MallCatalog.h"

#include <QBuffer>
#include <QColor>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QHash>
#include <QGuiApplication>
#include <QImage>
#include <QMutexLocker>
#include <QPainter>
#include <QRegularExpression>

namespace {

// Gives the string under `key`, or an empty string when the key is missing or holds no string.
QString jsonText(const boost::json::object &o, const char *key)
{
    const auto *v = o.if_contains(key);
    if (v && v->is_string())
        return QString::fromUtf8(v->as_string().data(), qsizetype(v->as_string().size()));
    return {};
}

// Only a value stored as int64 counts; a double or an unsigned value gives `fallback`.
int jsonInt(const boost::json::object &o, const char *key, int fallback)
{
    const auto *v = o.if_contains(key);
    if (v && v->is_int64())
        return int(v->as_int64());
    return fallback;
}

// `colorText`, when Qt can read it as a colour, sets the base colour; otherwise a hash of `name`
// picks one. The label falls back to `name` when empty.
QImage drawPicture(const QString &name, int width, int height, const QString &label, const QString &colorText)
{
    QColor base(colorText);
    if (!base.isValid()) {
        // Deterministic colour from the name, kept away from black and white.
        const QByteArray d = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Md5);
        // The hue runs over 0..359 and the saturation over 120..219, with the value in 150..239.
        // For example, a first byte of 128 gives hue 128*359/255 = 180.
        base = QColor::fromHsv(int(quint8(d[0])) * 359 / 255, 120 + int(quint8(d[1])) % 100,
                               150 + int(quint8(d[2])) % 90);
    }
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(base);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A lighter diagonal band and a frame make scaled or cropped drawing visible in tests.
    p.setPen(Qt::NoPen);
    p.setBrush(base.lighter(125));
    const QPolygonF band({QPointF(0, height), QPointF(width * 0.45, 0), QPointF(width * 0.7, 0),
                          QPointF(width * 0.25, height)});
    p.drawPolygon(band);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(base.darker(150), qMax(2, qMin(width, height) / 60)));
    p.drawRect(image.rect().adjusted(1, 1, -2, -2));
    // Text needs the font system of a GUI application; without one the picture has no text.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        QFont font;
        font.setFamilies({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Sans Serif")});
        // The pixel size is at least 10 and at most a sixth of the height or the width over the
        // label length plus 2. For a 300x300 picture with "Shoes" that is min(50, 300/7) = 42.
        font.setPixelSize(qMax(10, qMin(height / 6, width / qMax<int>(4, int(label.size()) + 2))));
        font.setBold(true);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(image.rect(), Qt::AlignCenter, label.isEmpty() ? name : label);
    }
    p.end();
    return image;
}

} // namespace

MallCatalog::MallCatalog(const QString &dataDir) : m_dataDir(QDir(dataDir).absolutePath()) {}

void MallCatalog::setBaseUrl(const QString &baseUrl)
{
    QMutexLocker lock(&m_mutex);
    m_baseUrl = baseUrl;
}

QString MallCatalog::baseUrl() const
{
    QMutexLocker lock(&m_mutex);
    return m_baseUrl;
}

// Absolute paths, backslashes and empty, "." or ".." segments all give an empty string, so no
// segment can step above the data directory; callers treat empty as "no file".
QString MallCatalog::resolve(const QString &relativePath) const
{
    if (relativePath.isEmpty() || QDir::isAbsolutePath(relativePath) || relativePath.contains(QLatin1Char('\\')))
        return {};
    const QStringList parts = relativePath.split(QLatin1Char('/'));
    for (const QString &part : parts) {
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            return {};
    }
    return m_dataDir + QLatin1Char('/') + relativePath;
}

std::optional<QByteArray> MallCatalog::text(const QString &relativePath) const
{
    const QString path = resolve(relativePath);
    if (path.isEmpty())
        return std::nullopt;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = f.readAll();
    const QString base = baseUrl();
    // The base URL is read at each call, so a later `setBaseUrl` changes later texts.
    bytes.replace("{{base}}", base.toUtf8());
    // The same server under another host name: pages that must come from outside the mall.
    bytes.replace("{{foreign_base}}", QString(base).replace(QStringLiteral("127.0.0.1"), QStringLiteral("localhost")).toUtf8());
    return bytes;
}

std::optional<boost::json::value> MallCatalog::load(const QString &relativePath) const
{
    const auto bytes = text(relativePath);
    if (!bytes)
        return std::nullopt;
    boost::system::error_code ec;
    // A parse error gives nullopt, just as a missing file does.
    boost::json::value v = boost::json::parse(boost::json::string_view(bytes->constData(), size_t(bytes->size())), ec);
    if (ec)
        return std::nullopt;
    return v;
}

void MallCatalog::setPicture(const QString &fileName, const QByteArray &bytes, const QByteArray &contentType)
{
    Picture pic;
    pic.bytes = bytes;
    pic.contentType = contentType;
    // The ETag is the quoted hex MD5 of the bytes, and the time it was set is the last-modified
    // time.
    pic.etag = '"' + QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex() + '"';
    pic.lastModified = QDateTime::currentSecsSinceEpoch();
    QMutexLocker lock(&m_mutex);
    m_pictures.insert(fileName, pic);
}

std::optional<MallCatalog::Picture> MallCatalog::picture(const QString &fileName)
{
    {
        QMutexLocker lock(&m_mutex);
        auto it = m_pictures.constFind(fileName);
        if (it != m_pictures.constEnd())
            return *it;
    }
    // Names outside this pattern are never drawn, so a cache miss on them ends here.
    static const QRegularExpression pattern(QStringLiteral("^([A-Za-z0-9_-]+)\\.(jpg|png)$"));
    const QRegularExpressionMatch m = pattern.match(fileName);
    if (!m.hasMatch())
        return std::nullopt;
    const QString name = m.captured(1);
    const bool png = m.captured(2) == QLatin1String("png");
    const auto list = load(QStringLiteral("images.json"));
    if (!list || !list->is_object())
        return std::nullopt;
    const auto *spec = list->as_object().if_contains(boost::json::string_view(name.toStdString()));
    // Product pictures also come at the size letters the product page asks for and rewrites
    // ("<name>_e" ... "<name>_m"): the listed picture, drawn at that letter's size.
    static const QRegularExpression sizeLetter(QStringLiteral("^(.+)_([ehlmo])$"));
    // The size letter is tried only when the whole name is not listed. "shoe_h.png" with only
    // "shoe" listed draws shoe's entry at 400x400. Because the colour hash uses the full name
    // "shoe_h", its colour differs from "shoe" unless the entry gives one.
    const QRegularExpressionMatch sized = spec ? QRegularExpressionMatch() : sizeLetter.match(name);
    if (sized.hasMatch())
        spec = list->as_object().if_contains(boost::json::string_view(sized.captured(1).toStdString()));
    if (!spec || !spec->is_object())
        return std::nullopt;
    const auto &o = spec->as_object();
    static const QHash<QString, int> letterSides{{QStringLiteral("e"), 800}, {QStringLiteral("o"), 600},
                                                 {QStringLiteral("h"), 400}, {QStringLiteral("l"), 200},
                                                 {QStringLiteral("m"), 100}};
    const int side = sized.hasMatch() ? letterSides.value(sized.captured(2)) : 0;
    // Unsized pictures take the entry's width and height, default 300, clamped to 1..4000.
    const QImage image = drawPicture(name, side ? side : qBound(1, jsonInt(o, "width", 300), 4000),
                                     side ? side : qBound(1, jsonInt(o, "height", 300), 4000), jsonText(o, "label"),
                                     jsonText(o, "color"));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // JPEG is written at quality 85 and PNG at Qt's default.
    image.save(&buffer, png ? "PNG" : "JPEG", png ? -1 : 85);
    Picture pic;
    pic.bytes = bytes;
    pic.contentType = png ? "image/png" : "image/jpeg";
    pic.etag = '"' + QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex() + '"';
    // The pictures change only with the catalogue's list of them.
    pic.lastModified = QFileInfo(resolve(QStringLiteral("images.json"))).lastModified().toSecsSinceEpoch();
    QMutexLocker lock(&m_mutex);
    // Later requests come from the cache. Two misses on the same name at once both draw, and the
    // last insert stays.
    m_pictures.insert(fileName, pic);
    return pic;
}
