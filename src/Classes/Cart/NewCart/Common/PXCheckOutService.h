#pragma once

#include "PXEngine/OldService/PXService/PXOldService.h"

#include <QStringList>

#include <memory>
#include <optional>

// The freight text of one shop to one region ("list_shop_fare"): the lines to show, absent
// when the answer has no "word_arr" list.
class ShopFare : public PXModel
{
public:
    QString className() const override { return QStringLiteral("ShopFare"); }
    std::optional<QStringList> word_arr;
};

// The checkout's request service: here the freight of a shop, which the product page's
// freight screen asks for. Owners create it with themselves as delegate, cancel it before
// reusing it and release it before letting it go. Requests on the main thread; answers parsed
// on the global pool by the kind of their request and delivered on the main thread.
class PXCheckOutService : public PXOldService
{
public:
    using PXOldService::PXOldService;

    enum Kind {
        ShopFareKind = 0,   // ShopFare
    };

    // "list_shop_fare" with "&shop_id=", "&city_id=" and "&template_id=".
    void listShopFare(const QString &shopId, const QString &cityId, const QString &templeteId);

    PXModelPtr assembledModel(const PXJson &dic, int type) override;
    static std::shared_ptr<ShopFare> assembleShopFare(const PXJson &dic);
};
