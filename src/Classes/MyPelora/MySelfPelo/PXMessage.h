#pragma once

#include "PXEngine/Model/PXModel.h"

#include <memory>

// One kind of message notice the shopper can switch on or off ("get_message_settings"):
// msgID is the message type id that "switch_message" takes, state "1" on and "0" off.
class PXMessage : public PXModel
{
public:
    QString className() const override { return QStringLiteral("PXMessage"); }

    QString msgID;
    QString msgName;
    QString state;
};

using PXMessagePtr = std::shared_ptr<PXMessage>;
