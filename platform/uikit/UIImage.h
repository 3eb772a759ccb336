#pragma once

#include "platform/uikit/UIGeometry.h"

#include <QImage>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QTransform>
#include <functional>
#include <memory>

class QPainter;
struct UIImagePrescaledCopies;

// The device size (pixels) a picture of the given size in points will be drawn at; an empty
// size when it is not known. Callable on any thread.
using UIImageShownSize = std::function<QSize(const QSizeF &pictureSize)>;

// A picture with a size in points (pixmap size / device pixel ratio) and, for stretchable
// images, cap insets: drawn larger, the caps keep their size and the middle stretches
// (nine-patch). Converts implicitly from QPixmap and QImage.
class UIImage
{
public:
    UIImage() = default;
    UIImage(const QPixmap &pixmap);
    UIImage(const QImage &image);

    // Looks the name up through the image resolver (bundle pictures; "name@2x.png" is preferred
    // and gets scale 2). A missing picture gives a null image.
    static UIImage imageNamed(const QString &name);
    // The picture imageNamed would find, not kept by name: for large pictures shown once (guide
    // pages, the launch picture), whose memory should go with the view that shows them.
    static UIImage imageNamedOnce(const QString &name);
    // imageNamed for names that are seldom bundle pictures (the last part of a web address, asked
    // for every picture tile made): a name none of whose files is in the bundle's listing, read
    // once per resource folder, is missing without a look at the disk. A picture put into the
    // resource folder after its listing was read is therefore not seen here. Under a resolver set
    // in place of the bundle's, the same as imageNamed.
    static UIImage imageNamedIfListed(const QString &name);
    static UIImage imageWithContentsOfFile(const QString &path);
    static UIImage imageWithData(const QByteArray &data, double scale = 1.0);
    // Where imageNamed looks; the default searches the bundle's resources folders.
    static void setImageResolver(std::function<QPixmap(const QString &name)> resolver);
    static QPixmap resolveDefault(const QString &name);
    // Starts decoding the named bundle pictures on the global pool; the first imageNamed (or
    // imageNamedOnce) of one of them takes the decoded picture instead of reading its file on
    // the calling thread. The launch names the pictures of its first screen here, so that
    // they decode while it builds the window.
    static void preloadNamed(const QStringList &names);
    // The same for a picture file: the first imageWithContentsOfFile (or bundle look) of `path`
    // takes it. `then` (if any) runs on the same pool thread after the decoding, for work that
    // should not compete with it; it is started on the pool at once when nothing is decoded.
    static void preloadFile(const QString &path, std::function<void()> then = {});
    // Decodes the named bundle pictures one after another in a single job on the global pool
    // (one pool thread, not one per picture). The first look of one of them takes its decoded
    // picture when it is ready and reads the file itself otherwise: nothing waits for the job.
    static void preloadNamedInOneJob(const QStringList &names);
    // A plain colour image (for backgrounds of buttons).
    static UIImage imageWithColor(const QColor &color, const QSizeF &size = QSizeF(1, 1));

    bool isNull() const { return pixmap_.isNull(); }
    QSizeF size() const;
    double scale() const { return pixmap_.isNull() ? 1.0 : pixmap_.devicePixelRatio(); }
    const QPixmap &pixmap() const { return pixmap_; }
    QImage toImage() const { return pixmap_.toImage(); }
    UIEdgeInsets capInsets() const { return capInsets_; }
    bool isStretchable() const { return !capInsets_.isNull(); }

    UIImage stretchableImage(int leftCapWidth, int topCapHeight) const;
    UIImage resizableImage(const UIEdgeInsets &capInsets) const;

    // Draws into `rect`: nine-patch when stretchable, else scaled to fill.
    void drawInRect(QPainter *p, const QRectF &rect, double opacity = 1.0) const;
    // The device pixels drawInRect(rect) paints whole, on the main thread with a painter whose
    // world transform is `toDevice`, where it puts the picture down as a copy at whole pixels (a
    // copy resampled to its device size, or a one-pixel picture's fill): the exact rectangle of
    // that copy. Empty where it draws otherwise (stretchable, at its own size, turned, too large).
    QRect wholePixelCopyRect(const QTransform &toDevice, const QRectF &rect) const;

    // The resampled copy drawInRect makes of `source` for a smooth drawing at `deviceSize`
    // pixels, made on the calling thread (a decoding thread): the same pixels. A null image
    // where drawInRect draws the source itself (same size, empty, too large).
    static QImage prescaledImage(const QImage &source, const QSize &deviceSize);
    // This picture with `copy` (from prescaledImage) kept as its resampled copy at the copy's
    // size, so its first smooth drawing at that size only copies pixels. Drawn at any other
    // size it resamples its own pixels as before. Main thread.
    UIImage withPrescaledCopy(const QImage &copy) const;
    // A copy at this device size is kept (tests and diagnostics).
    bool hasPrescaledCopy(const QSize &deviceSize) const;

    bool operator==(const UIImage &o) const
    {
        return pixmap_.cacheKey() == o.pixmap_.cacheKey() && capInsets_ == o.capInsets_;
    }
    bool operator!=(const UIImage &o) const { return !(*this == o); }

private:
    QPixmap pixmap_;
    UIEdgeInsets capInsets_;
    // Resampled copies at the sizes this picture is drawn (main thread), shared by the copies
    // of this UIImage and gone with the last of them; one may come made with the picture. Made
    // with the picture, so that a copy taken for one drawing (a button's current background)
    // keeps what it resampled for the next.
    mutable std::shared_ptr<UIImagePrescaledCopies> prescaled_;
};
