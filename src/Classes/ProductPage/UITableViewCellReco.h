#pragma once

#include "PXEngine/Common/CommonProduct.h"
#include "PXEngine/OldService/PXBangService/ProductBestsellItem.h"
#include "platform/uikit/UITableViewCell.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UILabel.h"
#include "PXDevLib/PXUILib/PXImageView/PXImageView.h"
#include "platform/uikit/UIImageView.h"

#include <QPointer>
#include <QStringList>

#include <memory>

// A product row of an earlier recommendation or best-seller list: picture, name, price, five
// stars and the review count. shouldUpdateInterface shows pxProduct (a recommendation),
// shouldUpdateBestsell shows productbestsell (a best seller, without stars). Nothing in the
// app creates it yet.
class UITableViewCellReco : public UITableViewCell
{
    Q_OBJECT
public:
    static inline const QRectF kNameFrame{100, 6, 180, 44};
    static inline const QRectF kPictureFrame{8, 10, 85, 78};

    explicit UITableViewCellReco(const QString &reuseIdentifier = QString());

    void setPxProduct(std::shared_ptr<CommonProduct> p) { pxProduct_ = std::move(p); }
    const std::shared_ptr<CommonProduct> &pxProduct() const { return pxProduct_; }
    void setProductbestsell(std::shared_ptr<ProductBestsellItem> p) { productbestsell_ = std::move(p); }
    const std::shared_ptr<ProductBestsellItem> &productbestsell() const { return productbestsell_; }
    void setSuperViewController(UIViewController *c) { superViewController_ = c; }
    UIViewController *superViewController() const { return superViewController_; }

    void shouldUpdateInterface();
    void shouldUpdateBestsell();
    // The star rule: full-star count and half-star flag, as texts.
    void displayStar(const QString &full, const QString &hasHalfStar);

    UIImageView *imageViewProduct() const { return imageViewProduct_; }
    UILabel *labelName() const { return labelName_; }
    UILabel *labelPrice() const { return labelPrice_; }
    UILabel *labelReviewCount() const { return labelReviewCount_; }
    QList<UIImageView *> stars() const { return stars_; }
    // The pictures the five stars show ("" before any rule ran).
    QStringList starNames() const { return starNames_; }
    PXImageView *pxImageView() const { return pxImageView_; }

private:
    void showRow(const QString &name, const QString &price, const QString &reviews, const QString &picture);

    std::shared_ptr<CommonProduct> pxProduct_;
    std::shared_ptr<ProductBestsellItem> productbestsell_;
    QPointer<UIViewController> superViewController_;
    QPointer<UIImageView> imageViewProduct_;
    QPointer<UILabel> labelName_;
    QPointer<UILabel> labelPrice_;
    QPointer<UILabel> labelReviewCount_;
    QList<UIImageView *> stars_;
    QStringList starNames_;
    QPointer<PXImageView> pxImageView_;
};
