/*
 * Builds and fills a product tile. The constructor places the name and price labels, and
 * shouldUpdateInterface, called after setProduct, styles both labels, fits the name and makes or
 * reloads the picture.
 */
#include "Classes/Ruzuzurroveriv/Bang/UITableViewCellCycleList.h"

#include "PXEngine/Common/CommonProduct.h"

namespace {

// One rectangle table of the tile (the price moves under the fitted name).
struct CycleListLayout {
    QRectF picture{62, 15, 160, 160};
    QRectF name{25, 180, 230, 20};
    double priceX = 25;
    QSizeF price{150, 20};
};

} // namespace

UITableViewCellCycleList::UITableViewCellCycleList(const QRectF &frame) : UIView(frame)
{
    const CycleListLayout l;
    labelName_ = new UILabel(l.name);
    labelPrice_ = new UILabel(QRectF(QPointF(l.priceX, l.name.bottom()), l.price));
    addSubview(labelName_);
    addSubview(labelPrice_);
}

void UITableViewCellCycleList::shouldUpdateInterface()
{
    if (!product_)
        return;
    const CycleListLayout l;
    oldRankStyle(labelName_, kOldRankText);
    // The name frame is reset to its layout height before fitting, because oldRankFitName leaves
    // the frame at the text's height.
    labelName_->setFrame(l.name);
    oldRankFitName(labelName_, product_->name());
    oldRankStyle(labelPrice_, kOldRankRed);
    labelPrice_->setText(oldRankPrice(product_->pxprice(), u"￥"));
    // The price follows the fitted name: a name 34 points high, starting at y 180, puts the price
    // at y 214.
    labelPrice_->setFrame(QRectF(QPointF(l.priceX, labelName_->frame().bottom()), l.price));
    oldRankPicture(pxImageView_, this, l.picture, product_->img_url());
}

void UITableViewCellCycleList::touchesBegan(const UITouchSet &touches, UIEvent *event)
{
    UIView::touchesBegan(touches, event);
    // Only an owner screen that is an OldRankCellOwner hears the touch.
    if (auto *owner = dynamic_cast<OldRankCellOwner *>(superViewController_.data()))
        owner->shouldShowProductInfo(product_);
}
