#pragma once

#include "PXDevLib/PXUILib/PXSheetView/PXSheetView.h"
#include "platform/uikit/UIViewController.h"

#include <QPointer>

#include <memory>

class CommonProduct;

// One ordered product on the order detail (512 x 120): picture, name, price and quantity. It
// only shows (its texts are drawn by the row itself); the detail lays a transparent button over
// it for the tap. The detail keeps its rows across reloads and fills them again. Main thread only.
class ShopProductView : public PXSheetView
{
    Q_OBJECT
public:
    explicit ShopProductView(const QRectF &frame);

    // Fills the row anew; a missing field leaves its place empty (and no picture without
    // img_url).
    void upDateView(const std::shared_ptr<CommonProduct> &product);

    const std::shared_ptr<CommonProduct> &comprduct() const { return comprduct_; }
    UIViewController *superViewController() const { return superViewController_; }
    void setSuperViewController(UIViewController *controller) { superViewController_ = controller; }
    // The texts shown: name, "¥ price", "n件" (empty when missing).
    QString nameText() const { return name_; }
    QString priceText() const { return price_; }
    QString quantityText() const { return quantity_; }
    UIView *imageView() const { return imageView_; }

private:
    std::shared_ptr<CommonProduct> comprduct_;
    QPointer<UIViewController> superViewController_;
    QString name_;
    QString price_;
    QString quantity_;
    QPointer<UIView> imageView_;
    QString imageUrl_;
};
