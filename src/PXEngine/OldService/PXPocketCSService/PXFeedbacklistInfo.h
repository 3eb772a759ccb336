#pragma once

#include "PXEngine/Model/PXModel.h"
#include "PXEngine/OldService/PXPocketCSService/PXFeedback.h"

#include <QList>

// The paging block both conversation answers carry ("pagedata"); absent values read 0.
struct PXFeedbackPaging {
    qint64 total = 0;
    qint64 pageCount = 0;
    qint64 start = 0;
    qint64 end = 0;
    qint64 page = 0;
    qint64 pagesize = 0;
};

// The answer of "get_user_feedback_list": one page of the shopper's conversations, in answer
// order.
class PXFeedbacklistInfo : public PXModel, public PXFeedbackPaging
{
public:
    QString className() const override { return QStringLiteral("PXFeedbacklistInfo"); }
    QList<PXFeedbackPtr> feedbacklist;
};
