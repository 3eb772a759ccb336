#pragma once

#include "Classes/Cart/NewCart/View/PXCartHeader.h"

#include <QPointer>
#include "Classes/Cart/NewCart/View/PXCartCheckbox.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"

class PXCartShopGroup;

// The header of one shop's lines: a check box for the whole shop, the shop's name (a tap on it
// opens the shop, except for the mall's own store, shop 0, which has no arrow either) and a
// "领券" button that shows up once the shop's coupons have arrived (the title then ends left of
// it). Main thread only.
class PXCartShopHeader : public PXCartHeader
{
    Q_OBJECT
public:
    static constexpr const char *kCouponTitle = "领券";

    PXCartShopHeader(const QRectF &frame, const std::shared_ptr<PXCartGroup> &group);

    PXCartShopGroup *shopGroup() const;
    PXCartCheckbox *checkbox() const { return checkbox_.data(); }
    UIImageView *arrow() const { return arrow_.data(); }
    UIButton *shopCoupon() const { return shopCoupon_.data(); }
    UILabel *title() const { return title_.data(); }

    void checkboxClicked(PXCartCheckbox *box);
    // The coupon button's action: the cart has no coupon screen, so it does nothing.
    void shopGroupClicked();
    void touchesEnded(const UITouchSet &touches, UIEvent *event) override;

private:
    void shopCouponChanged();

    QPointer<PXCartCheckbox> checkbox_;
    QPointer<UIImageView> arrow_;
    QPointer<UIButton> shopCoupon_;
    QPointer<UILabel> title_;
};
