#include "Classes/MyPelora/UITableViewSubCellProductList.h"

#include "PXDevLib/PXFuncLib/HYHelper/HYHelper.h"
#include "PXDevLib/PXUILib/PXImageView/PXImageView.h"
#include "PXEngine/Common/PXMoney.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"

namespace {

const QRectF kSubCellNameFrame{0, 155, 150, 40};
constexpr double kSubCellPriceTop = 198;
const QSizeF kSubCellPriceSize{65, 20};
constexpr double kSubCellFormerX = 100;

QString subCellPriceText(const QString &price)
{
    const std::optional<qint64> cents = pxPriceCents(price);
    return cents ? QStringLiteral("￥") + pxMoneyText(*cents) : pxPriceUnavailableText();
}

} // namespace

UITableViewSubCellProductList::UITableViewSubCellProductList(const QRectF &frame) : UIView(frame)
{
    labelName_ = new UILabel(kSubCellNameFrame);
    labelName_->setNumberOfLines(2);
    labelName_->setFont(UIFont::systemFontOfSize(14));
    labelName_->setTextColor(QColor(50, 50, 50));
    addSubview(labelName_);
    labelPrice_ = new UILabel(QRectF(QPointF(0, kSubCellPriceTop), kSubCellPriceSize));
    labelPrice_->setFont(UIFont::systemFontOfSize(14));
    labelPrice_->setTextColor(QColor(255, 70, 60));
    addSubview(labelPrice_);
    labelOriginalPrice_ = new UILabel(QRectF(QPointF(kSubCellFormerX, kSubCellPriceTop), kSubCellPriceSize));
    labelOriginalPrice_->setFont(UIFont::systemFontOfSize(14));
    labelOriginalPrice_->setTextColor(QColor(150, 150, 150));
    addSubview(labelOriginalPrice_);
    imageViewOriginalPriceDeleteLine_ = new UIImageView(QRectF());
    imageViewOriginalPriceDeleteLine_->setBackgroundColor(QColor(150, 150, 150));
    addSubview(imageViewOriginalPriceDeleteLine_);
}

void UITableViewSubCellProductList::shouldUpdateInterface()
{
    if (!pxProduct_)
        return;
    labelName_->setText(pxProduct_->name());
    labelPrice_->setText(subCellPriceText(pxProduct_->price()));
    labelOriginalPrice_->setText(subCellPriceText(pxProduct_->original_price()));
    const bool noFormer = pxProduct_->original_price().isNull();
    labelOriginalPrice_->setHidden(noFormer);
    imageViewOriginalPriceDeleteLine_->setHidden(noFormer);
    if (!noFormer)
        HYHelper::displayImageViewDeleteLine(imageViewOriginalPriceDeleteLine_, labelOriginalPrice_);
    if (!imageview_) {
        imageview_ = new PXImageView(kPictureFrame);
        imageview_->layer()->setBorderWidth(1);
        imageview_->layer()->setBorderColor(QColor::fromRgbF(0.8, 0.8, 0.8));
        addSubview(imageview_);
    }
    imageview_->setImageURLWithIndicator(pxProduct_->image_url());
}

void UITableViewSubCellProductList::touchesBegan(const UITouchSet &touches, UIEvent *event)
{
    UIView::touchesBegan(touches, event);
    if (!superViewController_ || !pxProduct_)
        return;
    if (!IndexPathDelete_.isNull())
        superViewController_->shouldShowProduct(pxProduct_, IndexPathDelete_);
    else
        superViewController_->shouldShowProductInfo(pxProduct_);
}
