#pragma once

#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIView.h"

#include <QMetaObject>
#include <QPointer>

class UIImageView;
class UIScrollView;

// A picture shown above the first row (position 0) or below the last row (position 1) of a
// scroll view while the user pulls past that edge. It follows the scroll view's offset and
// content size while it is one of its subviews.
class PXLogoView : public UIView
{
    Q_OBJECT
public:
    // Nil for a nil scroll view. Header: 1000 high right above the content; footer: 1000 high
    // right below it.
    static PXLogoView *initWithPosition(int position, UIScrollView *onScroll);

    void setLogo(const UIImage &logo);
    UIImage logo() const { return logo_; }
    int position() const { return position_; }
    UIImageView *logoView() const { return logoView_; }
    // d is the pull distance past the edge.
    void adjustLogoViewPositon(float d);
    void fixLogoPosition(UIScrollView *scroll);
    void fixFooterOffset(UIScrollView *scroll);

    void willMoveToSuperview(UIView *newSuperview) override;
    void didMoveToSuperview() override;

private:
    PXLogoView(const QRectF &frame, int position);
    void stopObserving();

    UIImageView *logoView_ = nullptr;
    int position_ = 0;
    UIImage logo_;
    QMetaObject::Connection offsetConn_, sizeConn_;
};
