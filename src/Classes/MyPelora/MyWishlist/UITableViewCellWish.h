#pragma once

#include "PXEngine/Common/CommonProduct.h"
#include "PXEngine/OldService/PXBangService/ProductBestsellItem.h"
#include "platform/uikit/UITableViewCell.h"

#include <QPointer>

#include <memory>

#include "PXDevLib/PXUILib/PXImageView/PXImageView.h"
#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"

// An older wish-list row (no screen makes it any more): a bordered 100 x 100 picture, the name
// on up to two lines, the sale and former prices ("￥%@", the former struck through) and the
// stock text of the stock code; the chosen background is "liebiao_pre.png". It fills from a
// product (shouldGetProductImage) or from a best seller (shouldGetProductBestsell), which has
// no former price.
class UITableViewCellWish : public UITableViewCell
{
    Q_OBJECT
public:
    static inline const QRectF kPictureFrame{30, 20, 100, 100};

    explicit UITableViewCellWish(const QString &reuseIdentifier = QString());

    void setPxProduct(const std::shared_ptr<CommonProduct> &product) { pxProduct_ = product; }
    const std::shared_ptr<CommonProduct> &pxProduct() const { return pxProduct_; }
    void setProductbestsellitem(const std::shared_ptr<ProductBestsellItem> &item) { productbestsellitem_ = item; }
    const std::shared_ptr<ProductBestsellItem> &productbestsellitem() const { return productbestsellitem_; }
    // Fills the row from pxProduct.
    void shouldGetProductImage();
    // Fills the row from productbestsellitem: picture, name, price and stock; no former price.
    void shouldGetProductBestsell();
    // The stock text of a stock code: "0" 现在缺货, "1" 现在有货, "2" 区域购买, else "".
    static QString stockText(const QString &code);

    UILabel *nameLabel() const { return name_; }
    UILabel *priceLabel() const { return price_; }
    UILabel *formerPriceLabel() const { return former_; }
    UILabel *stockLabel() const { return stock_; }
    UIImageView *formerPriceLine() const { return formerLine_; }

private:
    std::shared_ptr<CommonProduct> pxProduct_;
    std::shared_ptr<ProductBestsellItem> productbestsellitem_;
    QPointer<PXImageView> picture_;
    QPointer<UILabel> name_;
    QPointer<UILabel> price_;
    QPointer<UILabel> former_;
    QPointer<UIImageView> formerLine_;
    QPointer<UILabel> stock_;
    QPointer<UIActivityIndicatorView> activityIndicatorView_;
};
