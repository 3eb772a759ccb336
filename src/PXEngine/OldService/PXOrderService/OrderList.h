#pragma once

#include "PXEngine/Model/PXModel.h"
#include "PXEngine/OldService/PXOrderService/BigOrder.h"
#include "PXEngine/Common/CommonPageInfo.h"

#include <QList>
#include <QMap>
#include <QStringList>

#include <memory>
#include <optional>

// The answer of order_list: the page's orders by shop and the paging block.
class OrderList : public PXModel
{

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("OrderList"); }

    QList<std::shared_ptr<BigOrder>> big_order_list;
    std::shared_ptr<CommonPageInfo> pageinfo;
};
