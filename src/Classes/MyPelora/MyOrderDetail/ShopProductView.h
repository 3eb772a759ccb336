#pragma once

#include "platform/uikit/UIView.h"
#include "platform/uikit/UIViewController.h"

#include <QPointer>

#include <memory>

class CommonProduct;
class UILabel;

// One ordered product on the order detail (512 x 120): picture, name, price and quantity. It
// only shows; the detail lays a transparent button over it for the tap. Main thread only.
class ShopProductView : public UIView
{
    Q_OBJECT
public:
    explicit ShopProductView(const QRectF &frame);

    // Fills the row; a missing field leaves its label empty (and no picture without img_url).
    void upDateView(const std::shared_ptr<CommonProduct> &product);

    const std::shared_ptr<CommonProduct> &comprduct() const { return comprduct_; }
    UIViewController *superViewController() const { return superViewController_; }
    void setSuperViewController(UIViewController *controller) { superViewController_ = controller; }
    UILabel *nameLabel() const { return nameLabel_; }
    UILabel *priceLabel() const { return priceLabel_; }
    UILabel *quantityLabel() const { return quantityLabel_; }
    UIView *imageView() const { return imageView_; }

private:
    std::shared_ptr<CommonProduct> comprduct_;
    QPointer<UIViewController> superViewController_;
    UILabel *nameLabel_ = nullptr;
    UILabel *priceLabel_ = nullptr;
    UILabel *quantityLabel_ = nullptr;
    UIView *imageView_ = nullptr;
};
