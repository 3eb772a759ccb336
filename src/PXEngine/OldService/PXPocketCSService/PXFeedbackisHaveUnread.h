#pragma once

#include "PXEngine/Model/PXModel.h"

// The answer of "is_have_unread_feedback": whether a conversation holds an unread answer.
class PXFeedbackisHaveUnread : public PXModel
{
public:
    QString className() const override { return QStringLiteral("PXFeedbackisHaveUnread"); }
    QString isHaveUnread;
};
