/*
 * Builds one shop rating box and fills it: the constructor puts a bold score label at the top left
 * with a 15-point indicator picture beside it and a lighter description line across the full width
 * below, and loadDataWithScore sets all three from the given texts and image.
 */
#include "Classes/ProductPage/ShopRankView.h"

#include "Classes/ProductPage/ProductPageStyle.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"

ShopRankView::ShopRankView(const QRectF &frame) : UIView(frame)
{
    lblRank_ = new UILabel(QRectF(0, 0, 30, 20));
    lblRank_->setBackgroundColor(Qt::transparent);
    lblRank_->setTextColor(productGrey(50));
    lblRank_->setFont(UIFont::boldSystemFontOfSize(17));
    addSubview(lblRank_);

    ivIndicator_ = new UIImageView(QRectF(30, 2.5, 15, 15));
    ivIndicator_->setBackgroundColor(Qt::transparent);
    addSubview(ivIndicator_);

    lblDesc_ = new UILabel(QRectF(0, 20, frame.width(), 20));
    lblDesc_->setBackgroundColor(Qt::transparent);
    lblDesc_->setTextColor(productGrey(200));
    lblDesc_->setFont(UIFont::systemFontOfSize(14));
    addSubview(lblDesc_);
}

void ShopRankView::loadDataWithScore(const QString &score, const QString &desc, const UIImage &indicator)
{
    // The score is read through pxFloatValue and printed with one decimal, so "4.83" reads "4.8"
    // and "5" reads "5.0".
    lblRank_->setText(QString::asprintf("%.1f", double(pxFloatValue(score))));
    lblDesc_->setText(desc);
    ivIndicator_->setImage(indicator);
}
