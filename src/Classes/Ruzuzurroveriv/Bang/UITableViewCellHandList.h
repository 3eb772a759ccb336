#pragma once

#include "Classes/Ruzuzurroveriv/Bang/OldRankCellSupport.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/UIViewController.h"

#include <QPointer>

#include <memory>

class ProductInfoNew;

// A promotion tile of the earlier list layout (180 x 250): a 130-point picture, the name, the
// kill price "绝杀价 ￥%0.2f" (by promotion type: the direct amount of type "101", the first red
// text of other promotions, else the sale price), the market price and the discount "%.1f折"
// (none for a market price of 0 or none). A touch asks the owner screen to open the product.
// Nothing in the app makes it; main thread.
class UITableViewCellHandList : public UIView
{
    Q_OBJECT
public:
    explicit UITableViewCellHandList(const QRectF &frame = QRectF(0, 0, 180, 250));

    // The kill price text of a product by its promotion.
    static QString killPrice(const ProductInfoNew &product);

    void setProduct(const std::shared_ptr<ProductInfoNew> &product) { product_ = product; }
    const std::shared_ptr<ProductInfoNew> &product() const { return product_; }
    void setSuperViewController(UIViewController *owner) { superViewController_ = owner; }

    void shouldUpdateInterface();
    void touchesBegan(const UITouchSet &touches, UIEvent *event) override;

    UILabel *labelName() const { return labelName_; }
    UILabel *labelPrice() const { return labelPrice_; }
    UILabel *labelOriPrice() const { return labelOriPrice_; }
    UILabel *labelSubPrice() const { return labelSubPrice_; }
    PXImageView *pxImageView() const { return pxImageView_; }

private:
    QPointer<UILabel> labelName_;
    QPointer<UILabel> labelPrice_;
    QPointer<UILabel> labelOriPrice_;
    QPointer<UILabel> labelSubPrice_;
    QPointer<UIViewController> superViewController_;
    std::shared_ptr<ProductInfoNew> product_;
    QPointer<PXImageView> pxImageView_;
};
