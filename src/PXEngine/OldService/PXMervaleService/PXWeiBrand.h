/*
 * Plain data holder: the parser sets the whole brand list and the paging block, and readers get
 * both back by const reference without copying.
 */
#pragma once

#include "PXEngine/Common/CommonPageInfo.h"
#include "PXEngine/Model/PXModel.h"
#include "PXEngine/OldService/PXMervaleService/PXWeiBrandInfo.h"

#include <QList>

#include <memory>

// A page of the brand sales of one clearance category, with its paging.
class PXWeiBrand : public PXModel
{
public:
    QString className() const override { return QStringLiteral("PXWeiBrand"); }

    const QList<std::shared_ptr<PXWeiBrandInfo>> &brands() const { return m_brands; }
    void setBrands(const QList<std::shared_ptr<PXWeiBrandInfo>> &v) { m_brands = v; }
    // Null until setPageInfo is called, so readers check it before use.
    const std::shared_ptr<CommonPageInfo> &pageInfo() const { return m_pageInfo; }
    void setPageInfo(const std::shared_ptr<CommonPageInfo> &v) { m_pageInfo = v; }

private:
    QList<std::shared_ptr<PXWeiBrandInfo>> m_brands;
    std::shared_ptr<CommonPageInfo> m_pageInfo;
};
