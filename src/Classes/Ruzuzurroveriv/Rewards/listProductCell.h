#pragma once

#include "PXDevLib/PXUILib/PXImageView/PXImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITableViewCell.h"

#include <QPointer>

#include <memory>

class CommonProduct;
class ProductInfoNewV2;
class RuzuzurListViewController;
class SuperItemInfo;

// One product tile (216 x 320) of the rewards home's product grid. A points product
// (SuperItemInfo) shows its market price struck through, its discount as the server sends it
// ("%@折") and "  ¥<money>+<points>元宝 " on a red badge (grey when sold out); a CMS product
// (CommonProduct) its market price and "  ¥<price>"; a coupon's product (ProductInfoNewV2) its
// name and sale price. Each amount reads on one line inside the tile: where the market price
// and the price do not fit side by side they share the row, and what does not fit its share ends
// in an ellipsis. A tap on a points product or a coupon's product opens it through the
// list. Rows reuse their tiles: every fill starts from a blank tile. Main thread.
class listProductCell : public UITableViewCell
{
    Q_OBJECT
public:
    static constexpr double kWidth = 216;
    static constexpr double kHeight = 320;
    static inline const QColor kBadgeRed{255, 70, 60};
    static inline const QColor kBadgeGrey{217, 217, 217};

    listProductCell();

    void setSuperviewcontroller(RuzuzurListViewController *list) { superviewcontroller_ = list; }
    void setItemInfo(const std::shared_ptr<SuperItemInfo> &item) { itemInfo_ = item; }
    void setProductInfo(const std::shared_ptr<ProductInfoNewV2> &product) { productInfo_ = product; }
    const std::shared_ptr<SuperItemInfo> &itemInfo() const { return itemInfo_; }
    const std::shared_ptr<ProductInfoNewV2> &productInfo() const { return productInfo_; }

    // Back to a blank tile (no item, no texts, no picture, no badge).
    void clear();
    // Fill from itemInfo, from a CMS product, from productInfo.
    void updateView();
    void updateView(const std::shared_ptr<CommonProduct> &product);
    void updateProductInfoView();

    void touchesEnded(const UITouchSet &touches, UIEvent *event) override;

    // A points product's price, "  ¥<money>+<points>元宝 " with the money and the points as the
    // mall sends them; the unavailable wording (padded alike) when the money part is no price,
    // and the money part alone ("  ¥<money> ") when the points are no count (no leading figure,
    // or a negative one).
    static QString pointsPriceText(const QString &benefitsPrice, const QString &points);

    PXImageView *imageview() const { return imageview_; }
    UILabel *labelname() const { return labelname_; }
    UILabel *labelprice() const { return labelprice_; }
    UILabel *labelorganleprice() const { return labelorganleprice_; }
    UILabel *labeldiscount() const { return labeldiscount_; }
    UIView *lineimageview() const { return lineimageview_; }
    // The badge behind the price; hidden when the tile has none.
    UIView *badge() const { return badge_; }

private:
    // The row of the market price ("市场价¥<price>", struck through) and the price text (each
    // left out when empty), right-placed on the tile (x 216 - width - 10), with the
    // badge when asked. Amounts too wide for the row share it and end in an ellipsis.
    void showAmounts(const QString &marketPrice, const QString &price, double priceHeight, const QColor *badgeColour);

    QPointer<RuzuzurListViewController> superviewcontroller_;
    QPointer<PXImageView> imageview_;
    QPointer<UILabel> labelname_;
    QPointer<UILabel> labelprice_;
    QPointer<UILabel> labelorganleprice_;
    QPointer<UIView> lineimageview_;
    QPointer<UILabel> labeldiscount_;
    QPointer<UIView> badge_;
    std::shared_ptr<SuperItemInfo> itemInfo_;
    std::shared_ptr<ProductInfoNewV2> productInfo_;
};
