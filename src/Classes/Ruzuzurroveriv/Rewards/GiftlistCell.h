#pragma once

#include "Classes/Ruzuzurroveriv/Rewards/RuzuzurGiftDelegates.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITableViewCell.h"

// One reward-coupon tile (240 x 167) of the pop-up's grid: its Ruzuzur price, shop, kind and
// end date. A tap hands the coupon to the delegate (the pop-up). Main thread.
class GiftlistCell : public UITableViewCell
{
    Q_OBJECT
public:
    static constexpr double kWidth = 240;
    static constexpr double kHeight = 167;

    GiftlistCell();

    void setProductinfo(const std::shared_ptr<LQProductInfo2> &coupon) { productinfo_ = coupon; }
    const std::shared_ptr<LQProductInfo2> &productinfo() const { return productinfo_; }
    void setDelegate(QObject *delegate) { delegate_ = delegate; }

    // Fills the labels from productinfo; blank without one.
    void creatLayout();
    void getProductList();
    void touchesEnded(const UITouchSet &touches, UIEvent *event) override;

    UILabel *labelPrice() const { return labelPrice_; }
    UILabel *labelRemark() const { return labelRemark_; }
    UILabel *labelMemo() const { return labelMemo_; }
    UILabel *labelDate() const { return labelDate_; }

private:
    QPointer<UILabel> labelPrice_;
    QPointer<UILabel> labelRemark_;
    QPointer<UILabel> labelMemo_;
    QPointer<UILabel> labelDate_;
    std::shared_ptr<LQProductInfo2> productinfo_;
    QPointer<QObject> delegate_;
};
