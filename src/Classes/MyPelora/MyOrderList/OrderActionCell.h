#pragma once

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "PXDevLib/PXUILib/PXTableView/BaseCell.h"

#include <QPointer>

#include <memory>

class SmallOrder;
class UIButton;
class UILabel;

// The action row under the products of one order (53 points): "共%@件商品", "¥ %@" and the
// buttons the order's status allows (pay, cancel, confirm receipt, logistics, delete), which
// the owner wires to its click operations. Made and bound by the order tables.
class OrderActionCell : public BaseCell
{
    Q_OBJECT
public:
    static constexpr double kHeight = 53;
    static inline const QString kReuseIdentifier = QStringLiteral("OrderActionCell");
    // The two button places: the right one and the one left of it.
    static inline const QRectF kRightButtonFrame{612, 12, 80, 30};
    static inline const QRectF kLeftButtonFrame{514, 12, 80, 30};

    OrderActionCell();

    // `shopId` is the shop id of the order's big order (cancel while being prepared is offered
    // for the own store only).
    void bindSmallOrder(const std::shared_ptr<SmallOrder> &order, const QString &shopId);

    UILabel *totalQuantity() const { return totalQuantity_; }
    UILabel *totalPrice() const { return totalPrice_; }
    UIButton *cancelOrderButton() const { return cancelOrderButton_; }
    UIButton *deleteOrderButton() const { return deleteOrderButton_; }
    UIButton *instantPayButton() const { return instantPayButton_; }
    UIButton *checkFlowButton() const { return checkFlowButton_; }
    UIButton *confirmOrderButton() const { return confirmOrderButton_; }

private:
    QPointer<UILabel> totalQuantity_;
    QPointer<UILabel> totalPrice_;
    QPointer<UIButton> cancelOrderButton_;
    QPointer<UIButton> deleteOrderButton_;
    QPointer<UIButton> instantPayButton_;
    QPointer<UIButton> checkFlowButton_;
    QPointer<UIButton> confirmOrderButton_;
};
