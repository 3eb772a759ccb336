/*
 * Lays out a ranking row as a plain view. The constructor makes the name, five-star text, price
 * caption and price labels. shouldUpdateInterface, given a record and the ranking type, styles
 * them and shows either the five-star count or the caption with the price. It then places the
 * picture. Without a record the call does nothing.
 */
#include "Classes/Ruzuzurroveriv/Bang/UITableViewSubCellTopList.h"

#include "PXEngine/OldService/PXBangService/PXBangModels.h"

namespace {

// One rectangle table of the row; the price branch moves the name and the price labels.
struct TopListRowLayout {
    QRectF picture{30, 20, 100, 100};
    QRectF name{150, 30, 490, 20};
    QRectF fiveStar{150, 80, 300, 20};
    QRectF priceName{150, 40, 490, 42};
    double priceTextX = 150;
    QSizeF priceText{54, 20};
    double priceX = 212;
    QSizeF price{140, 20};
};

} // namespace

UITableViewSubCellTopList::UITableViewSubCellTopList(const QRectF &frame) : UIView(frame)
{
    const TopListRowLayout l;
    labelName_ = new UILabel(l.name);
    labelPrice_ = new UILabel(l.fiveStar);
    // The caption and price start on the five-star line's height; the price branch moves them
    // under the name.
    labelPXText_ = new UILabel(QRectF(QPointF(l.priceTextX, l.fiveStar.y()), l.priceText));
    labelPXText_->setText(QStringLiteral("朗阅价："));
    labelPXPrice_ = new UILabel(QRectF(QPointF(l.priceX, l.fiveStar.y()), l.price));
    for (UILabel *label : {labelName_.data(), labelPrice_.data(), labelPXText_.data(), labelPXPrice_.data()})
        addSubview(label);
}

void UITableViewSubCellTopList::shouldUpdateInterface()
{
    if (!pxTopListItem_)
        return;
    const TopListRowLayout l;
    oldRankStyle(labelName_, kOldRankText);
    oldRankStyle(labelPrice_, kOldRankRed);
    oldRankStyle(labelPXPrice_, kOldRankRed);
    labelName_->setFrame(l.name);
    oldRankFitName(labelName_, pxTopListItem_->name());
    const bool fiveStar = oldRankIsFiveStar(topType_);
    // Exactly one group is visible: the five-star label, or the caption with its price.
    labelPrice_->setHidden(!fiveStar);
    labelPXText_->setHidden(fiveStar);
    labelPXPrice_->setHidden(fiveStar);
    if (fiveStar) {
        labelPrice_->setText(QStringLiteral("共有%1次五星评分").arg(pxTopListItem_->score5()));
    } else {
        labelPXPrice_->setText(oldRankPrice(pxTopListItem_->pxprice(), u"￥"));
        // Price rows use a taller name frame, replacing the one just fitted.
        labelName_->setFrame(l.priceName);
        labelName_->setTextAlignment(NSTextAlignment::Left);
        // With the price name frame of 150, 40, 490, 42 the bottom is 82, so the caption and price
        // both go at y 82, just under the name.
        const double below = labelName_->frame().bottom();
        labelPXText_->setFrame(QRectF(QPointF(l.priceTextX, below), l.priceText));
        labelPXPrice_->setFrame(QRectF(QPointF(l.priceX, below), l.price));
    }
    oldRankPicture(pxImageView_, this, l.picture, pxTopListItem_->img_url());
}
