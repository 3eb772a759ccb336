#pragma once

#include <QString>

// A change request for an order's receiver or invoice, filled by the order detail screen and
// sent with update_invoice_receiver. A field with the old_ prefix holds what the order has now,
// the field without it what is asked for; only set (non-null) fields are sent.
class ReceiverOrder
{
public:
    QString order_id;
    QString receiver_name;
    QString old_receiver_name;
    QString receiver_address;
    QString old_receiver_address;
    QString receiver_tel;
    QString old_receiver_tel;
    QString receiver_mobile_tel;
    QString old_receiver_mobile_tel;
    QString invoice_title;
    QString old_invoice_title;
    QString invoice_content;
    QString old_invoice_content;
};
