/*
 * Builds and fills a promotion tile for a ProductInfoNew. The constructor places four labels, and
 * shouldUpdateInterface styles and fills them after setProduct. killPrice picks the price text
 * from which both the kill price and the discount are worked out.
 */
#include "Classes/Ruzuzurroveriv/Bang/UITableViewCellHandList.h"

#include "Classes/ProductPage/Model/ProductInfoNew.h"
#include "platform/foundation/PXJson.h"

namespace {

// One rectangle table of the tile.
struct HandListLayout {
    QRectF picture{25, 10, 130, 130};
    QRectF name{10, 145, 160, 20};
    QRectF price{10, 190, 160, 20};
    QRectF marketPrice{10, 210, 120, 20};
    QRectF discount{130, 210, 45, 20};
};

constexpr qint64 kHandListDirectType = 101;
constexpr qint64 kHandListPlainType = 1;

} // namespace

QString UITableViewCellHandList::killPrice(const ProductInfoNew &product)
{
    const QString &type = product.promotion_type();
    const PromotionInfo *promotion = product.promotionInfo.get();
    // A type whose pxIntegerValue is 0, or the text "1", means no promotion, so the sale price is
    // used.
    if (pxIntegerValue(type) == 0 || type == QString::number(kHandListPlainType))
        return product.sale_price();
    // Type "101" is compared as text; its direct amount is used only when a promotion is present
    // and the amount is non-empty.
    if (type == QString::number(kHandListDirectType))
        return promotion && !promotion->direct_amt().isEmpty() ? promotion->direct_amt() : product.sale_price();
    // Any other type takes the first red entry's text with its "￥" removed; without a non-empty
    // red array, the sale price is used.
    if (promotion && promotion->red().isArray() && !promotion->red().isEmpty())
        return promotion->red()[0].description().remove(QStringLiteral("￥"));
    return product.sale_price();
}

UITableViewCellHandList::UITableViewCellHandList(const QRectF &frame) : UIView(frame)
{
    const HandListLayout l;
    labelName_ = new UILabel(l.name);
    labelPrice_ = new UILabel(l.price);
    labelOriPrice_ = new UILabel(l.marketPrice);
    labelSubPrice_ = new UILabel(l.discount);
    for (UILabel *label : {labelName_.data(), labelPrice_.data(), labelOriPrice_.data(), labelSubPrice_.data()})
        addSubview(label);
}

void UITableViewCellHandList::shouldUpdateInterface()
{
    if (!product_)
        return;
    const HandListLayout l;
    oldRankStyle(labelName_, kOldRankText);
    labelName_->setFrame(l.name);
    oldRankFitName(labelName_, product_->product_name());
    // The kill price is worked out once, so the label and the discount use the same text.
    const QString kill = killPrice(*product_);
    labelPrice_->setText(QStringLiteral("绝杀价 ") + oldRankPrice(kill, u"￥"));
    oldRankStyle(labelOriPrice_, kOldRankText);
    labelOriPrice_->setText(QStringLiteral("市场价：") + oldRankPrice(product_->original_price(), u"￥"));
    oldRankStyle(labelSubPrice_, kOldRankRed);
    labelSubPrice_->setText(oldRankDiscount(kill, product_->original_price()));
    QString image;
    // Only the first image is shown; with no images, the picture gets an empty URL.
    if (product_->images.isArray() && !product_->images.isEmpty())
        image = product_->images[0].description();
    oldRankPicture(pxImageView_, this, l.picture, image);
}

void UITableViewCellHandList::touchesBegan(const UITouchSet &touches, UIEvent *event)
{
    UIView::touchesBegan(touches, event);
    if (auto *owner = dynamic_cast<OldRankCellOwner *>(superViewController_.data()))
        owner->shouldShowProductInfo(product_);
}
