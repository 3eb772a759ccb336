/*
 * Holds a picture that sits at one edge of a list. setLogo sizes and places it with
 * pxLogoFrameForPicture. adjustLogoViewPositon then moves it vertically by the pull distance
 * through pxLogoTopForPull.
 */
#include "PXDevLib/PXUILib/PXTableViewV2/PXTLogoView.h"

#include "PXDevLib/PXUILib/PXTilesView/PXLogoLayout.h"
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
    // A null image is shown as empty and keeps the old frame.
    if (logo.isNull())
        return;
    logoView_->setFrame(pxLogoFrameForPicture(logo.size(), frame().width(), frame().height(),
                                              logoView_->frame().y(), position_));
}

void PXTLogoView::adjustLogoViewPositon(float d)
{
    // Without a picture a pull changes nothing.
    if (logo_.isNull())
        return;
    QRectF f = logoView_->frame();
    f.moveTop(pxLogoTopForPull(d, float(f.height()), float(frame().height()), position_));
    logoView_->setFrame(f);
}
