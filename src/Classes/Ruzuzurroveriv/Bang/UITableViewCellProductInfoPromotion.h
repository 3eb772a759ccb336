#pragma once

#include "Classes/Ruzuzurroveriv/Bang/OldRankCellSupport.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITableViewCell.h"
#include "platform/uikit/UIViewController.h"

#include <QPointer>

#include <memory>

class ProductListInfo;

// A promotion-list row of the earlier layout (280 x 100): a 73-point picture, the name on at
// most two lines and the price "￥%.2f". Nothing in the app makes it; main thread.
class UITableViewCellProductInfoPromotion : public UITableViewCell
{
    Q_OBJECT
public:
    static inline const QRectF kPictureFrame{15, 18, 73, 73};
    static constexpr double kPictureBorderAlpha = 0.8;

    UITableViewCellProductInfoPromotion(UITableViewCellStyle style, const QString &reuseIdentifier);

    void setPxListPromoSubProduct(const std::shared_ptr<ProductListInfo> &product) { pxListPromoSubProduct_ = product; }
    const std::shared_ptr<ProductListInfo> &pxListPromoSubProduct() const { return pxListPromoSubProduct_; }
    void setSuperViewController(UIViewController *owner) { superViewController_ = owner; }
    void setIndexPathKey(const QString &key) { indexPathKey_ = key; }

    void shouldUpdateInterface();
    // Creates the picture view on first use and loads `url` into it.
    void shouldRequestProductImage(const QString &url);

    UIImageView *imageViewProduct() const { return imageViewProduct_; }
    UILabel *labelName() const { return labelName_; }
    UILabel *labelPrice() const { return labelPrice_; }
    PXImageView *pxImageView() const { return pxImageView_; }

private:
    QPointer<UIImageView> imageViewProduct_;
    QPointer<UILabel> labelName_;
    QPointer<UILabel> labelPrice_;
    QPointer<UIViewController> superViewController_;
    std::shared_ptr<ProductListInfo> pxListPromoSubProduct_;
    QString indexPathKey_;
    QPointer<PXImageView> pxImageView_;
};
