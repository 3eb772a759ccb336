#pragma once

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "PXDevLib/PXUILib/PXTableView/BaseCell.h"

#include <QPointer>

#include <memory>

class OrderProduct;
class UIButton;
class UIImageView;
class UILabel;

// One ordered product of an order section (120 points): its picture (a button the owner
// wires to clickProductIcon:), an e-book ribbon, name, "¥ " price, "%@件" quantity and the
// order's status ("已取消" for the wording "取消"). Made and bound by the order tables.
class OrderProductCell : public BaseCell
{
    Q_OBJECT
public:
    static constexpr double kHeight = 120;
    static inline const QString kReuseIdentifier = QStringLiteral("OrderProductCell");

    OrderProductCell();

    void bindOrderProduct(const std::shared_ptr<OrderProduct> &product);
    // What the status label shows for a status wording: "已" + "取消", others unchanged.
    static QString statusText(const QString &productStatus);

    UIButton *imageButton() const { return imageButton_; }
    UIImageView *eBookRibbon() const { return eBookRibbon_; }
    UILabel *nameLabel() const { return nameLabel_; }
    UILabel *priceLabel() const { return priceLabel_; }
    UILabel *quantityLabel() const { return quantityLabel_; }
    UILabel *statusLabel() const { return statusLabel_; }

private:
    QPointer<UIButton> imageButton_;
    QPointer<UIImageView> eBookRibbon_;
    QPointer<UILabel> nameLabel_;
    QPointer<UILabel> priceLabel_;
    QPointer<UILabel> quantityLabel_;
    QPointer<UILabel> statusLabel_;
};
