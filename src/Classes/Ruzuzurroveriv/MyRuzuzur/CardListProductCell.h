#pragma once

#include "PXDevLib/PXUILib/PXImageView/PXImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITableViewCell.h"

#include <QPointer>

#include <memory>

class ProductInfoNewV2;

// A product row (180 high) of the reward-coupon exchange page: picture, name, the market price
// struck through and the mall's price. Reused by the page's table ("cellid"); main thread.
class CardListProductCell : public UITableViewCell
{
    Q_OBJECT
public:
    static constexpr double kHeight = 180;
    static inline const QString kIdentifier = QStringLiteral("cellid");

    // `width`: the page's width (the name runs to 20 points before its right edge).
    CardListProductCell(const QString &reuseIdentifier, double width);

    // Each value is written only when the product has it.
    void updateData(const std::shared_ptr<ProductInfoNewV2> &product);

    PXImageView *productImageView() const { return image_; }
    UILabel *nameLabel() const { return name_; }
    UILabel *marketPriceLabel() const { return marketPrice_; }
    UILabel *salePriceLabel() const { return salePrice_; }
    UIView *strikeLine() const { return strike_; }

private:
    QPointer<PXImageView> image_;
    QPointer<UILabel> name_;
    QPointer<UILabel> marketPrice_;
    QPointer<UILabel> salePrice_;
    QPointer<UIView> strike_;
};
