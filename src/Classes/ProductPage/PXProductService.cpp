/*
 * Builds the product requests and parses their answers. Each request method joins its parameters
 * from param pieces, skipping those whose input is null or empty as that method chooses, and hands
 * them to sendKind, which records the kind before the request goes out. When the answer arrives,
 * assembledModel picks the parser for that recorded kind. The parsers build models from the JSON
 * with pxFilledModel and fill a nested part only when it has the expected shape, an object or an
 * array, so a missing or mistyped part leaves that field as the model made it. A few parts are
 * kept on the model as raw JSON.
 */
#include "Classes/ProductPage/PXProductService.h"

#include "Classes/ProductPage/Model/ProductSideModels.h"
#include "Classes/ProductPage/Model/ProductV2.h"
#include "PXEngine/Model/PXModelList.h"
#include "PXEngine/Utilities/Utilities.h"

namespace {
// get_send_time writes a null argument as the original's "%@" did.
QString productServiceTextOrNull(const QString &value)
{
    // Only a null QString becomes "(null)"; an empty but non-null one passes through unchanged and
    // goes out as an empty value.
    return value.isNull() ? QStringLiteral("(null)") : value;
}
} // namespace

void PXProductService::sendKind(Kind kind, const QString &action, const QString &params)
{
    // The kind is recorded before the request is sent because assembledModel chooses its parser by
    // that kind. A reused instance therefore takes on the kind of its latest request.
    setType(kind);
    asynGet(assembledUrl(action, params));
}

void PXProductService::getProductV2(const QString &productId, const QString &expand)
{
    QString params;
    // The test is for null, not empty: an empty id still sends pid and expand with empty values.
    // The expand value is only ever sent together with the id.
    if (!productId.isNull())
        params += param(QStringLiteral("pid"), productId) + param(QStringLiteral("expand"), expand);
    // One size letter from chooseImageSize is used for both the main picture size and the carousel
    // picture size.
    const QString letter = Utilities::chooseImageSize();
    params += param(QStringLiteral("img_size"), letter) + param(QStringLiteral("lunbo_img_size"), letter);
    sendKind(ProductKind, QStringLiteral("get_product"), params);
}

void PXProductService::getProductContenthtml(const QString &productId, const QString &categoryPath)
{
    QString params;
    if (!productId.isNull())
        params += param(QStringLiteral("pid"), productId);
    // has_guess=0 is sent only together with a category path.
    if (!categoryPath.isNull())
        params += param(QStringLiteral("category_path"), categoryPath) + param(QStringLiteral("has_guess"), QStringLiteral("0"));
    // Both actions are recorded as ContenthtmlKind, so either answer goes through the same HTML
    // parser.
    const QString action = Utilities::checkIsIPad() ? QStringLiteral("get_product_contenthtml") : QStringLiteral("get_product_html");
    sendKind(ContenthtmlKind, action, params);
}

void PXProductService::getSendTime(const QString &productId, const QString &templateId, const QString &cityId,
                                   const QString &presale, const QString &shopId)
{
    QString params;
    if (!productId.isNull())
        params += param(QStringLiteral("pid"), productId);
    if (!cityId.isNull())
        params += param(QStringLiteral("city_id"), cityId);
    if (!presale.isNull())
        params += param(QStringLiteral("is_presale"), presale);
    // shop_id comes before template_id in the URL, the reverse of their order in the argument
    // list.
    params += param(QStringLiteral("shop_id"), productServiceTextOrNull(shopId));
    params += param(QStringLiteral("template_id"), productServiceTextOrNull(templateId));
    sendKind(SendTimeKind, QStringLiteral("get_send_time"), params);
}

void PXProductService::getList_buytogether(const QString &productId)
{
    QString params;
    // Unlike the requests above, this one tests for empty. A null or empty id drops img_size as
    // well, so the request goes out with no parameters at all.
    if (!productId.isEmpty())
        params = param(QStringLiteral("pid"), productId) + param(QStringLiteral("img_size"), QStringLiteral("b"));
    sendKind(BuyTogetherKind, QStringLiteral("list_buytogether"), params);
}

void PXProductService::getShopDSR(const QString &shopId)
{
    // An empty id sends the request with an empty parameter string rather than an empty shop_id.
    sendKind(ShopDSRKind, QStringLiteral("get_shop_dsr"), shopId.isEmpty() ? QString() : param(QStringLiteral("shop_id"), shopId));
}

void PXProductService::getProductRecommend()
{
    sendKind(RecommendKind, QStringLiteral("pop_div"), param(QStringLiteral("img_size"), QStringLiteral("h")));
}

void PXProductService::GetListProductRecommend(qint64 pageNo, qint64 pageSize)
{
    // For example, pageNo 2 and pageSize 20 give page_no "2" and page_size "20", followed by
    // img_size h.
    sendKind(RecommendListKind, QStringLiteral("list_homepage_recommendation"),
             param(QStringLiteral("page_no"), QString::number(pageNo)) + param(QStringLiteral("page_size"), QString::number(pageSize))
                 + param(QStringLiteral("img_size"), QStringLiteral("h")));
}

void PXProductService::getBangList(const QString &catPath, const QString &page, const QString &timeRegion,
                                   const QString &priceFilter)
{
    QString params;
    if (!catPath.isEmpty())
        params += param(QStringLiteral("catPath"), catPath);
    if (!priceFilter.isEmpty()) {
        // A ready "key=value" piece: its key stays as it is, its value is encoded like any other.
        const qsizetype eq = priceFilter.indexOf(QLatin1Char('='));
        // The filter is split at its first '=': "price=10-50" becomes key "price" and value
        // "10-50", and "a=b=c" becomes key "a" and value "b=c". A filter without any '=' is
        // appended as "&" plus the text, unencoded.
        params += eq < 0 ? QStringLiteral("&") + priceFilter : param(priceFilter.left(eq), priceFilter.mid(eq + 1));
    }
    if (!timeRegion.isEmpty())
        params += param(QStringLiteral("time_region"), timeRegion);
    if (!page.isEmpty())
        params += param(QStringLiteral("page"), page);
    // The page size is always 20, whatever page is asked for.
    params += param(QStringLiteral("pagesize"), QStringLiteral("20")) + param(QStringLiteral("img_size"), QStringLiteral("b"));
    sendKind(BangListKind, QStringLiteral("list_bastsell"), params);
}

void PXProductService::getBangList(const QString &catPath, const QString &page, const QString &timeRegion)
{
    // This overload sends no price filter; the other parameters follow the same empty checks.
    getBangList(catPath, page, timeRegion, QString());
}

void PXProductService::getBangList(const QString &catPath, const QString &timeRegion)
{
    // Neither page nor price filter is sent, so only catPath and time_region can vary, along with
    // the fixed pagesize and img_size.
    getBangList(catPath, QString(), timeRegion, QString());
}

void PXProductService::GetMoreBusinessSpu_ID(const QString &productId, const QString &orderBy, const QString &orderBytytpe)
{
    // All three values are always sent, and a null one goes out as "(null)". The type is always
    // spu.
    sendKind(MoreBusinessKind, QStringLiteral("list_product"),
             param(QStringLiteral("id"), productServiceTextOrNull(productId)) + param(QStringLiteral("type"), QStringLiteral("spu"))
                 + param(QStringLiteral("orderby"), productServiceTextOrNull(orderBy))
                 + param(QStringLiteral("orderbytytpe"), productServiceTextOrNull(orderBytytpe)));
}

// A type outside the enum gives nullptr rather than a model.
PXModelPtr PXProductService::assembledModel(const PXJson &dic, int type)
{
    switch (type) {
    case ContenthtmlKind: return assembledProductContenthtmlModel(dic);
    case ProductKind: return assembledProductV2Model(dic);
    case SendTimeKind: return assembledSendProductTime(dic);
    case BuyTogetherKind: return assembledbuytogetherProduct(dic);
    case RecommendKind: return assembleProductRecommend(dic);
    case BangListKind: return assembleCustomBangList(dic);
    case ShopDSRKind: return assembleShopDSR(dic);
    case RecommendListKind: return assembleProductRecommendList(dic);
    case MoreBusinessKind: return assembleProductMoreBusinessList(dic);
    default: return nullptr;
    }
}

// ---- the product answer ----

std::shared_ptr<ProductV2> PXProductService::assembledProductV2Model(const PXJson &dic)
{
    // The product starts empty; each part below is set only when its key holds the expected shape,
    // so an answer without a part leaves that member as ProductV2 made it.
    auto product = std::make_shared<ProductV2>();
    if (dic["product_info_new"].isObject())
        product->productInfoNew = assembledProductInfoNewV2(dic["product_info_new"]);
    // Entries in also_buys are filled flatly. Entries in also_views also get a nested CommonStar
    // when their "stars" is an object.
    if (dic["also_buys"].isArray())
        for (const PXJson &entry : dic["also_buys"].elements())
            product->alsoBuys.append(pxFilledModel<AlsoBuysV2>(entry));
    if (dic["also_views"].isArray()) {
        for (const PXJson &entry : dic["also_views"].elements()) {
            auto also = pxFilledModel<AlsoBuys>(entry);
            if (entry["stars"].isObject())
                also->stars = pxFilledModel<CommonStar>(entry["stars"]);
            product->alsoViews.append(also);
        }
    }
    if (dic["shop_info"].isObject())
        product->shopInfo = pxFilledModel<ShopInfo>(dic["shop_info"]);
    if (dic["product_desc"].isObject())
        product->productDesc = pxFilledModel<ProductDesc>(dic["product_desc"]);
    if (dic["product_attr"].isObject())
        product->productAttr = assembledProductAttr(dic["product_attr"]);
    // The shop promotion is stored on productInfoNew, so it must be read after product_info_new.
    // It is dropped when product_info_new was missing or was not an object.
    if (dic["shop_promo"].isObject() && product->productInfoNew)
        product->productInfoNew->shopPromo = pxFilledModel<ShopPromoV2>(dic["shop_promo"]);
    if (dic["yb_buy_info"].isObject())
        product->ybuyInfo = pxFilledModel<YuanbuyInfo>(dic["yb_buy_info"]);
    return product;
}

std::shared_ptr<ProductInfoNewV2> PXProductService::assembledProductInfoNewV2(const PXJson &dic)
{
    // The plain fields are filled from the dictionary first; fillProductRecordParts and the typed
    // parts below then work on that same dictionary.
    auto info = pxFilledModel<ProductInfoNewV2>(dic);
    fillProductRecordParts(*info, dic);
    if (dic["range_price"].isObject())
        info->rangePrice = pxFilledModel<RangePrice>(dic["range_price"]);
    if (dic["promo_model"].isArray())
        info->promo_models = assembledPromoModels(dic["promo_model"]);
    if (dic["alt_book_info"].isObject())
        info->altInfo = AltBookInfo::fromJson(dic["alt_book_info"]);
    // is_show_arrive is kept as raw JSON, and only when it is an object; any other form leaves
    // is_show_arrive_object untouched.
    if (dic["is_show_arrive"].isObject())
        info->is_show_arrive_object = dic["is_show_arrive"];
    return info;
}

QList<std::shared_ptr<PromoModelV2>> PXProductService::assembledPromoModels(const PXJson &list)
{
    QList<std::shared_ptr<PromoModelV2>> promos;
    for (const PXJson &entry : list.elements()) {
        auto promo = pxFilledModel<PromoModelV2>(entry);
        // red is always an array afterwards: a missing or non-array value becomes an empty array,
        // so readers can iterate it without a check.
        promo->red = entry["red"].isArray() ? entry["red"] : PXJson::fromValue(boost::json::array());
        // A "gift_list" that is not a list gives no offers.
        for (const PXJson &offer : entry["gift_list"].isArray() ? entry["gift_list"].elements() : QList<PXJson>()) {
            auto gift = pxFilledModel<GiftExchangeProductInProductPage>(offer);
            // A gift's stock is kept as raw JSON only when it is an object.
            if (offer["stock"].isObject())
                gift->stock = offer["stock"];
            promo->gift_list.append(gift);
        }
        promos.append(promo);
    }
    return promos;
}

std::shared_ptr<ProductAttr> PXProductService::assembledProductAttr(const PXJson &dic)
{
    auto attr = std::make_shared<ProductAttr>();
    // The product entries are typed models, while mainproduct and the attr parts are kept as raw
    // JSON, each only when it has its expected shape.
    if (dic["product"].isArray())
        for (const PXJson &entry : dic["product"].elements())
            attr->product.append(pxFilledModel<ProductAttrProduct>(entry));
    if (dic["mainproduct"].isObject())
        attr->mainproduct = dic["mainproduct"];
    if (dic["attr1"].isArray())
        attr->attr1 = dic["attr1"];
    if (dic["attr2"].isArray())
        attr->attr2 = dic["attr2"];
    if (dic["attr1_array"].isObject())
        attr->attr1_array = dic["attr1_array"];
    if (dic["attr2_array"].isObject())
        attr->attr2_array = dic["attr2_array"];
    // setValueForModel is called last with the whole dictionary, after the typed parts have been
    // set.
    Utilities::setValueForModel(attr.get(), dic);
    return attr;
}

// ---- the smaller answers ----

PXModelPtr PXProductService::assembledProductContenthtmlModel(const PXJson &dic)
{
    auto html = std::make_shared<ProductContenthtml>();
    html->setHtml(Utilities::checkString(dic, "html"));
    return html;
}

PXModelPtr PXProductService::assembledSendProductTime(const PXJson &dic)
{
    auto time = std::make_shared<SendProductTime>();
    // shipping_fee is copied whatever it holds, including when the key is absent. arriverInfos is
    // replaced only when arriver_info is an array.
    time->shipping_fee = dic["shipping_fee"];
    if (dic["arriver_info"].isArray()) {
        QList<std::shared_ptr<ArriveInfo>> infos;
        for (const PXJson &entry : dic["arriver_info"].elements())
            infos.append(pxFilledModel<ArriveInfo>(entry));
        time->arriverInfos = infos;
    }
    time->stock_info = Utilities::checkString(dic, "stock_info");
    return time;
}

PXModelPtr PXProductService::assembledbuytogetherProduct(const PXJson &dic)
{
    auto together = std::make_shared<buytogetherProduct>();
    if (dic["products"].isArray()) {
        for (const PXJson &entry : dic["products"].elements()) {
            auto product = pxFilledModel<buytoProductList>(entry);
            // Every product gets a Stars model built from entry["stars"], with no shape check
            // beforehand.
            product->stars = pxFilledModel<Stars>(entry["stars"]);
            together->togetherList.append(product);
        }
    }
    return together;
}

PXModelPtr PXProductService::assembleProductRecommend(const PXJson &dic)
{
    return pxFilledModel<ProductRecommend>(dic);
}

PXModelPtr PXProductService::assembleCustomBangList(const PXJson &dic)
{
    auto list = std::make_shared<CustomBangList>();
    // The list is kept as raw JSON, whatever its shape.
    list->list = dic["list"];
    return list;
}

PXModelPtr PXProductService::assembleShopDSR(const PXJson &dic)
{
    // A string in dsrdata gives an empty ShopDSR. Any other value is handed to pxFilledModel as it
    // is.
    if (dic["dsrdata"].isString())
        return std::make_shared<ShopDSR>();
    return pxFilledModel<ShopDSR>(dic["dsrdata"]);
}

PXModelPtr PXProductService::assembleProductRecommendList(const PXJson &dic)
{
    auto list = std::make_shared<ProductRecommendList>();
    // productList is replaced only when data is an array; otherwise it stays as
    // ProductRecommendList made it.
    if (dic["data"].isArray()) {
        QList<std::shared_ptr<ProductRecommend>> products;
        for (const PXJson &entry : dic["data"].elements())
            products.append(pxFilledModel<ProductRecommend>(entry));
        list->productList = products;
    }
    return list;
}

PXModelPtr PXProductService::assembleProductMoreBusinessList(const PXJson &dic)
{
    auto list = std::make_shared<ProductMoreBusinessList>();
    // The whole answer is kept on moreBusinessDict next to the parsed offers.
    list->moreBusinessDict = dic;
    list->productName = Utilities::stringFromJsonValue(dic["name"]);
    for (const PXJson &entry : dic["list"].elements()) {
        auto offer = std::make_shared<OneProductMoreBusinessList>();
        // A nil value gives a null QString; any other value is turned into text with stringValue.
        auto copy = [&entry](const char *key) {
            const PXJson v = entry[key];
            return v.isNil() ? QString() : v.stringValue();
        };
        offer->setPxprice(copy("pxprice"));
        offer->setImg_url(copy("img_url"));
        offer->setName(copy("name"));
        offer->setProduct_id(copy("product_id"));
        offer->setSeo_url(copy("seo_url"));
        offer->setHigh_common_rate(copy("high_common_rate"));
        const PXJson shop = entry["shop_info"];
        if (shop.isObject()) {
            offer->shop_info = entry;
            offer->setShop_id(shop["id"].isNil() ? QString() : shop["id"].stringValue());
            offer->setShop_name(shop["name"].isNil() ? QString() : shop["name"].stringValue());
            offer->setShop_address(shop["shop_address"].isNil() ? QString() : shop["shop_address"].stringValue());
            offer->setShopRating(shop["shopRating"].isNil() ? QString() : shop["shopRating"].stringValue());
        } else {
            // When shop_info is not an object, shop_info becomes an empty object and the shop id,
            // name, address and rating are never set.
            offer->shop_info = PXJson::fromValue(boost::json::object());
        }
        // Both star values are read with integerValue, whatever type the wire sends.
        offer->full_star = entry["full_star"].integerValue();
        offer->has_half_star = entry["has_half_star"].integerValue();
        offer->setTotal_review_count(copy("total_review_count"));
        // "totalreview" is a number on the wire; its decimal text is kept.
        offer->setTotalreview(QString::number(entry["totalreview"].integerValue()));
        list->dataArray.append(offer);
    }
    return list;
}
