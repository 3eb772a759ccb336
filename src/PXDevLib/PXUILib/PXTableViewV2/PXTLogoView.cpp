#include "PXDevLib/PXUILib/PXTableViewV2/PXTLogoView.h"

#include "platform/uikit/UIImageView.h"

PXTLogoView::PXTLogoView(const QRectF &frame, int position) : UIView(frame), position_(position)
{
    setBackgroundColor(Qt::transparent);
    logoView_ = new UIImageView(QRectF(0, 0, frame.width(), frame.height()));
    addSubview(logoView_);
}

void PXTLogoView::setLogo(const UIImage &logo)
{
    logo_ = logo;
    logoView_->setImage(logo);
    if (logo.isNull())
        return;
    const double W = frame().width(), LH = frame().height();
    QSizeF s = logo.size();
    if (s.width() > W && s.width() > 0)
        s = QSizeF(W, s.height() * W / s.width());
    double y = logoView_->frame().y();
    if (position_ == 0)
        y = LH - s.height();
    else if (position_ == 1)
        y = 0;
    logoView_->setFrame(QRectF((W - s.width()) / 2, y, s.width(), s.height()));
}

void PXTLogoView::adjustLogoViewPositon(float d)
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
