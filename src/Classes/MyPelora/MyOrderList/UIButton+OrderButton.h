#pragma once

// Order values carried on the buttons of the personal centre's order panels: the pay button of
// an order header (OrderButton: order id and total payable) and the checkbox of an order header
// in the merged payment list (PayOrderButton: order id). The values live with the button and
// have no behaviour of their own. Main thread only.

#include "platform/uikit/UIButton.h"

#include <QString>
#include <QVariant>

namespace OrderButton {
inline void setOrderId(UIButton *button, const QString &id) { button->setProperty("px_order_button_order_id", id); }
inline QString orderId(const UIButton *button) { return button->property("px_order_button_order_id").toString(); }
inline void setTotalPayable(UIButton *button, const QString &total)
{
    button->setProperty("px_order_button_total_payable", total);
}
inline QString totalPayable(const UIButton *button) { return button->property("px_order_button_total_payable").toString(); }
} // namespace OrderButton

namespace PayOrderButton {
inline void setOrderId(UIButton *button, const QString &id) { button->setProperty("px_pay_order_button_order_id", id); }
inline QString orderId(const UIButton *button) { return button->property("px_pay_order_button_order_id").toString(); }
} // namespace PayOrderButton
