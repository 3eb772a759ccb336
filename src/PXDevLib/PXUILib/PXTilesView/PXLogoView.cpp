#include "PXDevLib/PXUILib/PXTilesView/PXLogoView.h"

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
    const double W = frame().width();
    const double LH = frame().height();
    QSizeF s = logo.size();
    if (s.width() > W && s.width() > 0)
        s = QSizeF(W, s.height() * W / s.width());
    double y = logoView_->frame().y();
    if (position_ == 1)
        y = 0;
    else if (position_ == 0)
        y = LH - s.height();
    logoView_->setFrame(QRectF((W - s.width()) / 2, y, s.width(), s.height()));
}

void PXLogoView::adjustLogoViewPositon(float d)
{
    if (logo_.isNull())
        return;
    const float lh = float(logoView_->frame().height());
    const float LH = float(frame().height());
    QRectF f = logoView_->frame();
    if (position_ == 0)
        f.moveTop(d > lh ? LH - lh - (d - lh) / 2 : LH - lh);
    else if (position_ == 1)
        f.moveTop(d > lh ? (d - lh) / 2 : 0);
    else
        f.moveTop(0);
    logoView_->setFrame(f);
}

void PXLogoView::fixLogoPosition(UIScrollView *scroll)
{
    if (!scroll)
        return;
    const double y = scroll->contentOffset().y();
    const double F = scroll->frame().height();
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
