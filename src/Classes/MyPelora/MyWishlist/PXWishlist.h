#pragma once

#include "PXEngine/Common/CommonPageInfo.h"
#include "PXEngine/Common/CommonProduct.h"
#include "PXEngine/Model/PXModel.h"

#include <QList>

#include <memory>
#include <optional>

// One page of the shopper's wish list ("list_wishlist"): its paging and its products in answer
// order. pageInfo is null when the answer has no "pageinfo" object; list is unset when it has
// no "list" array. Made on the engine's pool, read-only once delivered.
class PXWishlist : public PXModel
{
public:
    QString className() const override { return QStringLiteral("PXWishlist"); }

    const std::shared_ptr<CommonPageInfo> &pageInfo() const { return m_pageInfo; }
    void setPageInfo(std::shared_ptr<CommonPageInfo> v) { m_pageInfo = std::move(v); }
    const std::optional<QList<std::shared_ptr<CommonProduct>>> &list() const { return m_list; }
    void setList(std::optional<QList<std::shared_ptr<CommonProduct>>> v) { m_list = std::move(v); }

private:
    std::shared_ptr<CommonPageInfo> m_pageInfo;
    std::optional<QList<std::shared_ptr<CommonProduct>>> m_list;
};
