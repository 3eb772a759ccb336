/*
 * Lays out the large-picture product row: the constructor builds a content view holding the name,
 * caption, price and market-price labels plus the strike line, and shouldUpdateInterface fills
 * them from pxProduct, lines the price row up under the name and loads the enlarged picture. The
 * picture view is made on the first update and reused after that.
 */
#include "Classes/Category/UITableViewCellProductListBigPicture.h"

#include "Classes/ProductPage/ProductRowLook.h"
#include "PXDevLib/PXFuncLib/HYHelper/HYHelper.h"
#include "PXDevLib/PXUILib/PXImageView/PXImageView.h"
#include "platform/uikit/CALayer.h"

UITableViewCellProductListBigPicture::UITableViewCellProductListBigPicture(const QString &reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::Default, reuseIdentifier)
{
    setFrame(QRectF(0, 0, 954, 600));
    viewContent_ = new UIView(QRectF(0, 0, 954, 600));
    contentView()->addSubview(viewContent_);
    const QColor grey(50, 50, 50);
    labelName_ = productRowLabel(viewContent_, kNameFrame, grey);
    labelNamePrice_ = productRowLabel(viewContent_, QRectF(), grey);
    labelNamePrice_->setText(QStringLiteral("朗阅价:"));
    labelPrice_ = productRowLabel(viewContent_, QRectF(), QColor(255, 70, 60));
    labelOriginalPrice_ = productRowLabel(viewContent_, QRectF(), grey);
    imageViewDeleteLine_ = new UIImageView(QRectF());
    viewContent_->addSubview(imageViewDeleteLine_);
}

QSizeF UITableViewCellProductListBigPicture::textWidth(const QString &text, double fitHeight, const QFont &fitFont)
{
    // Measured within a width of 300, only the height is clamped: a text measuring 280 x 60 with
    // fitHeight 40 gives 280 x 40.
    const QSizeF size = PXTextMeasure::sizeOfText(text, fitFont, 300);
    return QSizeF(size.width(), std::min(size.height(), fitHeight));
}

QString UITableViewCellProductListBigPicture::largePictureURL(const QString &url)
{
    return productRowPictureURL(url, u'e');
}

void UITableViewCellProductListBigPicture::shouldUpdateInterface()
{
    if (!pxProduct_)
        return;
    const QColor grey(50, 50, 50);
    productRowSetName(labelName_, kNameFrame, pxProduct_->name());
    labelPrice_->setText(productRowPrice(pxProduct_->price()));

    // The price line hangs from the name's bottom as productRowSetName leaves it; with the name at
    // kNameFrame that is 579, so the strike line sits at 589, across the middle of the 21-point
    // market-price label.
    const double b = labelName_->frame().bottom();
    labelNamePrice_->setFrame(QRectF(321, b, 50, 19));
    labelNamePrice_->setTextColor(grey);
    labelNamePrice_->setHighlightedTextColor(grey);
    labelPrice_->setFrame(QRectF(379, b, 98, 20));
    labelOriginalPrice_->setFrame(QRectF(483, b, 127, 21));
    imageViewDeleteLine_->setFrame(QRectF(479, b + 10, 127, 1));

    const QString original = pxProduct_->original_price();
    const bool hasOriginal = !original.isEmpty();
    // Without an original price both the market-price label and its strike line hide, so a reused
    // row shows none of an earlier product's.
    labelOriginalPrice_->setHidden(!hasOriginal);
    imageViewDeleteLine_->setHidden(!hasOriginal);
    if (hasOriginal) {
        labelOriginalPrice_->setText(QStringLiteral("市场价:") + productRowPrice(original, {}));
        imageViewDeleteLine_->setBackgroundColor(QColor(150, 150, 150));
        HYHelper::displayImageViewDeleteLine(imageViewDeleteLine_, labelOriginalPrice_);
    }

    if (!pxImageView_) {
        pxImageView_ = new PXImageView(kPictureFrame);
        pxImageView_->setBackgroundColor(Qt::transparent);
        pxImageView_->layer()->setBorderWidth(1);
        pxImageView_->layer()->setBorderColor(QColor::fromRgbF(0.8, 0.8, 0.8));
        addSubview(pxImageView_);
    }
    pxImageView_->setImageURLWithIndicator(largePictureURL(pxProduct_->image_url()));
}
