#pragma once

#include "PXDevLib/PXUILib/PXStrikeLabel/PXStrikeLabel.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIView.h"

#include <QPointer>

#include <memory>

class CommonProduct;

// A product tile of the product grids: picture, name, price, struck original price and the
// mark of a price that holds only in the app.
class TilesearchViewCell : public UIView
{
    Q_OBJECT
public:
    explicit TilesearchViewCell(const QRectF &frame = QRectF());

    // Shows the product (nothing changes for a null product).
    void UpdateView(const std::shared_ptr<CommonProduct> &product);

    UIImageView *imageView() const { return imageView_; }
    UILabel *nameLabel() const { return nameLabel_; }
    UILabel *priceLabel() const { return priceLabel_; }
    PXStrikeLabel *originalPriceLabel() const { return originalPriceLabel_; }
    UILabel *exclusiveLabel() const { return exclusiveLabel_; }
    const std::shared_ptr<CommonProduct> &product() const { return product_; }

private:
    QPointer<UIImageView> imageView_;
    QPointer<UILabel> nameLabel_;
    QPointer<UILabel> priceLabel_;
    QPointer<PXStrikeLabel> originalPriceLabel_;
    QPointer<UILabel> exclusiveLabel_;
    std::shared_ptr<CommonProduct> product_;
};
