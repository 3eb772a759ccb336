#pragma once

#include "PXEngine/OldService/PXRuzuzurService/PXRuzuzurListModels.h"
#include "PXEngine/OldService/PXRuzuzurService/PXYBAccountModels.h"
#include "PXEngine/OldService/PXRuzuzurService/PXYBCouponModels.h"
#include "PXEngine/OldService/PXService/PXOldService.h"

// The Ruzuzur (reward points) area's requests: points totals and history, the daily sign-on,
// reward tasks, reward-coupon categories and lists, the products of a reward coupon, the
// exchange of points for a coupon; and, for the personal centre, the shopper's own coupons
// ("get_cust_coupon") and gift cards ("get_cust_pxmoney").
//
// A screen keeps one instance per kind of request (itself as delegate, one callback), calls an
// operation and gets one record through the callback on the main thread. The type code each
// operation sets travels with its request, so every answer is assembled by its own request's
// code. Parameter values go through the shared parameter builder (percent-encoded one by one).
//
// Threads: operations on the main thread; the assembly routines on the engine's parsing pool.
class PXRuzuzurService : public PXOldService
{
public:
    using PXOldService::PXOldService;

    // Type codes: what each answer becomes.
    enum Kind {
        SignonStateKind = 0,        // get_signon_status: PXYBSignonStatus
        SignonKind = 1,             // do_signon: PXYBSignonStatus
        AccountInfoKind = 2,        // get_cust_yb: PXYBAccountInfo
        TransactionsKind = 3,       // get_cust_trade: PXYBTransactionList
        CategoryKind = 4,           // get_yb_category: PXRuzuzurCategory
        CategoryProductsKind = 5,   // get_products_by_category: PXRuzuzurProductList
        CouponDetailKind = 6,       // get_coupon_details: CouponListByPID (one coupon)
        ProductCouponsKind = 7,     // get_coupon_by_product: CouponListByPID
        TaskListKind = 8,           // list_task: PXYBTaskList
        TaskDetailKind = 9,         // get_task_detail: PXYBTaskDetail
        MyCouponsKind = 10,         // get_cust_coupon: PXYBCouponList
        MyGiftCardsKind = 11,       // get_cust_pxmoney: PXYBCardGiftList
        BalanceKind = 12,           // get_cust_account: a plain PXModel with the answer
        ExchangeKind = 13,          // yb_exchange: PXYBExchangeResult
        CouponProductsKind = 14,    // get_coupon_products: PXRuzuzurProductList with the coupon
        RewardCouponsKind = 15      // list_yb_coupon: PXRuzuzurLQProductList
    };

    // ---- requests ----
    void getSignonState();
    void signon();
    void getMyRuzuzurAccountInfo();
    void getMyRuzuzurTransactionInfoAt(const QString &page, const QString &pageSize);
    void getYBCateCategory();
    void getYBProductListByCID(const QString &categoryId, const QString &page, const QString &pageSize);
    void getCouponDetailBy(const QString &applyId);
    void getCouponListByPID(const QString &productId);
    void getMyTask();
    void getTaskDetailByID(const QString &taskId);
    void getMyCouponList();
    void getMyPXMoney();
    void getMyBalance();
    void exchangeForApplyID(const QString &applyId);
    void getYBProductListByApplyID(const QString &applyId, const QString &page);
    void getLQProductList(const QString &couponCategoryId, const QString &page, const QString &pageSize);

    // ---- assembly (parsing pool) ----
    PXModelPtr assembledModel(const PXJson &dic, int type) override;
    PXModelClass getModelType() const override { return getModelTypeForKind(type()); }
    PXModelClass getModelTypeForKind(int type) const override;

    static void assembleSignonStatus(PXYBSignonStatus &status, const PXJson &dic);
    static std::shared_ptr<PXYBAccountInfo> assembleYBAccountInfo(const PXJson &dic);
    static std::shared_ptr<PXYBTransactionList> assembleTransactionList(const PXJson &dic);
    static std::shared_ptr<PXRuzuzurCategory> assembleCategory(const PXJson &dic);
    static std::shared_ptr<PXRuzuzurCategoryModel> assembleCategoryModel(const PXJson &dic);
    static std::shared_ptr<PXRuzuzurProductList> assembleProductListFrom(const PXJson &dic);
    static std::shared_ptr<PXRuzuzurProductList> assembleAIDProductList(const PXJson &dic);
    static std::shared_ptr<CouponListByPID> assembleCouponList(const PXJson &dic);
    static std::shared_ptr<CouponListByPID> assembleCouponDetail(const PXJson &dic);
    static std::shared_ptr<PXYBTaskList> assembleTaskList(const PXJson &dic);
    static std::shared_ptr<PXYBTaskDetail> assembleTaskDetail(const PXJson &dic);
    static std::shared_ptr<PXYBCouponList> assembleMyCouponList(const PXJson &dic);
    static std::shared_ptr<PXYBCardGiftList> assembleMyGiftCard(const PXJson &dic);
    static std::shared_ptr<PXRuzuzurLQProductList> assembleLQProductListFrom(const PXJson &dic);

private:
    void getAction(Kind kind, const QString &action, const QString &params);
};
