#pragma once

#include "Classes/Ruzuzurroveriv/Bang/OldRankCellSupport.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/UIViewController.h"

#include <QPointer>

#include <memory>

class CommonProduct;

// A product tile of the earlier rank-list layout (250 x 220): a 160-point picture, the name on
// at most two lines and the price "￥%0.2f" under it. A touch asks the owner screen to open
// the product. Nothing in the app makes it; main thread.
class UITableViewCellCycleList : public UIView
{
    Q_OBJECT
public:
    explicit UITableViewCellCycleList(const QRectF &frame = QRectF(0, 0, 250, 220));

    void setProduct(const std::shared_ptr<CommonProduct> &product) { product_ = product; }
    const std::shared_ptr<CommonProduct> &product() const { return product_; }
    void setSuperViewController(UIViewController *owner) { superViewController_ = owner; }

    void shouldUpdateInterface();
    void touchesBegan(const UITouchSet &touches, UIEvent *event) override;

    UILabel *labelName() const { return labelName_; }
    UILabel *labelPrice() const { return labelPrice_; }
    PXImageView *pxImageView() const { return pxImageView_; }

private:
    QPointer<UILabel> labelName_;
    QPointer<UILabel> labelPrice_;
    QPointer<UIViewController> superViewController_;
    std::shared_ptr<CommonProduct> product_;
    QPointer<PXImageView> pxImageView_;
};
