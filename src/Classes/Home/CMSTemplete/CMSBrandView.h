#pragma once

#include "Classes/Home/CMSTemplete/CMSTempleteTarget.h"
#include "PXDevLib/PXUILib/PXURLImageView/PXURLImageView.h"
#include "platform/foundation/PXJson.h"
#include "platform/uikit/UIView.h"

class UIScrollView;

// The sticky brand picture ("cms_brandview"): a picture in a non-scrolling scroll view whose
// offset keeps the picture anchored (position 0 bottom, 1 middle, 2 top) while the page is
// pulled down. The canvas calls fixBrandPosition on every scroll, on the brand views below it,
// which it finds among those that exist (kept in a list as they are made and go) rather than
// by searching its views. A tap reports the link to the target. Made by the component factory;
// main thread.
class CMSBrandView : public UIView, public CMSTargetHolder, public PXURLImageViewDelegate
{
    Q_OBJECT
public:
    // `frame` is the template rectangle as written; the picture area is its size times the
    // template scale.
    CMSBrandView(const QRectF &frame, int position);
    ~CMSBrandView() override;

    // The brand views below `view`, not counting those inside another brand view (the views
    // TempleteEngine::findAllSpecifyViewByClass finds, in the order they were made).
    static QList<CMSBrandView *> brandViewsBelow(const UIView *view);

    void setBrandURL(const QString &url);
    QString brandURL() const { return brandURL_; }
    void setBrand(const UIImage &image);
    UIImage brand() const { return brand_; }
    void adjustBrandPosition(double visibleHeight);
    void fixBrandPosition(UIView *scrollView);

    void pxURLImageViewDidLoad(PXURLImageView *view, const UIImage &image) override;
    void pxURLImageViewDidTap(PXURLImageView *view, const QPointF &point, const UIImage &image) override;

    PXURLImageView *brandView() const { return brandView_; }
    UIScrollView *contentView() const { return contentView_; }
    int position() const { return position_; }
    QRectF initialRect() const { return initialRect_; }
    PXJson compoDic() const { return compoDic_; }
    void setCompoDic(const PXJson &d) { compoDic_ = d; }
    QString linkURL() const { return linkURL_; }
    void setLinkURL(const QString &s) { linkURL_ = s; }

private:
    UIImage brand_;
    QString brandURL_;
    PXURLImageView *brandView_ = nullptr;
    UIScrollView *contentView_ = nullptr;
    int position_ = 1;
    QRectF initialRect_;
    PXJson compoDic_;
    QString linkURL_;
};
