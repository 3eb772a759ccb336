#pragma once

#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIImageView.h"

#include <QPointer>
#include <QString>


// The image view of list cells: shows a bundle picture named like the URL's last path
// component when there is one, and downloads otherwise; can show a spinner while loading and
// fade new pictures in.
class PXImageView : public UIImageView
{
    Q_OBJECT
public:
    explicit PXImageView(const QRectF &frame = QRectF());

    bool animatedUpdate() const { return animatedUpdate_; }
    void setAnimatedUpdate(bool animated) { animatedUpdate_ = animated; }
    QString imgSrc() const { return imgSrc_; }
    void setImgSrc(const QString &src) { imgSrc_ = src; }
    UIActivityIndicatorView *imageIndicator() const { return imageIndicator_.data(); }
    void setImageIndicator(UIActivityIndicatorView *indicator) { imageIndicator_ = indicator; }
    UIImageView *defaultImage() const { return defaultImage_.data(); }
    void setDefaultImage(UIImageView *view) { defaultImage_ = view; }

    // Removes the spinner and the default picture, fades in when animatedUpdate is on, then
    // shows the image (also a null one).
    void setImage(const UIImage &image);
    void setImageURL(const QString &url);
    // As setImageURL, with a gray spinner centred on the view's bottom-right corner.
    void setImageURLWithIndicator(const QString &url);
    // The bundle picture "bgd", with the path's picture downloaded over it.
    void setCategoryImagePath(const QString &path);
    // Loads the URL through the image engine, with this view as target and page.
    void downloadImage(const QString &url);

    static constexpr double kFadeDuration = 0.4;

private:
    void load(const QString &url);
    static UIImage bundlePictureForUrl(const QString &url);
    bool animatedUpdate_ = false;
    QString imgSrc_;
    QPointer<UIActivityIndicatorView> imageIndicator_;
    QPointer<UIImageView> defaultImage_;
};
