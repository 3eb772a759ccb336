#pragma once

#include "PXEngine/OldService/PXMsgCenterService/PXMsg.h"

#include <QList>

// The messages of one list answer, highest id first. `type` is declared for the screens; the
// parser leaves it unset.
class PXMsgList : public PXModel
{
public:
    QString className() const override { return QStringLiteral("PXMsgList"); }

    QList<PXMsgPtr> contents;
    QString type;
};
