/*
 * Places a logo picture inside a 1000-point strip above or below a scroll view's content and moves
 * it as the user pulls past that edge. initWithPosition builds the strip, and setLogo sizes and
 * places the picture with the shared layout helpers. While the view sits in a scroll view, two
 * connections keep the picture following the offset and the footer strip following the content
 * height. Moving to another superview drops the old connections first.
 */
#include "PXDevLib/PXUILib/PXTilesView/PXLogoView.h"

#include "PXDevLib/PXUILib/PXTilesView/PXLogoLayout.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UIScrollView.h"

PXLogoView::PXLogoView(const QRectF &frame, int position) : UIView(frame), position_(position)
{
    setBackgroundColor(Qt::transparent);
    logoView_ = new UIImageView(QRectF(0, 0, frame.width(), 1000));
    addSubview(logoView_);
}

PXLogoView *PXLogoView::initWithPosition(int position, UIScrollView *onScroll)
{
    if (!onScroll)
        return nullptr;
    const double w = onScroll->frame().width();
    if (position == 1)
        return new PXLogoView(QRectF(0, onScroll->contentSize().height(), w, 1000), 1);
    return new PXLogoView(QRectF(0, -1000, w, 1000), position);
}

void PXLogoView::setLogo(const UIImage &logo)
{
    logo_ = logo;
    logoView_->setImage(logo);
    if (logo.isNull())
        return;
    logoView_->setFrame(pxLogoFrameForPicture(logo.size(), frame().width(), frame().height(),
                                              logoView_->frame().y(), position_));
}

void PXLogoView::adjustLogoViewPositon(float d)
{
    if (logo_.isNull())
        return;
    QRectF f = logoView_->frame();
    f.moveTop(pxLogoTopForPull(d, float(f.height()), float(frame().height()), position_));
    logoView_->setFrame(f);
}

void PXLogoView::fixLogoPosition(UIScrollView *scroll)
{
    if (!scroll)
        return;
    const double y = scroll->contentOffset().y();
    const double F = scroll->frame().height();
    // C is at least F, so short content counts pulls from the top: with F 500 and content 300,
    // offset -40 gives d 40 and offset 60 gives d 60 past the bottom edge.
    const double C = std::max(scroll->contentSize().height(), F);
    double d = 0;
    if (y > C - F)
        d = y - (C - F);
    else if (y < 0)
        d = -y;
    adjustLogoViewPositon(float(d));
}

void PXLogoView::fixFooterOffset(UIScrollView *scroll)
{
    if (!scroll || position_ != 1)
        return;
    QRectF f = frame();
    f.moveTop(scroll->contentSize().height());
    setFrame(f);
}

void PXLogoView::stopObserving()
{
    QObject::disconnect(offsetConn_);
    QObject::disconnect(sizeConn_);
}

void PXLogoView::willMoveToSuperview(UIView *newSuperview)
{
    Q_UNUSED(newSuperview);
    // Dropping both connections here keeps a reattach from connecting twice; didMoveToSuperview
    // connects again only when the new parent is a scroll view.
    stopObserving();
}

void PXLogoView::didMoveToSuperview()
{
    auto *scroll = dynamic_cast<UIScrollView *>(superview());
    if (!scroll)
        return;
    offsetConn_ = connect(scroll, &UIScrollView::contentOffsetChanged, this, [this, scroll] { fixLogoPosition(scroll); });
    sizeConn_ = connect(scroll, &UIScrollView::contentSizeChanged, this, [this, scroll] { fixFooterOffset(scroll); });
}
