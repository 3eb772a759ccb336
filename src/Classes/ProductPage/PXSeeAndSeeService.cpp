/*
 * Sends the three see-and-see requests, all to one action, and reads their answers into an
 * SPSeeAndSee. The first two share SeeAndSeeKind and differ only in the page size. The shop
 * best-seller request uses ShopHotSaleKind and leaves out act_v. assembledModel branches on the
 * kind: see-and-see answers fill the model from the top level and take ad_list and reco_list from
 * a products object, while best-seller answers expect products itself to be an array.
 */
#include "Classes/ProductPage/PXSeeAndSeeService.h"

#include "PXEngine/Utilities/Utilities.h"

namespace {
const QString kSeeAndSeeAction = QStringLiteral("get_see_and_see_or_sale_ranking_of_shop");
} // namespace

void PXSeeAndSeeService::requestForSeeAndSeeWithProductID(const QString &productId)
{
    // The early return comes before setType, so an ignored call leaves the previously recorded
    // kind in place.
    if (productId.isEmpty())
        return;
    setType(SeeAndSeeKind);
    // "&act_v=v2" is appended as a literal piece, not through param.
    asynGet(assembledUrl(kSeeAndSeeAction, param(QStringLiteral("product_id"), productId) + QStringLiteral("&act_v=v2") +
                                               param(QStringLiteral("img_size"),
                                                     Utilities::chooseImageSizeRegardlessOfSmallImageModel())));
}

void PXSeeAndSeeService::requestForAlsoBuyWithProductID(const QString &productId, const QString &pageSize)
{
    // Both the id and the page size are required; either one empty sends nothing.
    if (productId.isEmpty() || pageSize.isEmpty())
        return;
    setType(SeeAndSeeKind);
    asynGet(assembledUrl(kSeeAndSeeAction,
                         param(QStringLiteral("product_id"), productId) + param(QStringLiteral("pagesize"), pageSize) +
                             QStringLiteral("&act_v=v2") +
                             param(QStringLiteral("img_size"), Utilities::chooseImageSizeRegardlessOfSmallImageModel())));
}

void PXSeeAndSeeService::requestForShopHotSaleWithProductID(const QString &productId)
{
    if (productId.isEmpty())
        return;
    setType(ShopHotSaleKind);
    asynGet(assembledUrl(kSeeAndSeeAction, param(QStringLiteral("product_id"), productId) +
                                               param(QStringLiteral("img_size"),
                                                     Utilities::chooseImageSizeRegardlessOfSmallImageModel())));
}

PXModelList<CommonProduct> PXSeeAndSeeService::assembleProducts(const PXJson &array)
{
    // A non-array gives no list at all, while an array gives a list even if it is empty. For
    // example, [1, {…}] yields one product, because the number is skipped.
    if (!array.isArray())
        return std::nullopt;
    QList<std::shared_ptr<CommonProduct>> list;
    for (const PXJson &element : array.elements())
        if (element.isObject())
            list.append(pxFilledModel<CommonProduct>(element));
    return list;
}

PXModelPtr PXSeeAndSeeService::assembledModel(const PXJson &dic, int type)
{
    // Any non-object answer or unknown kind yields nullptr rather than an empty model.
    if (!dic.isObject() || (type != SeeAndSeeKind && type != ShopHotSaleKind))
        return nullptr;
    auto model = std::make_shared<SPSeeAndSee>();
    const PXJson products = dic["products"];
    if (type == SeeAndSeeKind) {
        // The top-level keys are filled through the raw pointer before the two product lists are
        // read.
        Utilities::setValueForModel(model.get(), dic);
        if (products.isObject()) {
            model->adList = assembleProducts(products["ad_list"]);
            model->alsoBuyList = assembleProducts(products["reco_list"]);
        }
    } else if (products.isArray()) {
        model->alsoBuyList = assembleProducts(products);
    }
    return model;
}
