#pragma once

#include "PXEngine/Common/CommonPageInfo.h"
#include "PXEngine/Model/PXModel.h"
#include "PXEngine/OldService/PXMervaleService/PXWeiProductInfo.h"

#include <QList>

#include <memory>

// A page of the products of one clearance sale: the sale's title, the products and the paging.
// A key of the wrong JSON type leaves its field absent.
class PXWeiProduct : public PXModel
{
    PX_TEXT_FIELD(title, setTitle)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("PXWeiProduct"); }

    const QList<std::shared_ptr<PXWeiProductInfo>> &products() const { return m_products; }
    void setProducts(const QList<std::shared_ptr<PXWeiProductInfo>> &v) { m_products = v; }
    const std::shared_ptr<CommonPageInfo> &pageInfo() const { return m_pageInfo; }
    void setPageInfo(const std::shared_ptr<CommonPageInfo> &v) { m_pageInfo = v; }

private:
    QList<std::shared_ptr<PXWeiProductInfo>> m_products;
    std::shared_ptr<CommonPageInfo> m_pageInfo;
};
