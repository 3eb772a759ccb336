#pragma once

// The personal centre's order panels on the local mall: the shopper's orders as parents and
// packages ("list_order", tablet form), the orders waiting for payment or for a receipt
// confirmation ("get_type_orders", expand 1 "payment_orders" / 2 "confirm_orders"), their counts
// ("get_orders_type_count"), the orders with parcels in the older flat layout ("list_express")
// and the activation of a phone registration ("reg2").
//
// A parent is one big order of MallOrderListStore (samples and checkout orders); its packages
// are its small orders. A parent of one package has that package's id; a parent of several
// ("split") has an id of its own: the first package's id with its first digit made "9".
// A package's "price" is its amount (goods and the own store's freight); the parent's
// "total_payable" is the sum of its packages' amounts less the coupon its sample detail names
// ("CouponAmount" of data/orders/sample_orders.json), so a parent's price and total payable
// differ when a coupon was used. Shipped packages carry an unread order message.
//
// Every action but "reg2" needs a signed-in shopper (96 otherwise). Handlers run on the server
// thread and read the stores, which lock themselves.

#include <QString>
#include <QStringList>

class MallServer;

// The activation code of the sample phone that "reg2" accepts besides a code sent to the phone
// through MallAccountStore::sendCode.
inline const QString kMallSampleActivationPhone = QStringLiteral("13812345678");
inline const QString kMallSampleActivationCode = QStringLiteral("246810");

// The coupon of an order's sample detail ("CouponAmount"), in cents; 0 without one. What the
// shopper pays for a sample order is its amount less this.
qint64 mallOrderCouponCents(const MallServer &server, const QString &orderId);

// The parent order id of a big order's packages (see above).
QString mallOrderParentId(const QStringList &packageIds);

void registerOrderPanelActions(MallServer &server);
