#pragma once

#include "platform/uikit/UITableViewCell.h"

#include <QMetaObject>
#include <QPointer>

#include <memory>
#include "Classes/Cart/NewCart/View/PXCartCheckbox.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"

class CALayer;
class PXCartShopGroup;

// The 45-point row that opens one shop's lines inside a promotion collect group: a check box for
// the shop's lines, the shop's name (a tap on it opens the shop, except for the mall's own
// store), an arrow and a "领劵" button shown once the shop's coupons have arrived. Checking the
// shop makes the collect group recompute its own state. Reused by the table; refresh moves the
// subscriptions to the new shop. Main thread only.
class PXCartCollectShopCell : public UITableViewCell
{
    Q_OBJECT
public:
    static constexpr double kRowHeight = 45;
    static constexpr const char *kCouponTitle = "领劵";

    PXCartCollectShopCell(UITableViewCellStyle style, const QString &reuseIdentifier);
    ~PXCartCollectShopCell() override;

    virtual void refresh(const std::shared_ptr<PXCartShopGroup> &group);

    PXCartShopGroup *group() const { return group_.get(); }
    PXCartCheckbox *checkbox() const { return checkbox_.data(); }
    UIImageView *arrow() const { return arrow_.data(); }
    UILabel *title() const { return title_.data(); }
    UIButton *shopCoupon() const { return shopCoupon_.data(); }
    UIView *disableCheckCover() const { return disableCheckCover_.data(); }

    void checkboxClicked(PXCartCheckbox *box);
    void touchesEnded(const UITouchSet &touches, UIEvent *event) override;

protected:
    void showCoupon();
    void layoutTitle();

    QPointer<PXCartCheckbox> checkbox_;
    QPointer<UIImageView> arrow_;
    QPointer<UILabel> title_;
    CALayer *bottomSeparatorLine_ = nullptr;
    QPointer<UIView> disableCheckCover_;
    QPointer<UIButton> shopCoupon_;
    std::shared_ptr<PXCartShopGroup> group_;
    QList<QMetaObject::Connection> observing_;
};
