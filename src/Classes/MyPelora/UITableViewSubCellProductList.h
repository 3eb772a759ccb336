#pragma once

#include "PXEngine/Common/CommonProduct.h"
#include "platform/uikit/UIView.h"

#include <QPointer>

#include <memory>

#include "PXDevLib/PXUILib/PXImageView/PXImageView.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"

// What the owner of an old product view is told when the view is touched.
class UITableViewSubCellProductListOwner
{
public:
    virtual ~UITableViewSubCellProductListOwner() = default;
    virtual void shouldShowProduct(const std::shared_ptr<CommonProduct> &product, const QString &indexPath)
    {
        Q_UNUSED(product);
        Q_UNUSED(indexPath);
    }
    virtual void shouldShowProductInfo(const std::shared_ptr<CommonProduct> &product) { Q_UNUSED(product); }
};

// An older product view (no screen makes it any more): the name on two lines, "￥%0.2f" prices
// (the former one struck through, hidden without a former price) and a 150 x 150 picture. A
// touch tells the owner which product it shows.
class UITableViewSubCellProductList : public UIView
{
    Q_OBJECT
public:
    static inline const QRectF kPictureFrame{0, 0, 150, 150};

    explicit UITableViewSubCellProductList(const QRectF &frame = QRectF(0, 0, 150, 230));

    void setPxProduct(const std::shared_ptr<CommonProduct> &product) { pxProduct_ = product; }
    void setSuperViewController(UITableViewSubCellProductListOwner *owner) { superViewController_ = owner; }
    void setIndexPathDelete(const QString &indexPath) { IndexPathDelete_ = indexPath; }
    // Fills the view from pxProduct (only when it is set).
    void shouldUpdateInterface();
    void touchesBegan(const UITouchSet &touches, UIEvent *event) override;

    UILabel *labelName() const { return labelName_; }
    UILabel *labelPrice() const { return labelPrice_; }
    UILabel *labelOriginalPrice() const { return labelOriginalPrice_; }
    UIImageView *imageViewOriginalPriceDeleteLine() const { return imageViewOriginalPriceDeleteLine_; }

private:
    std::shared_ptr<CommonProduct> pxProduct_;
    UITableViewSubCellProductListOwner *superViewController_ = nullptr;
    QString IndexPathDelete_;
    QPointer<UILabel> labelName_;
    QPointer<UILabel> labelPrice_;
    QPointer<UILabel> labelOriginalPrice_;
    QPointer<UIImageView> imageViewOriginalPriceDeleteLine_;
    QPointer<PXImageView> imageview_;
};
