#pragma once

#include "Classes/Shopstore/Model/PXShopstore.h"
#include "PXDevLib/PXUILib/PXImageView/PXImageView.h"
#include "PXEngine/Model/PXModel.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIView.h"

#include <QPointer>

#include <memory>

// The product tile of the shop grids (picture, one-line name, red price), also used for the
// outlet product and outlet brand grids, each with its own update form. Main thread.
class TilesViewCell : public UIView
{
    Q_OBJECT
public:
    static constexpr int kPriceShiftTag = 101025;

    explicit TilesViewCell(const QRectF &frame);

    // A shop product: 212-point picture, name at y 229, price " ¥ %@ " in 18 points.
    void UpdateView(const std::shared_ptr<Storeproduct> &product);
    // A list product answering img_url, name, price and stock; "0" in stock adds the sold-out
    // mark.
    void UpdateProductView(const PXModelPtr &product);
    // A brand record answering img_url: the picture alone.
    void UpdateBrandView(const PXModelPtr &brand);

    PXImageView *imageview() const { return imageview_; }
    UILabel *labelname() const { return labelname_; }
    UILabel *labelprice() const { return labelprice_; }
    const std::shared_ptr<Storeproduct> &storeProduct() const { return storeProduct_; }

private:
    QPointer<PXImageView> imageview_;
    QPointer<UILabel> labelname_;
    QPointer<UILabel> labelprice_;
    std::shared_ptr<Storeproduct> storeProduct_;
};
