#pragma once

#include "PXDevLib/PXUILib/PXImageView/PXImageView.h"
#include "PXEngine/Common/CommonProduct.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITableViewCell.h"

#include <QPointer>

#include <memory>

class MyWishViewController;

// One tile of the wish-list grid (220 x 300): the picture with a light border, the name, and
// the price in red. The former price is filled but kept hidden (no tile shows it). A touch
// that ends on the tile opens its product through the wish-list screen. The grid's row cells
// keep three tiles each and refill them as rows are reused.
class MyWishProductCell : public UITableViewCell
{
    Q_OBJECT
public:
    static inline const QRectF kImageFrame{0, 0, 220, 220};
    static inline const QRectF kNameFrame{0, 230, 220, 20};
    static inline const QRectF kPriceFrame{0, 255, 100, 20};
    static constexpr double kFormerPriceGap = 10;

    MyWishProductCell(UITableViewCellStyle style, const QString &reuseIdentifier);

    // Shows `product` (nothing happens for null); parts the product lacks are left empty.
    void UpdateProductView(const std::shared_ptr<CommonProduct> &product);
    void touchesEnded(const UITouchSet &touches, UIEvent *event) override;

    void setSuperviewcontroller(MyWishViewController *controller) { superviewcontroller_ = controller; }
    const std::shared_ptr<CommonProduct> &product() const { return product_; }
    PXImageView *imageview() const { return imageview_; }
    UILabel *labelname() const { return labelname_; }
    UILabel *labelprice() const { return labelprice_; }
    UILabel *labelorganleprice() const { return labelorganleprice_; }
    UIImageView *lineimageview() const { return lineimageview_; }

private:
    std::shared_ptr<CommonProduct> product_;
    QPointer<PXImageView> imageview_;
    QPointer<UILabel> labelname_;
    QPointer<UILabel> labelprice_;
    QPointer<UILabel> labelorganleprice_;
    QPointer<UIImageView> lineimageview_;
    QPointer<MyWishViewController> superviewcontroller_;
};
