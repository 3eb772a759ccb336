/*
 * Sends the reward-area requests and assembles their JSON answers into models. Each public request
 * goes through getAction, which records its Kind with setType before the GET. assembledModel and
 * getModelTypeForKind then switch on that kind, and several kinds share one model class while
 * being filled by different assemble functions. The helpers in the unnamed namespace read scalar
 * values as text, turn a non-empty array into a filled list or leave it absent, and copy paging
 * blocks. Most lists stay absent (std::nullopt) when the answer holds no non-empty array under
 * their key.
 */
#include "PXEngine/OldService/PXRuzuzurService/PXRuzuzurService.h"

#include "PXEngine/Model/PXModelList.h"
#include "PXEngine/Utilities/Utilities.h"

#include <string_view>

namespace {

// A value as it comes: texts unchanged, numbers in decimal; null for a missing key, a JSON
// null, an array or an object.
QString ruzuzurRaw(const PXJson &value)
{
    // Only scalars are read: {"total": 35} and {"total": "35"} both give "35", while {"total":
    // [35]} gives a null QString.
    if (value.isNil() || value.isArray() || value.isObject())
        return QString();
    return value.description();
}

// A value's text for the sign-on state: as it comes, or `fallback` when missing.
QString ruzuzurTextOr(const PXJson &value, const QString &fallback)
{
    const QString text = ruzuzurRaw(value);
    // The fallback applies only when ruzuzurRaw returns null, that is, when the key is missing or
    // holds null, an array or an object.
    return text.isNull() ? fallback : text;
}

// One filled item per element of a non-empty array under `key`; absent otherwise.
template <class T>
PXModelList<T> ruzuzurList(const PXJson &dic, std::string_view key)
{
    const PXJson array = dic[key];
    // An empty array counts as missing: both [] and a non-array give std::nullopt, so callers need
    // test only the optional.
    if (!array.isArray() || array.isEmpty())
        return std::nullopt;
    return pxFilledList<T>(dic, key);
}

// The four page fields of a "pagedata" dictionary.
template <class T>
void ruzuzurPageData(T &model, const PXJson &page)
{
    // Maps the answer's keys onto the model's: pagesize goes to page_size and page to
    // current_page; any non-scalar sets a null text.
    model.setTotal(ruzuzurRaw(page["total"]));
    model.setPage_size(ruzuzurRaw(page["pagesize"]));
    model.setPage_count(ruzuzurRaw(page["page_count"]));
    model.setCurrent_page(ruzuzurRaw(page["page"]));
}

} // namespace

void PXRuzuzurService::getAction(Kind kind, const QString &action, const QString &params)
{
    // The kind is recorded before the request is sent; the public requests below differ only in
    // kind, action and parameters.
    setType(kind);
    asynGet(assembledUrl(action, params));
}

void PXRuzuzurService::getSignonState()
{
    getAction(SignonStateKind, QStringLiteral("get_signon_status"), QString(""));
}

void PXRuzuzurService::signon()
{
    getAction(SignonKind, QStringLiteral("do_signon"), QString(""));
}

void PXRuzuzurService::getMyRuzuzurAccountInfo()
{
    getAction(AccountInfoKind, QStringLiteral("get_cust_yb"), QString(""));
}

void PXRuzuzurService::getMyRuzuzurTransactionInfoAt(const QString &page, const QString &pageSize)
{
    // Sent as page_size, although the pagedata of the answers uses the key pagesize.
    getAction(TransactionsKind, QStringLiteral("get_cust_trade"),
              param(QStringLiteral("page"), page) + param(QStringLiteral("page_size"), pageSize));
}

void PXRuzuzurService::getYBCateCategory()
{
    getAction(CategoryKind, QStringLiteral("get_yb_category"), QString(""));
}

void PXRuzuzurService::getYBProductListByCID(const QString &categoryId, const QString &page, const QString &pageSize)
{
    getAction(CategoryProductsKind, QStringLiteral("get_products_by_category"),
              param(QStringLiteral("cat_id"), categoryId) + param(QStringLiteral("page"), page) +
                  param(QStringLiteral("page_size"), pageSize));
}

void PXRuzuzurService::getCouponDetailBy(const QString &applyId)
{
    getAction(CouponDetailKind, QStringLiteral("get_coupon_details"), param(QStringLiteral("apply_id"), applyId));
}

void PXRuzuzurService::getCouponListByPID(const QString &productId)
{
    getAction(ProductCouponsKind, QStringLiteral("get_coupon_by_product"), param(QStringLiteral("product_id"), productId));
}

void PXRuzuzurService::getMyTask()
{
    getAction(TaskListKind, QStringLiteral("list_task"), QString(""));
}

void PXRuzuzurService::getTaskDetailByID(const QString &taskId)
{
    getAction(TaskDetailKind, QStringLiteral("get_task_detail"), param(QStringLiteral("task_id"), taskId));
}

void PXRuzuzurService::getMyCouponList()
{
    getAction(MyCouponsKind, QStringLiteral("get_cust_coupon"), QString(""));
}

void PXRuzuzurService::getMyPXMoney()
{
    getAction(MyGiftCardsKind, QStringLiteral("get_cust_pxmoney"), QString(""));
}

void PXRuzuzurService::getMyBalance()
{
    getAction(BalanceKind, QStringLiteral("get_cust_account"), QString(""));
}

void PXRuzuzurService::exchangeForApplyID(const QString &applyId)
{
    getAction(ExchangeKind, QStringLiteral("yb_exchange"), param(QStringLiteral("apply_id"), applyId));
}

void PXRuzuzurService::getYBProductListByApplyID(const QString &applyId, const QString &page)
{
    // The image size is chosen by Utilities::chooseImageSize when the request is sent and goes out
    // as img_size; this action sends no page_size.
    getAction(CouponProductsKind, QStringLiteral("get_coupon_products"),
              param(QStringLiteral("apply_id"), applyId) + param(QStringLiteral("page"), page) +
                  param(QStringLiteral("img_size"), Utilities::chooseImageSize()));
}

void PXRuzuzurService::getLQProductList(const QString &couponCategoryId, const QString &page, const QString &pageSize)
{
    getAction(RewardCouponsKind, QStringLiteral("list_yb_coupon"),
              param(QStringLiteral("coupon_category_id"), couponCategoryId) + param(QStringLiteral("page"), page) +
                  param(QStringLiteral("page_size"), pageSize));
}

PXModelPtr PXRuzuzurService::assembledModel(const PXJson &dic, int type)
{
    switch (type) {
    // Both sign-on requests answer with the same layout, so they share one model and one
    // assembler.
    case SignonStateKind:
    case SignonKind: {
        auto status = std::make_shared<PXYBSignonStatus>();
        assembleSignonStatus(*status, dic);
        return status;
    }
    case AccountInfoKind:
        return assembleYBAccountInfo(dic);
    case TransactionsKind:
        return assembleTransactionList(dic);
    case CategoryKind:
        return assembleCategory(dic);
    // Category products and coupon products both use PXRuzuzurProductList; only
    // assembleAIDProductList also fills the coupon fields.
    case CategoryProductsKind:
        return assembleProductListFrom(dic);
    // A coupon's detail and a product's coupons share CouponListByPID; the detail is wrapped as a
    // one-element list.
    case CouponDetailKind:
        return assembleCouponDetail(dic);
    case ProductCouponsKind:
        return assembleCouponList(dic);
    case TaskListKind:
        return assembleTaskList(dic);
    case TaskDetailKind:
        return assembleTaskDetail(dic);
    case MyCouponsKind:
        return assembleMyCouponList(dic);
    case MyGiftCardsKind:
        return assembleMyGiftCard(dic);
    case ExchangeKind:
        // dic is not read for an exchange.
        return std::make_shared<PXYBExchangeResult>();
    case CouponProductsKind:
        return assembleAIDProductList(dic);
    case RewardCouponsKind:
        return assembleLQProductListFrom(dic);
    default:
        // The balance (12) and unknown codes: the engine's plain model with the answer.
        return PXOldService::assembledModel(dic, type);
    }
}

PXModelClass PXRuzuzurService::getModelTypeForKind(int type) const
{
    switch (type) {
    case SignonStateKind:
    case SignonKind:
        return &pxModelClass<PXYBSignonStatus>;
    case AccountInfoKind:
        return &pxModelClass<PXYBAccountInfo>;
    case TransactionsKind:
        return &pxModelClass<PXYBTransactionList>;
    case CategoryKind:
        return &pxModelClass<PXRuzuzurCategory>;
    case CategoryProductsKind:
    case CouponProductsKind:
        return &pxModelClass<PXRuzuzurProductList>;
    case CouponDetailKind:
    case ProductCouponsKind:
        return &pxModelClass<CouponListByPID>;
    case TaskListKind:
        return &pxModelClass<PXYBTaskList>;
    case TaskDetailKind:
        return &pxModelClass<PXYBTaskDetail>;
    case MyCouponsKind:
        return &pxModelClass<PXYBCouponList>;
    case MyGiftCardsKind:
        return &pxModelClass<PXYBCardGiftList>;
    case ExchangeKind:
        return &pxModelClass<PXYBExchangeResult>;
    case RewardCouponsKind:
        return &pxModelClass<PXRuzuzurLQProductList>;
    // BalanceKind has no model class here and falls to nullptr, while assembledModel hands its
    // answer to the base class.
    default:
        return nullptr;
    }
}

// Reads from two separate objects of the answer, signon_status and user_total. A missing
// is_signon_today reads "0"; the other four fields fall back to empty text.
void PXRuzuzurService::assembleSignonStatus(PXYBSignonStatus &status, const PXJson &dic)
{
    const PXJson signon = dic["signon_status"];
    status.setIs_signon_today(ruzuzurTextOr(signon["is_signon_today"], QStringLiteral("0")));
    status.setNext_yb_count(ruzuzurTextOr(signon["next_yb_count"], QString("")));
    status.setLast_yb_count(ruzuzurTextOr(signon["last_yb_count"], QString("")));
    const PXJson total = dic["user_total"];
    status.setNickname(ruzuzurTextOr(total["nickname"], QString("")));
    status.setYb_total(ruzuzurTextOr(total["yb_total"], QString("")));
}

std::shared_ptr<PXYBAccountInfo> PXRuzuzurService::assembleYBAccountInfo(const PXJson &dic)
{
    auto info = std::make_shared<PXYBAccountInfo>();
    // The fields inside message_yb are set first and the top level second, so where both carry the
    // same field the top-level value is the one applied last.
    if (dic["message_yb"].isObject())
        Utilities::setValueForModel(info.get(), dic["message_yb"]);
    Utilities::setValueForModel(info.get(), dic);
    info->expire_data = ruzuzurList<PXYBExpireInfo>(dic, "expire_data");
    const PXJson trade = dic["trade_info"];
    // Without trade_info the account returns with page_count and trade_info left as built;
    // expire_data has already been set.
    if (trade.isNil())
        return info;
    // The page count comes from trade_info.pagedata, not from a top-level pagedata.
    info->setPage_count(ruzuzurRaw(trade["pagedata"]["page_count"]));
    info->trade_info = ruzuzurList<PXYBTradeInfo>(trade, "trade_list");
    return info;
}

std::shared_ptr<PXYBTransactionList> PXRuzuzurService::assembleTransactionList(const PXJson &dic)
{
    auto list = std::make_shared<PXYBTransactionList>();
    // The total goes to item_total here, so ruzuzurPageData (which calls setTotal) cannot be used;
    // an absent or empty pagedata leaves all four fields unset.
    const PXJson page = dic["pagedata"];
    if (page.isObject() && !page.isEmpty()) {
        list->setItem_total(ruzuzurRaw(page["total"]));
        list->setPage_size(ruzuzurRaw(page["pagesize"]));
        list->setPage_count(ruzuzurRaw(page["page_count"]));
        list->setCurrent_page(ruzuzurRaw(page["page"]));
    }
    list->trade_list = ruzuzurList<PXYBTradeInfo>(dic, "trade_list");
    return list;
}

std::shared_ptr<PXRuzuzurCategory> PXRuzuzurService::assembleCategory(const PXJson &dic)
{
    auto category = std::make_shared<PXRuzuzurCategory>();
    const PXJson list = dic["categories"];
    if (list.isArray() && !list.isEmpty()) {
        // The list is created as soon as the array is non-empty, even if no element turns out to
        // be an object; e.g. [1, {"category_id": "5"}] gives a one-element list.
        category->catrgoryArray.emplace();
        for (const PXJson &element : list.elements())
            if (element.isObject())
                category->catrgoryArray->append(assembleCategoryModel(element));
    }
    return category;
}

std::shared_ptr<PXRuzuzurCategoryModel> PXRuzuzurService::assembleCategoryModel(const PXJson &dic)
{
    // The category's own text fields come from pxFilledModel; sub-categories under "second" are
    // built by calling this function again, to whatever depth the answer nests.
    auto model = pxFilledModel<PXRuzuzurCategoryModel>(dic);
    const PXJson second = dic["second"];
    if (second.isArray() && !second.isEmpty()) {
        model->second.emplace();
        for (const PXJson &element : second.elements())
            model->second->append(assembleCategoryModel(element));
    }
    return model;
}

std::shared_ptr<PXRuzuzurProductList> PXRuzuzurService::assembleProductListFrom(const PXJson &dic)
{
    auto list = std::make_shared<PXRuzuzurProductList>();
    // pagedata is read even when it is missing; ruzuzurPageData then sets null texts.
    ruzuzurPageData(*list, dic["pagedata"]);
    list->productList = ruzuzurList<ProductInfoNewV2>(dic, "product_list");
    return list;
}

std::shared_ptr<PXRuzuzurProductList> PXRuzuzurService::assembleAIDProductList(const PXJson &dic)
{
    auto list = std::make_shared<PXRuzuzurProductList>();
    ruzuzurPageData(*list, dic["pagedata"]);
    // The eight coupon fields come from coupon_info through ruzuzurRaw, so any value that is not a
    // scalar gives a null text.
    const PXJson coupon = dic["coupon_info"];
    list->setConsume_yb(ruzuzurRaw(coupon["consume_yb"]));
    list->setCoupon_money(ruzuzurRaw(coupon["coupon_money"]));
    list->setCoupon_name(ruzuzurRaw(coupon["coupon_name"]));
    list->setCoupon_type(ruzuzurRaw(coupon["coupon_type"]));
    list->setShop_name(ruzuzurRaw(coupon["shop_name"]));
    list->setCoupon_type_msg(ruzuzurRaw(coupon["coupon_type_msg"]));
    list->setEnd_date(ruzuzurRaw(coupon["end_date"]));
    list->setBegin_date(ruzuzurRaw(coupon["begin_date"]));
    list->productList = ruzuzurList<ProductInfoNewV2>(dic, "product_list");
    return list;
}

std::shared_ptr<CouponListByPID> PXRuzuzurService::assembleCouponList(const PXJson &dic)
{
    auto list = std::make_shared<CouponListByPID>();
    list->couponList = ruzuzurList<YBCouopon>(dic, "coupon_list");
    return list;
}

std::shared_ptr<CouponListByPID> PXRuzuzurService::assembleCouponDetail(const PXJson &dic)
{
    auto list = std::make_shared<CouponListByPID>();
    const PXJson coupon = dic["coupon_info"];
    // Only a non-empty coupon_info object gives a list, holding exactly one coupon; otherwise
    // couponList stays absent.
    if (coupon.isObject() && !coupon.isEmpty())
        list->couponList = QList<std::shared_ptr<YBCouopon>>{pxFilledModel<YBCouopon>(coupon)};
    return list;
}

std::shared_ptr<PXYBTaskList> PXRuzuzurService::assembleTaskList(const PXJson &dic)
{
    auto list = std::make_shared<PXYBTaskList>();
    list->task_list = ruzuzurList<PXYBTaskItem>(dic, "task_list");
    return list;
}

std::shared_ptr<PXYBTaskDetail> PXRuzuzurService::assembleTaskDetail(const PXJson &dic)
{
    auto detail = std::make_shared<PXYBTaskDetail>();
    const PXJson task = dic["task_detail"];
    // The task's fields are set by name from task_detail; an absent or empty object leaves a blank
    // detail.
    if (task.isObject() && !task.isEmpty())
        Utilities::setValueForModel(detail.get(), task);
    return detail;
}

std::shared_ptr<PXYBCouponList> PXRuzuzurService::assembleMyCouponList(const PXJson &dic)
{
    auto list = std::make_shared<PXYBCouponList>();
    const PXJson coupons = dic["coupon_list"];
    // A missing or empty coupon_list returns with both lists absent; otherwise both lists are
    // created, even if no element is an object.
    if (coupons.isNil() || coupons.isEmpty())
        return list;
    list->couponList.emplace();
    list->outsiderCouponList.emplace();
    for (const PXJson &element : coupons.elements()) {
        if (!element.isObject())
            continue;
        auto item = pxFilledModel<PXYBCouponItem>(element);
        // Coupons are split by name length: names shorter than kPXYBShopCouponNameLength go to
        // couponList, names of that length or longer to outsiderCouponList, so each object element
        // lands in exactly one of the two.
        if (item->name().size() < kPXYBShopCouponNameLength)
            list->couponList->append(item);
        else
            list->outsiderCouponList->append(item);
    }
    return list;
}

std::shared_ptr<PXYBCardGiftList> PXRuzuzurService::assembleMyGiftCard(const PXJson &dic)
{
    auto list = std::make_shared<PXYBCardGiftList>();
    list->setCust_id(ruzuzurRaw(dic["cust_id"]));
    list->setSum_remain_value(ruzuzurRaw(dic["sum_remain_value"]));
    const PXJson cards = dic["pxmoney_list"];
    if (!cards.isArray() || cards.isEmpty())
        return list;
    list->pxmoney_list.emplace();
    list->notActi_list.emplace();
    // Every card enters pxmoney_list; cards whose status equals kPXYBCardNotActivated are also
    // added to notActi_list, so the same shared object appears in both lists.
    for (const PXJson &element : cards.elements()) {
        auto card = pxFilledModel<PXYBCardGift>(element);
        list->pxmoney_list->append(card);
        if (card->status() == QString::fromUtf8(kPXYBCardNotActivated))
            list->notActi_list->append(card);
    }
    return list;
}

std::shared_ptr<PXRuzuzurLQProductList> PXRuzuzurService::assembleLQProductListFrom(const PXJson &dic)
{
    auto list = std::make_shared<PXRuzuzurLQProductList>();
    const PXJson current = dic["curr_cate"];
    // The current category's numbers come from curr_cate; each of the two lists is absent on its
    // own when its array is missing or empty.
    list->setCategory_id(ruzuzurRaw(current["category_id"]));
    list->setCategory_count(ruzuzurRaw(current["category_count"]));
    list->setPage_count(ruzuzurRaw(current["page_count"]));
    list->categorylist = ruzuzurList<LQProductInfo>(dic, "category_list");
    list->couponlist = ruzuzurList<LQProductInfo2>(dic, "coupon_list");
    return list;
}
