/*
 * Builds the advertisement request of each slot and parses the answers. Every public request
 * funnels into requestAds, which adds paging and the image size, records parse kind 0 and sends a
 * GET; assembledModel accepts only kind 0 and fills a PXADList, with assembleAdProducts turning
 * each product array into records. The home banner also keeps a per-day counter in the preferences
 * and sends it as the page.
 */
#include "PXEngine/OldService/PXAdsService/PXAdsService.h"

#include "PXDevLib/PXFuncLib/DateUtils/DateUtils.h"
#include "PXEngine/Model/PXModelList.h"
#include "PXEngine/Utilities/Utilities.h"
#include "platform/foundation/NSUserDefaults.h"

namespace {
// Every slot uses "ad_cpc" except the product page's also-bought list and the see-and-see list.
const QString kAdsCpcAction = QStringLiteral("ad_cpc");
const QString kAdsAlsoBuyAction = QStringLiteral("get_product_alsobuy_and_adlist");
const QString kAdsSeeAndSeeAction = QStringLiteral("get_see_and_see_or_sale_ranking_of_shop");
// The image size of the category slots.
const QString kAdsCategoryImageSize = QStringLiteral("e");
} // namespace

// For example numberParam("position", 209) gives "&position=209"; the number needs no encoding.
QString PXAdsService::numberParam(const QString &name, qint64 value)
{
    return QLatin1Char('&') + name + QLatin1Char('=') + QString::number(value);
}

QString PXAdsService::slotParams(int position, const QString &refer)
{
    return numberParam(QStringLiteral("position"), position) + param(QStringLiteral("refer"), refer);
}

// A null parameter text or a null image size sends nothing. Page and pagesize go in only when
// non-zero, and img_size is always last, so the home page with page 0 sends
// "&position=209&refer=appHome&img_size=<size>".
void PXAdsService::requestAds(const QString &action, QString paramText, const QString &imageSize)
{
    if (paramText.isNull() || imageSize.isNull())
        return;
    if (page() != 0)
        paramText += numberParam(QStringLiteral("page"), page());
    if (pageSize() != 0)
        paramText += numberParam(QStringLiteral("pagesize"), pageSize());
    paramText += param(QStringLiteral("img_size"), imageSize);
    const QString url = assembledUrl(action, paramText);
    setType(0);
    asynGet(url);
}

void PXAdsService::requestForAdsInHomePage()
{
    requestAds(kAdsCpcAction, slotParams(kPositionApp, QStringLiteral("appHome")), Utilities::chooseImageSize());
}

void PXAdsService::requestForAdsInMyPeloraPage()
{
    requestAds(kAdsCpcAction, slotParams(kPositionApp, QStringLiteral("apppelo")), Utilities::chooseImageSize());
}

bool PXAdsService::requestForAdsForHomeBanner()
{
    NSUserDefaults *defaults = NSUserDefaults::standardUserDefaults();
    const qint64 count = defaults->integerForKey(kBannerCountKey);
    const qint64 day = defaults->integerForKey(kBannerDateKey);
    const qint64 today = DateUtils::getTodayDateId();
    // Trace: with 20 already asked today, return false and store nothing. With 5 today, next is 6;
    // on a new day the counter restarts at 1.
    if (day == today && count >= kBannerRequestsPerDay)
        return false;
    const qint64 next = day == today ? count + 1 : 1;
    // The counter and the day are written and synchronized before sending, so a request counts
    // even if its answer never arrives.
    defaults->setInteger(next, kBannerCountKey);
    defaults->setInteger(today, kBannerDateKey);
    defaults->synchronize();
    // The counter becomes the page, with one item per page, so each call asks for the next single
    // advertisement.
    setPage(next);
    setPageSize(1);
    requestAds(kAdsCpcAction, slotParams(kPositionApp, QStringLiteral("appBanner_Home")), Utilities::chooseImageSize());
    return true;
}

void PXAdsService::requestForAdsInGuessYouLike()
{
    requestAds(kAdsCpcAction, slotParams(kPositionApp, QStringLiteral("appShoppingCart")), Utilities::chooseImageSize());
}

void PXAdsService::requestForAdsInSingleProductForBook(const QString &pid, const QString &categoryId)
{
    if (pid.isNull() || categoryId.isNull())
        return;
    // Book product slot: position 206, plus the product id and the category id as "extra".
    requestAds(kAdsCpcAction,
               slotParams(kPositionProduct, QStringLiteral("appProduct")) + param(QStringLiteral("product_id"), pid) +
                   param(QStringLiteral("extra"), categoryId),
               Utilities::chooseImageSize());
}

void PXAdsService::requestForAdsInSearchWithKeyword(const QString &keyword)
{
    if (keyword.isNull())
        return;
    requestAds(kAdsCpcAction, slotParams(kPositionSearch, QStringLiteral("appSearch")) + param(QStringLiteral("keyword"), keyword),
               Utilities::chooseImageSizeForProductlist());
}

// Both category slots send position, then extra, then refer, with the fixed category image size
// instead of the device's choice.
void PXAdsService::requestCategoryAds(int position, const QString &categoryId)
{
    if (categoryId.isNull())
        return;
    requestAds(kAdsCpcAction,
               numberParam(QStringLiteral("position"), position) + param(QStringLiteral("extra"), categoryId) +
                   param(QStringLiteral("refer"), QStringLiteral("appCategory")),
               kAdsCategoryImageSize);
}

void PXAdsService::requestForAdsInCategoryWithCategoryId(const QString &categoryId)
{
    requestCategoryAds(kPositionCategory, categoryId);
}

void PXAdsService::requestForAdsInCategoryForBooksWithCategoryId(const QString &categoryId)
{
    requestCategoryAds(kPositionProduct, categoryId);
}

void PXAdsService::requestForAdsInSingleProductWithPid(const QString &pid)
{
    if (pid.isNull())
        return;
    // Not an ad_cpc slot: no position or refer, only product_id.
    requestAds(kAdsAlsoBuyAction, param(QStringLiteral("product_id"), pid),
               Utilities::chooseImageSizeRegardlessOfSmallImageModel());
}

void PXAdsService::requestForSeeAndSee(const QString &paramText)
{
    requestAds(kAdsSeeAndSeeAction, paramText, Utilities::chooseImageSizeRegardlessOfSmallImageModel());
}

// Non-object elements are dropped, so the result can be shorter than the array. A "stars" object
// becomes a CommonStar; an "ad_id" whose integer value is non-zero, such as "12", sets is_ads,
// while "0" leaves it as it was.
PXADList::Products PXAdsService::assembleAdProducts(const PXJson &array)
{
    PXADList::Products products;
    for (const PXJson &element : array.elements()) {
        if (!element.isObject())
            continue;
        auto product = pxFilledModel<CommonProduct>(element);
        if (element["stars"].isObject())
            product->setStars(pxFilledModel<CommonStar>(element["stars"]));
        if (pxIntegerValue(product->ad_id()) != 0)
            product->setIs_ads(true);
        products.append(product);
    }
    return products;
}

PXModelPtr PXAdsService::assembledModel(const PXJson &dic, int type)
{
    // requestAds only ever records kind 0; any other kind yields no record.
    if (type != 0)
        return nullptr;
    auto list = std::make_shared<PXADList>();
    list->setLogUrl(Utilities::stringFromJsonValue(dic["logUrl"]));
    list->setAd_style(Utilities::checkString(dic, "ad_style"));
    // A list key that checkArray rejects leaves that list at its empty default.
    if (Utilities::checkArray(dic, "products"))
        list->setProducts(assembleAdProducts(dic["products"]));
    if (Utilities::checkArray(dic, "products_t"))
        list->setProductsTop(assembleAdProducts(dic["products_t"]));
    if (Utilities::checkArray(dic, "products_b"))
        list->setProductsBottom(assembleAdProducts(dic["products_b"]));
    list->setIsbook(dic["isbook"].boolValue());
    return list;
}
