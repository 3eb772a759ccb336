#pragma once

#include "Classes/MyPelora/MySelfPelo/PXMessage.h"

#include <QList>

// The notice kinds of one "get_message_settings" answer, in answer order (empty, never unset,
// when the answer has no list). Made on the engine's pool, read-only once delivered.
class PXMessageList : public PXModel
{
public:
    QString className() const override { return QStringLiteral("PXMessageList"); }

    QList<PXMessagePtr> msgList;
};
