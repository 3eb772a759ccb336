#pragma once

#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "PXDevLib/PXUILib/PXTableView/BaseCell.h"

#include <QPointer>

#include <memory>

class BigOrder;
class UIImageView;
class UILabel;

// The shop header row of an order section (53 points): the shop's name with "进入店铺" and an
// arrow, or "朗阅自营" without them for the mall's own store, whose header takes no touches.
// Made and bound by the order tables (order list, search results).
class OrderHeaderCell : public BaseCell
{
    Q_OBJECT
public:
    static constexpr double kHeight = 53;
    static inline const QString kReuseIdentifier = QStringLiteral("OrderHeaderCell");
    // Shown for the mall's own store.
    static inline const QString kOwnStoreName = QStringLiteral("朗阅自营");

    OrderHeaderCell();

    void bindNormalBigOrder(const std::shared_ptr<BigOrder> &order);
    // True when the big order is the mall's own store's (shop id "0" or no shop name).
    static bool isOwnStore(const BigOrder &order);

    UILabel *shopName() const { return shopName_; }
    UILabel *enterShopLabel() const { return enterShopLabel_; }
    UIImageView *arrow() const { return arrow_; }

private:
    QPointer<UILabel> shopName_;
    QPointer<UILabel> enterShopLabel_;
    QPointer<UIImageView> arrow_;
};
