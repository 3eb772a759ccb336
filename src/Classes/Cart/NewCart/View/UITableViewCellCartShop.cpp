/*
 * Lays out the older read-only shop cell in fixed frames and fills it from its product; the count
 * is a plain label. countWillChange marks a change, and countEditingDidEnd then resets the owner's
 * offset and sends the count label's integer through shouldMultiUpdateCart when a change was
 * marked.
 */
#include "Classes/Cart/NewCart/View/UITableViewCellCartShop.h"

#include "Classes/Cart/NewCart/View/PXCartLegacyCellLook.h"
#include "PXEngine/Common/CommonProduct.h"

namespace {
const QRectF kLegacyShopPicture(65, 20, 100, 100);
const QRectF kLegacyShopName(180, 15, 300, 40);
} // namespace

UITableViewCellCartShop::UITableViewCellCartShop(const QString &reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::Default, reuseIdentifier)
{
    UIView *content = contentView();
    labelName_ = legacyCellLabel(content, kLegacyShopName);
    labelNameScore_ = legacyCellLabel(content, QRectF(180, 60, 40, 18));
    // Fixed caption shown before the points value.
    labelNameScore_->setText(QStringLiteral("积分："));
    labelScore_ = legacyCellLabel(content, QRectF(220, 60, 100, 18));
    labelShop_ = legacyCellLabel(content, QRectF(180, 82, 300, 18));
    imageViewServiceSupport_ = new UIImageView(QRectF(490, 82, 18, 18));
    imageViewServiceSupport_->setImage(UIImage::imageNamed(QStringLiteral("cart_service_support")));
    content->addSubview(imageViewServiceSupport_);
    labelPrice_ = legacyCellLabel(content, QRectF(540, 30, 110, 20), legacyCellRed());
    labelPriceDifference_ = legacyCellLabel(content, QRectF(540, 60, 110, 20), QColor(100, 100, 100));
    // The count is a label, so the cell itself offers no editing of it.
    textFieldCount_ = legacyCellLabel(content, QRectF(680, 45, 60, 30));
    textFieldCount_->setTextAlignment(NSTextAlignment::Center);
    labelSubtotal_ = legacyCellLabel(content, QRectF(760, 45, 140, 30), legacyCellRed());
}

void UITableViewCellCartShop::shouldUpdateInterface()
{
    CommonProduct *p = pxProduct_.get();
    if (!p)
        return;
    labelName_->setNumberOfLines(2);
    labelName_->setText(p->name());
    // The name's frame shrinks to its two-line text, centred when the text fits one line.
    const QSizeF text = PXTextMeasure::sizeOfText(p->name(), labelName_->font(), kLegacyShopName.width(),
                                                  NSLineBreakMode::ByWordWrapping, 2);
    // A name no wider than the 300-point frame on one line is centred; a wider one is left-aligned
    // over at most two lines.
    const bool fits = PXTextMeasure::widthOfText(p->name(), labelName_->font()) <= kLegacyShopName.width();
    labelName_->setFrame(QRectF(kLegacyShopName.topLeft(), QSizeF(kLegacyShopName.width(), text.height())));
    labelName_->setTextAlignment(fits ? NSTextAlignment::Center : NSTextAlignment::Left);
    // The points text goes through pxIntValue, so it is shown as a whole number.
    labelScore_->setText(QString::number(pxIntValue(p->productpoints())));
    labelPrice_->setText(pxPriceShown(p->price(), u"￥"));
    labelPriceDifference_->setText(legacyCellDifference(p->price(), p->vip_price(), {}));
    textFieldCount_->setText(p->product_count());
    labelSubtotal_->setText(legacyCellSubtotal(p->vip_price(), pxIntegerValue(p->product_count())));
    legacyCellShowShop(labelShop_, imageViewServiceSupport_);
    // The picture is placed on the cell itself, not on its content view as in the editable cell.
    legacyCellPicture(pxImageView_, this, kLegacyShopPicture, p->img_url());
}

bool UITableViewCellCartShop::countWillChange()
{
    countChanged_ = true;
    return true;
}

void UITableViewCellCartShop::countEditingDidEnd()
{
    PXCartLegacyCellOwner *owner = owner_.get();
    if (owner)
        owner->shouldChangeContentOffset(nullptr);
    // The count is sent only after a marked change, and the mark is cleared either way.
    if (countChanged_ && owner)
        owner->shouldMultiUpdateCart(pxProduct_.get(), QString::number(pxIntValue(textFieldCount_->text())));
    countChanged_ = false;
}
