#pragma once

#include "PXEngine/Common/CommonProduct.h"
#include "platform/uikit/UITableViewCell.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UILabel.h"
#include "PXDevLib/PXUILib/PXImageView/PXImageView.h"

#include <QPointer>

#include <memory>

// A compact product row of an earlier list design (282 x 98): a bordered 70-point picture,
// the name on up to two lines and the price. The owner sets pxProduct and calls
// shouldUpdateInterface; nothing in the app creates it yet.
class UITableViewCellProductInfo : public UITableViewCell
{
    Q_OBJECT
public:
    static inline const QRectF kNameFrame{100, 12, 170, 44};
    static inline const QRectF kPriceFrame{100, 60, 170, 20};
    static inline const QRectF kPictureFrame{20, 15, 70, 70};

    explicit UITableViewCellProductInfo(const QString &reuseIdentifier = QString());

    void setPxProduct(std::shared_ptr<CommonProduct> product) { pxProduct_ = std::move(product); }
    const std::shared_ptr<CommonProduct> &pxProduct() const { return pxProduct_; }
    void setSuperViewController(UIViewController *c) { superViewController_ = c; }
    UIViewController *superViewController() const { return superViewController_; }
    // Fills the row from pxProduct; nothing happens without one.
    void shouldUpdateInterface();

    UILabel *labelName() const { return labelName_; }
    UILabel *labelPrice() const { return labelPrice_; }
    PXImageView *imageViewProduct() const { return imageView_; }

private:
    std::shared_ptr<CommonProduct> pxProduct_;
    QPointer<UIViewController> superViewController_;
    QPointer<UILabel> labelName_;
    QPointer<UILabel> labelPrice_;
    QPointer<PXImageView> imageView_;
};
