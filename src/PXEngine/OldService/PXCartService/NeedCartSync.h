#pragma once

#include "PXEngine/Model/PXModel.h"

#include <QList>
#include <QMap>
#include <QStringList>

#include <memory>
#include <optional>

// The answer of "list_cart" with sync_case 4 (the answer itself is in dictOriginalData).
class NeedCartSync : public PXModel
{
    PX_TEXT_FIELD(need_selection, setNeed_selection)
    PX_TEXT_FIELD(wish_pids, setWish_pids)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("NeedCartSync"); }
    QString description() override { return QStringLiteral("需要同步购物车"); }
};
