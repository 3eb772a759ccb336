#pragma once

#include "PXEngine/Common/CommonPageInfo.h"
#include "PXEngine/Common/CommonProduct.h"
#include "PXEngine/Model/PXModel.h"

#include <QList>

#include <memory>

// The recommendation list answer: the "page" dictionary and one product per entry of
// "products".
class Reco : public PXModel
{
public:
    QString className() const override { return QStringLiteral("Reco"); }
    std::shared_ptr<CommonPageInfo> pageInfo;
    QList<std::shared_ptr<CommonProduct>> products;
};
