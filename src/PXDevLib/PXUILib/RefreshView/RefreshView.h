#pragma once

#include "PXDevLib/PXUILib/PXURLImageView/PXURLImageView.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIControl.h"

#include <QMetaObject>
#include <QPointer>
#include <memory>

class UIGestureRecognizer;
class UIImageView;
class UILabel;
class UIScrollView;

// The client's own pull-to-refresh control, placed inside a scroll view above (position 0) or
// below (position 1) the content. A ring fills as the user pulls; past 75 points the text asks
// to let go; let go there and the content is held 70 points from the edge, a ring turns and the
// value-changed event goes to the targets. The owner calls endRefreshing. It watches the scroll
// view's offset and, for the moment of the release, its pan recogniser.
// Style 0 draws rings and text, style 1 frame animations.
class RefreshView : public UIControl, public PXURLImageViewDelegate
{
    Q_OBJECT
public:
    // The slogan picture of the default style.
    static constexpr const char *kSloganPicture = "refresh_slogan";
    // How far past its edge the content must be pulled for a release to refresh.
    static constexpr double kReleaseToRefreshDistance = 75;

    RefreshView();
    explicit RefreshView(unsigned long long style);
    ~RefreshView() override;

    void setRefreshPosition(unsigned long long p) { refreshPosition_ = p; }
    unsigned long long refreshPosition() const { return refreshPosition_; }
    void setRefreshStyle(unsigned long long s) { refreshStyle_ = s; }
    unsigned long long refreshStyle() const { return refreshStyle_; }
    unsigned long long refreshState() const { return refreshState_; }
    void setIsSloganHidden(bool h) { isSloganHidden_ = h; }
    bool isSloganHidden() const { return isSloganHidden_; }
    bool isLoading() const { return isLoading_; }
    void setNormalString(const QString &s) { normalString_ = s; }
    void setReleaseToRefreshString(const QString &s) { releaseToRefreshString_ = s; }
    void setLoadingString(const QString &s) { loadingString_ = s; }
    QString normalString() const { return normalString_; }
    QString releaseToRefreshString() const { return releaseToRefreshString_; }
    QString loadingString() const { return loadingString_; }
    void setTextColor(const QColor &c) { textColor_ = c; }
    QColor textColor() const { return textColor_; }

    void beginRefreshing();
    void endRefreshing();
    void setRefreshState(unsigned long long state);
    void rotateLoadingLayer();
    static std::shared_ptr<CAShapeLayer> createRingLayerWithCenter(const QPointF &center, double radius,
                                                                   double lineWidth, const QColor &color);
    // The promotion picture arrived.
    void pxURLImageViewDidLoad(PXURLImageView *view, const UIImage &image) override;

    UILabel *statusLabel() const { return statusLabel_.data(); }
    CAShapeLayer *pullProgressLayer() const { return pullProgressLayer_.get(); }
    CAShapeLayer *loadingLayer() const { return loadingLayer_.get(); }
    PXURLImageView *promotionImageView() const { return promotionImageView_.data(); }
    UIImageView *imgGif() const { return imgGif_.data(); }
    UIImageView *imgMonkeyGif() const { return imgMonkeyGif_.data(); }
    UIImageView *imgStick() const { return imgStick_.data(); }
    // The scroll view whose offset the control watches, if any.
    UIScrollView *observedScrollView() const { return observed_.data(); }

    void willMoveToSuperview(UIView *newSuperview) override;
    void didMoveToSuperview() override;

private:
    void setup();
    void build(UIView *newSuperview);
    void clearBuilt();
    void offsetChanged(const QPointF &offset);
    // The scroll view's pan ended: the release is handled where the finger left the content.
    void fingerLetGo(UIGestureRecognizer *pan);
    void stopObserving();

    bool isSloganHidden_ = false;
    bool isLoading_ = false;
    bool opening_ = false;
    QString normalString_, releaseToRefreshString_, loadingString_;
    QColor textColor_;
    unsigned long long refreshPosition_ = 0;
    unsigned long long refreshStyle_ = 0;
    unsigned long long refreshState_ = 0;
    QPointer<UILabel> statusLabel_;
    std::shared_ptr<CAShapeLayer> trackLayer_, pullProgressLayer_, loadingLayer_;
    QPointer<PXURLImageView> promotionImageView_;
    QPointer<UIImageView> imgGif_, imgMonkeyGif_, imgStick_, slogan_;
    QPointer<UIScrollView> observed_;
    QPointer<UIGestureRecognizer> pan_;   // the observed scroll view's, told of the release
    QMetaObject::Connection offsetConn_;
};
