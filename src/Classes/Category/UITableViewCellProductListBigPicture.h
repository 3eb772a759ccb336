#pragma once

#include "PXEngine/Common/CommonProduct.h"
#include "platform/uikit/UITableViewCell.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UILabel.h"
#include "PXDevLib/PXUILib/PXImageView/PXImageView.h"
#include "platform/uikit/UIImageView.h"

#include <QPointer>
#include <QSizeF>

#include <memory>

// A product row with a 500-point picture, of an earlier list design: the large picture, the
// name under it, then the caption, the price and the struck-through market price on one line.
// The owner sets pxProduct and calls shouldUpdateInterface; nothing in the app creates it yet.
class UITableViewCellProductListBigPicture : public UITableViewCell
{
    Q_OBJECT
public:
    static inline const QRectF kNameFrame{226, 535, 500, 44};
    static inline const QRectF kPictureFrame{226, 30, 500, 500};

    explicit UITableViewCellProductListBigPicture(const QString &reuseIdentifier = QString());

    void setPxProduct(std::shared_ptr<CommonProduct> product) { pxProduct_ = std::move(product); }
    const std::shared_ptr<CommonProduct> &pxProduct() const { return pxProduct_; }
    void setSuperViewController(UIViewController *c) { superViewController_ = c; }
    UIViewController *superViewController() const { return superViewController_; }
    void shouldUpdateInterface();
    // The size of a text in a font within a width of 300 and the given height.
    static QSizeF textWidth(const QString &text, double fitHeight, const QFont &fitFont);
    // The large picture of a list picture address: the last letter of the file name before its
    // extension becomes "e" ("…_b.jpg" → "…_e.jpg"). An address without an extension in its
    // last path part stays as it is.
    static QString largePictureURL(const QString &url);

    UIView *viewContent() const { return viewContent_; }
    UILabel *labelName() const { return labelName_; }
    UILabel *labelPrice() const { return labelPrice_; }
    UILabel *labelNamePrice() const { return labelNamePrice_; }
    UILabel *labelOriginalPrice() const { return labelOriginalPrice_; }
    UIImageView *imageViewDeleteLine() const { return imageViewDeleteLine_; }
    PXImageView *pxImageView() const { return pxImageView_; }

private:
    std::shared_ptr<CommonProduct> pxProduct_;
    QPointer<UIViewController> superViewController_;
    QPointer<UIView> viewContent_;
    QPointer<UILabel> labelName_;
    QPointer<UILabel> labelPrice_;
    QPointer<UILabel> labelNamePrice_;
    QPointer<UILabel> labelOriginalPrice_;
    QPointer<UIImageView> imageViewDeleteLine_;
    QPointer<PXImageView> pxImageView_;
};
