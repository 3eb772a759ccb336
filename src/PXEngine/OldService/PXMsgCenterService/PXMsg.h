#pragma once

#include "PXEngine/Model/PXModel.h"

#include <memory>

// One message of the message centre (system or personal).
class PXMsg : public PXModel
{
public:
    QString className() const override { return QStringLiteral("PXMsg"); }

    qint64 m_id = 0;           // wire "id" read as an integer
    QString title;
    QString content;
    QString jump;              // link to follow
    QString creation_date;
    QString template_id;
};

using PXMsgPtr = std::shared_ptr<PXMsg>;
