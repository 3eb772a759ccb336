#pragma once

#include "Classes/Category/Model/PXCategory1st.h"
#include "PXDevLib/PXUILib/PXImageView/PXImageView.h"
#include "platform/uikit/UIGestureRecognizer.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/NSIndexPath.h"
#include "platform/uikit/UIView.h"

#include <QPointer>
#include <QVariant>

#include <memory>

class SubCategoryBannerView;

class SubCategoryBannerViewDelegate
{
public:
    virtual ~SubCategoryBannerViewDelegate() = default;
    virtual void didSelectSubCategoryBannerView(SubCategoryBannerView *tile) = 0;
};

// One 102 x 135 category tile: an 80 x 80 picture and a one-line title; a tap tells the
// delegate. A tile without an entry hides itself and takes no touches. Main thread.
class SubCategoryBannerView : public UIView
{
    Q_OBJECT
public:
    static constexpr double kWidth = 102;
    static constexpr double kHeight = 135;

    static SubCategoryBannerView *createWithDelegate(SubCategoryBannerViewDelegate *delegate, const QPointF &origin);

    // A PXSubCategory shows its title and picture; anything else (or none) hides the tile.
    void setCategoryInfo(const std::shared_ptr<PXSubCategory> &info);
    const std::shared_ptr<PXSubCategory> &categoryInfo() const { return categoryInfo_; }
    void setIndexPath(const NSIndexPath &path) { indexPath_ = path; }
    const NSIndexPath &indexPath() const { return indexPath_; }
    void requireFailureOfGestureRecognizer(UIGestureRecognizer *other);

    UILabel *titleLabel() const { return titleLabel_; }
    PXImageView *imageView() const { return imageView_; }
    UITapGestureRecognizer *tapRecognizer() const { return tap_; }
    // A tap as the recognizer reports it.
    void tapped();

private:
    explicit SubCategoryBannerView(const QRectF &frame);

    SubCategoryBannerViewDelegate *delegate_ = nullptr;
    std::shared_ptr<PXSubCategory> categoryInfo_;
    NSIndexPath indexPath_;
    QPointer<PXImageView> imageView_;
    QPointer<UILabel> titleLabel_;
    QPointer<UITapGestureRecognizer> tap_;
};
