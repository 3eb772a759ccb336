#pragma once

#include "PXEngine/OldService/PXPocketCSService/PXFeedbackMessage.h"
#include "PXEngine/OldService/PXPocketCSService/PXFeedbacklistInfo.h"

// The answer of "get_user_feedback_detail": one page of a conversation's messages, oldest
// first (the server sends them newest first), and the conversation itself.
class PXFeedbackDetail : public PXModel, public PXFeedbackPaging
{
public:
    QString className() const override { return QStringLiteral("PXFeedbackDetail"); }
    QList<PXFeedbackMessagePtr> messagelist;
    QString message_type_id;
    PXFeedbackPtr feedback;
};
