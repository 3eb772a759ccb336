#pragma once

#include "PXDevLib/PXUILib/PXTableView/BaseCell.h"
#include "PXEngine/Common/CommonProduct.h"

#include <QPointer>

#include <memory>

#include "PXDevLib/PXUILib/PXStrikeLabel/PXStrikeLabel.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"

// A row of the product history (120 points): the picture, the name on two lines and "¥" with
// the price; the list price is not shown in this list.
class ProductHistoryCell : public BaseCell
{
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("ProductHistoryCell");
    static constexpr double kRowHeight = 120;
    static inline const QRectF kImageFrame{20, 15, 90, 90};
    static inline const QRectF kNameFrame{125, 18, 360, 40};
    static inline const QRectF kPriceFrame{125, 72, 200, 22};

    ProductHistoryCell();

    void bindCommonProduct(const std::shared_ptr<CommonProduct> &product);

    UIImageView *productImageView() const { return productImageView_; }
    UILabel *productNameLabel() const { return productNameLabel_; }
    UILabel *priceLabel() const { return priceLabel_; }
    StrikeThroughLabel *originalPriceLabel() const { return originalPriceLabel_; }

private:
    QPointer<UIImageView> productImageView_;
    QPointer<UILabel> productNameLabel_;
    QPointer<UILabel> priceLabel_;
    QPointer<StrikeThroughLabel> originalPriceLabel_;
};
