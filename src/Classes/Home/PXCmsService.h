#pragma once

#include "Classes/Home/Compo.h"
#include "Classes/Home/PXCmsInfo.h"
#include "Classes/Home/PXCmsPageData.h"
#include "PXEngine/OldService/PXService/PXOldService.h"

#include <QVariantMap>

class CommonProduct;
class ProductInfoNew;
class PublishInfo;
class CategoryInfo;
class StockInfo;
class CommInfo;
class PromotionInfo;
class CommonStar;
class LoadingCompo;
class FlowCompo;
class FlowCompoValue;
class BtnCompo;
class Btn;
class BtnCompo2;
class Btn2;
class StringCompo;
class StringCompo2;
class Str;
class HtmlCompo;
class ProductListCompo;
class PromListCompo;
class Outlets;
class Component46Info;
class Component46Item;
class Component65info;
class Component65Item;
class Component48info;
class Component48Item;
class Component50info;
class Component50Item;
class Component87Info;
class Component93Info;
class Component91Info;
class SuperItem;
class SuperItemInfo;
class RoverivProductList;
class RoverivProductListInfo;
class Component63Info;
class Component104Info;
class HomePageIconsList;
class HomePageIconsListInfo;

// The request service of CMS pages ("list_cms_info" and the older "list_cms"). Every answer
// arrives at the callback as a PXCmsInfo (also error answers); CMS requests never use the
// answer cache.
//
// Each request operation has a url...() twin that builds the finished URL (signed envelope,
// image size, port rewrite) without sending it, and records pageId().
class PXCmsService : public PXOldService
{
public:
    using PXOldService::PXOldService;

    // The page id of the last listCmsInfo / listCms / listCmsInfoWithoutImgSizeParm request.
    QString pageId() const;
    void setPageId(const QString &pageId);

    // ---- requests ----
    void listCmsInfo(const QString &pageId);
    void listCms(const QString &pageId);
    void listCms(const QString &pageId, const QString &withPage_no);
    void listCmsInfoWithoutImgSizeParm(const QString &pageId);
    // API port 82 becomes 8585.
    void listCmsInfo(const QString &pageId, const QString &page_no);
    void listCmsInfo(const QString &pageId, const QString &page_no, const QVariantMap &filterParams);
    void listCmsInfoWithBtnstr(const QString &pageId, const QString &page_no, const QString &withBtnstr);
    // Tablet list paging; API port 82 becomes 8285.
    void listCmsInfoPad(const QString &pageId, const QString &page_no, const QString &page_size);
    // Page "0" with its screen info; API port 82 becomes 8585.
    void listCmsInfoWithScreen();

    QString urlForListCmsInfo(const QString &pageId);
    QString urlForListCms(const QString &pageId);
    QString urlForListCms(const QString &pageId, const QString &withPage_no);
    QString urlForListCmsInfoWithoutImgSizeParm(const QString &pageId);
    QString urlForListCmsInfo(const QString &pageId, const QString &page_no);
    QString urlForListCmsInfo(const QString &pageId, const QString &page_no, const QVariantMap &filterParams);
    QString urlForListCmsInfoWithBtnstr(const QString &pageId, const QString &page_no, const QString &withBtnstr);
    QString urlForListCmsInfoPad(const QString &pageId, const QString &page_no, const QString &page_size);
    QString urlForListCmsInfoWithScreen();

    // The image-size parameters ("&img_size=e" ...).
    static QString imageSizeRuleA();
    static QString imageSizeRuleB();
    static QString imageSizeForPad();  // "&img_size=e"/"h" on a tablet, "" elsewhere

    // ---- parsing (request engine's pool) ----
    PXModelPtr assembledModel(const PXJson &dic, int type) override;
    PXModelClass getModelType() const override { return &pxModelClass<PXCmsInfo>; }
    // The PXCmsInfo of one answer dictionary ("originalURL" = the request URL).
    static PXCmsInfoPtr assembledCmsInfo(const PXJson &dic);
    // The typed models of "ret".
    static QList<PXModelPtr> assembleRetArray(const PXJson &ret, const QString &withURL);
    // The typed model of one component (nullptr for ids without a model).
    static PXModelPtr assembleComponent(const PXJson &component, const QString &withURL);
    // The page number of a flash-sale request URL: 1 or 2 digits after "page_no=", else "".
    static QString currentPageFromURL(const QString &url);

    // ---- link tracking ----
    // A copy of the page answer whose links carry a tracking tail "&floor=<i>-<n>#comid=<id>"
    // (and "+<model_name>"): the floor's "more" link, the title link and every item link,
    // numbered in order within each component.
    static PXJson modifyForBuried(const PXJson &page);
    // Appends the tail (every "y" replaced by n + j) to the non-empty text under `name` of each
    // item j of the array; returns n grown by the array's count (unchanged for an empty array
    // or an empty name).
    static int modifyLinkUrl(boost::json::array &items, const QString &withName, int withY,
                             const QString &withBuriedStr);

    // ---- builders ----
    static void assembleCompo(PXModel *model, const PXJson &dic);
    static std::shared_ptr<LoadingCompo> assembleLoadingCompo(const PXJson &dic);
    static std::shared_ptr<FlowCompo> assembleFlowCompo(const PXJson &dic);
    static std::shared_ptr<BtnCompo2> assembleBtn2Compo(const PXJson &dic);
    static std::shared_ptr<StringCompo2> assembleStringcompo2(const PXJson &dic);
    static std::shared_ptr<ProductListCompo> assembleProductListCompo(const PXJson &dic);
    static std::shared_ptr<PromListCompo> assemblePromListCompo(const PXJson &dic);
    static std::shared_ptr<BtnCompo> assembleBtnCompo(const PXJson &dic);
    static std::shared_ptr<HtmlCompo> assembleHtmlcompo(const PXJson &dic);
    static std::shared_ptr<StringCompo> assembleStringcompo(const PXJson &dic);
    static std::shared_ptr<Outlets> assembleOutlets(const PXJson &dic);
    static std::shared_ptr<Component46Info> assembleComponent46(const PXJson &dic);
    static std::shared_ptr<Component65info> assembleComponent65(const PXJson &dic);
    static std::shared_ptr<Component48info> assembleComponent48(const PXJson &dic);
    static std::shared_ptr<Component50info> assembleComponent50(const PXJson &dic);
    static std::shared_ptr<Component87Info> assembleComponent87(const PXJson &dic, const QString &withURL);
    static std::shared_ptr<Component87Info> assembleComponent97(const PXJson &dic);
    static std::shared_ptr<Component93Info> assembleComponent93(const PXJson &dic);
    static std::shared_ptr<Component91Info> assembleComponent91(const PXJson &dic);
    static std::shared_ptr<SuperItem> assembleSuperItem(const PXJson &dic);
    static std::shared_ptr<RoverivProductList> assembleRoverivProductList(const PXJson &dic);
    static std::shared_ptr<SuperItem> assembleSuperItemList(const PXJson &dic);
    static std::shared_ptr<Component63Info> assembleComponent63(const PXJson &dic);
    static std::shared_ptr<Component104Info> assembleComponent104(const PXJson &dic);
    static CompoPtr assembleComponent198(const PXJson &dic);
    static std::shared_ptr<HomePageIconsList> assembleHomePageIconsList(const PXJson &dic);

    // ---- item builders ----
    static std::shared_ptr<FlowCompoValue> assembleFlowCompoValue(const PXJson &dic);
    static std::shared_ptr<Btn> assebmbleBtn(const PXJson &dic);
    static std::shared_ptr<Btn2> assebmbleBtn2(const PXJson &dic);
    static std::shared_ptr<Str> assebmbleStr(const PXJson &dic);
    static std::shared_ptr<Component46Item> assembleComponent46Item(const PXJson &dic);
    static std::shared_ptr<Component65Item> assembleComponent65Item(const PXJson &dic);
    static std::shared_ptr<Component48Item> assembleComponent48Item(const PXJson &dic);
    static std::shared_ptr<Component50Item> assembleComponent50Item(const PXJson &dic);
    static std::shared_ptr<RoverivProductListInfo> assembleRoverivProductListInfo(const PXJson &dic);
    static std::shared_ptr<SuperItemInfo> assembleSuperItemInfo(const PXJson &dic);
    static std::shared_ptr<HomePageIconsListInfo> assembleHomePageIconsListInfo(const PXJson &dic);
    static std::shared_ptr<CommonProduct> assembleCommonProduct(const PXJson &dic);
    static std::shared_ptr<ProductInfoNew> assembleProductInfoNew(const PXJson &dic);
    static std::shared_ptr<PublishInfo> assemblePublishInfo(const PXJson &dic);
    static std::shared_ptr<CategoryInfo> assembleCategoryInfo(const PXJson &dic);
    static std::shared_ptr<StockInfo> assembleStockInfo(const PXJson &dic);
    static std::shared_ptr<CommInfo> assembleCommInfo(const PXJson &dic);
    static std::shared_ptr<CommonStar> assembleStars(const PXJson &dic);
    static std::shared_ptr<PromotionInfo> assemblePromotionInfo(const PXJson &dic);

private:
    QString buildUrl(const QString &action, const QString &params);
    PXLockedValue<QString> m_pageId;
};

using PXCmsServicePtr = std::shared_ptr<PXCmsService>;
