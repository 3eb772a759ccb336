#pragma once

#include "PXEngine/Model/PXModel.h"

#include <QList>

#include <memory>

// One favourite shop of the signed-in shopper.
class PXFavoriteShopModel : public PXModel
{
    PX_TEXT_FIELD(shop_id, setShop_id)
    PX_TEXT_FIELD(shop_name, setShop_name)
    PX_TEXT_FIELD(shop_logo_url, setShop_logo_url)
    PX_TEXT_FIELD(shop_grade, setShop_grade)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("PXFavoriteShopModel"); }
};

// The answer of "shop_collect_list"; the list starts empty.
class PXFavoriteShopListModel : public PXModel
{
public:
    QString className() const override { return QStringLiteral("PXFavoriteShopListModel"); }
    QList<std::shared_ptr<PXFavoriteShopModel>> shopList;
};
