#include "PXDevLib/PXUILib/PXImageView/PXImageView.h"

#include "PXDevLib/PXUILib/PXWebImage/PXWebImageEngine.h"

#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIControl.h"

PXImageView::PXImageView(const QRectF &frame) : UIImageView(frame) {}

UIImage PXImageView::bundlePictureForUrl(const QString &url)
{
    const QString name = url.mid(url.lastIndexOf(QLatin1Char('/')) + 1);
    if (name.isEmpty())
        return UIImage();
    // Asked for every tile made, and a web address's name is seldom a bundle picture: the
    // bundle's listing answers without four file checks on the disk.
    return UIImage::imageNamedIfListed(name);
}

void PXImageView::setImage(const UIImage &image)
{
    if (imageIndicator_) {
        imageIndicator_->stopAnimating();
        imageIndicator_->removeFromSuperview();
    }
    imageIndicator_.clear();
    if (defaultImage_ && defaultImage_->superview())
        defaultImage_->removeFromSuperview();
    defaultImage_.clear();
    if (animatedUpdate_) {
        setAlpha(0);
        UIView::animate(kFadeDuration, [this] { setAlpha(1); });
    }
    UIImageView::setImage(image);
}

void PXImageView::setImageURL(const QString &url)
{
    const UIImage bundled = bundlePictureForUrl(url);
    if (!bundled.isNull()) {
        UIImageView::setImage(bundled);
        return;
    }
    imgSrc_ = url;
    setImage(UIImage());
    load(url);
}

void PXImageView::setImageURLWithIndicator(const QString &url)
{
    setImage(UIImage());
    imgSrc_ = url;
    if (!imageIndicator_)
        imageIndicator_ = new UIActivityIndicatorView(UIActivityIndicatorViewStyle::Gray);
    imageIndicator_->setCenter(QPointF(bounds().width(), bounds().height()));
    imageIndicator_->startAnimating();
    addSubview(imageIndicator_.data());
    const UIImage bundled = bundlePictureForUrl(url);
    if (!bundled.isNull()) {
        UIImageView::setImage(bundled);
        imageIndicator_->stopAnimating();
        imageIndicator_->removeFromSuperview();
        imageIndicator_.clear();
        return;
    }
    load(url);
}

void PXImageView::setCategoryImagePath(const QString &path)
{
    setImage(UIImage());
    imgSrc_ = path;
    setImage(UIImage::imageNamed(QStringLiteral("bgd")));
    load(path);
}

void PXImageView::downloadImage(const QString &url)
{
    // A view showing nothing has nothing to keep until a cached picture comes: the disk is
    // looked at only when a picture would be blanked.
    if (!image().isNull() && !PXWebImageEngine::existCachedImageWithUrl(url))
        setImage(UIImage());
    load(url);
}

void PXImageView::load(const QString &url)
{
    // The engine category's request, with this view's own setter for what arrives. The callers
    // above have prepared the view already (cleared, spinner, "bgd"), so nothing is cleared
    // here and a spinner put up for this load keeps turning until the picture arrives.
    setExclusiveTouch(true);
    QPointer<PXImageView> weak(this);
    PXWebImageEngine::downloadImageFromUrlForImageView(url, this, UIControlStateNormal, this, [weak](const UIImage &image) {
        if (weak)
            weak->setImage(image);
    });
}
