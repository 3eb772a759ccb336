#pragma once

#include <QString>

#include <memory>

// One customer-service feedback conversation of the shopper, as the thread list and the detail
// answer describe it. Built on the parsing pool, read on the main thread.
struct PXFeedback {
    QString feedback_id;
    QString cust_id;
    QString relation_id;
    QString is_have_unread;
    QString firstContent;
    QString firstContentType;
    QString lastContent;
    QString lastContentType;
    QString creation_date;
    QString last_change_date;
    QString message_type_id;
};
using PXFeedbackPtr = std::shared_ptr<PXFeedback>;
