#pragma once

#include "PXEngine/Model/PXModel.h"

#include <memory>

// One price-drop or promotion notice about a wish-list product, every field the wire text as
// received ("get_message_discount"). msgID, msgTypeID and relationID are what "read_message"
// takes; relationID is the product id.
class PXDiscount : public PXModel
{
public:
    QString className() const override { return QStringLiteral("PXDiscount"); }

    QString msgID;
    QString custID;
    QString msgTypeID;
    QString relationID;
    QString isRead;
    QString imgUrl;
    QString productName;
    QString addedPrice;
    QString vaildDate;
    QString anewPrice;
};

using PXDiscountPtr = std::shared_ptr<PXDiscount>;
