#pragma once

#include "PXDevLib/PXUILib/PXURLImageView/PXURLImageView.h"
#include "platform/uikit/UIScrollViewDelegateRef.h"
#include "platform/uikit/UIView.h"

#include <QPointer>

class PXBrandView;
class UIScrollView;

class PXBrandViewDelegate
{
public:
    virtual ~PXBrandViewDelegate() = default;
    virtual void pxBrandViewDidTap(PXBrandView *view) { Q_UNUSED(view); }
};

// A brand banner for the top of a scroll view: it loads a brand picture, takes the picture's
// height at its own width (growing upwards from the bottom of its first frame) and, while its
// superview is a scroll view, follows that view's pull so more of the picture shows; a pull
// beyond the picture's own height is stopped there. The arithmetic is PXBrandStretch's. Taps
// go to the delegate (not owned). Main thread.
class PXBrandView : public UIView, public PXURLImageViewDelegate
{
    Q_OBJECT
public:
    PXBrandView(const QRectF &frame, qint32 position);
    ~PXBrandView() override;

    void setBrandURL(const QString &url);
    QString brandURL() const { return brandURL_; }
    void setBrand(const UIImage &image);
    UIImage brand() const { return brand_; }
    void adjustBrandPosition(float visibleHeight);
    // Follows a pull of `scrollView` (anything else: nothing).
    void fixBrandPosition(UIView *scrollView);

    void willMoveToSuperview(UIView *newSuperview) override;
    void didMoveToSuperview() override;
    void pxURLImageViewDidLoad(PXURLImageView *view, const UIImage &image) override;
    void pxURLImageViewDidTap(PXURLImageView *view, const QPointF &point, const UIImage &image) override;

    PXBrandViewDelegate *delegate() const { return delegate_.get(); }
    void setDelegate(PXBrandViewDelegate *d) { delegate_.set(d); }
    PXURLImageView *brandView() const { return brandView_; }
    void setBrandView(PXURLImageView *v) { brandView_ = v; }
    UIScrollView *contentView() const { return contentView_; }
    qint32 position() const { return position_; }
    QRectF initRect() const { return initRect_; }

private:
    void observe(UIView *superview);

    QPointer<UIScrollView> contentView_;
    QPointer<PXURLImageView> brandView_;
    qint32 position_ = 0;
    QRectF initRect_;
    UIImage brand_;
    QString brandURL_;
    UIDelegateRef<PXBrandViewDelegate> delegate_;
    QMetaObject::Connection offsetWatch_;
};
