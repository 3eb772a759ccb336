#pragma once

#include "Classes/Shopstore/Model/PXShopstore.h"
#include "Classes/Shopstore/StoreFiterView.h"
#include "Classes/Shopstore/StoreNameView.h"
#include "PXDevLib/PXUILib/PXImagePageScrollView/PXImagePageScrollView.h"
#include "PXDevLib/PXFuncLib/PXPagedList/PXPagedListRequests.h"
#include "PXDevLib/PXUILib/PXTilesView/PXTilesView.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "platform/uikit/UIViewController.h"

#include <QList>
#include <QPointer>

#include <memory>

class PXShopService;

// The native home page of an outside seller's shop, opened by the router for "shop://" links
// whose show_type_sp is not "0" and for "shop_search://" (entry values "strshopid" and
// "keyword"). It loads the shop ("shop_main") for its header and pages the shop's products
// ("shop_search", 12 a page at first) under the header's search box and sort tabs; a search
// lists by sales and lights the sales tab. The shop's coupons are not shown; the banner tile
// shows only when banner pictures were loaded, which nothing asks for. "本店分类" opens and
// closes the shop's category panel (StoreFiterView); a tap on its dimmed part, a search or a
// sort closes it (a list sought anew is not left under a panel the header says is closed). A
// category grid picked in the panel is pushed over the page, the panel still open underneath.
// The shop browsing history is written by the show-type entry alone, not by this page.
//
// Only the newest product request counts (a search or a sort cancels the pending one); a page
// counts only when it arrives, one load-more at a time and none while a search or sort is out,
// and a failed page is asked again at the next trigger. A search or sort that fails leaves the
// grid on the query its products answer: the keyword, the sort, the page and the tabs' look
// come back, so the next page continues those products. The grid shows the loading state until the shop and its first page answer;
// a shop that fails to load (one the mall does not know: its answer's text becomes the
// header's name), or a first page that fails or whose products are no list, leaves the grid
// under the failure face that asks again, never the "nothing found" note; a later page that
// fails says so in a toast. Owns its three services; main thread only.
class ShopstoreViewController : public UIViewController,
                                public PXTilesViewDataSource,
                                public PXTilesViewDelegate,
                                public PXStoreNameViewDelegate,
                                public PXImagePageScrollViewDelegate
{
    Q_OBJECT
    Q_PROPERTY(QString strshopid READ strshopid WRITE setStrshopid)
    Q_PROPERTY(QString keyword READ keyword WRITE setKeyword)
public:
    static constexpr qint64 kLogPage = 1080;
    static constexpr double kHeaderHeight = 50;
    static constexpr double kWarningSeconds = 2.5;
    static const QString &firstSortType();

    ShopstoreViewController();
    ~ShopstoreViewController() override;

    const QString &strshopid() const { return strshopid_; }
    void setStrshopid(const QString &id) { strshopid_ = id; }
    const QString &keyword() const { return keyword_; }
    void setKeyword(const QString &keyword) { keyword_ = keyword; }

    void getSearchShopstore();
    void ShopstoreLoadData(const PXModelPtr &model);
    void SearchLoadData(const PXModelPtr &model);
    void GetShopScroll(const QString &shopId);
    void didScrollLoad(const PXModelPtr &model);
    void gotofirstPage();

    // PXTilesViewDataSource / PXTilesViewDelegate
    qint64 numberOfTilesInTilesView(PXTilesView *tilesView) override;
    UIView *tilesViewViewForIndex(PXTilesView *tilesView, qint64 index) override;
    void tilesViewDidSelect(UIView *tile, qint64 index) override;
    void tilesViewDidTrigger(PXListTriggerKind kind) override;
    void tilesViewDidScroll(PXTilesView *tilesView) override;
    // PXStoreNameViewDelegate
    void PushStoreFilterView() override;
    void updataSearchList(const QString &text) override;
    void updataSortFuntion(const QString &sortType, const QString &title) override;
    void getFilterViewList(const QRectF &rect) override;
    // PXImagePageScrollViewDelegate
    void pxImagePageScrollViewDidTapInPage(PXImagePageScrollView *view, qint64 pageIndex, const QPointF &point,
                                           const UIImage &image, const QString &imageURL) override;

    // State, for the page's own tests.
    StoreNameView *storenameview() const { return storenameview_; }
    PXTilesView *tableviewlist() const { return tableviewlist_; }
    const QList<std::shared_ptr<Storeproduct>> &arraylistproduct() const { return arraylistproduct_; }
    const std::shared_ptr<PXShopstore> &shopstore() const { return shopstore_; }
    const QString &sorttype() const { return sorttype_; }
    const QString &currentPage() const { return currentPage_; }
    const QString &pagesize() const { return pagesize_; }
    bool loadMoreInFlight() const { return requests_.nextPageOut(); }
    bool isYes() const { return isYes_; }
    StoreFiterView *storefilterview() const { return storefilterview_; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    // The query the grid's products answer.
    struct ShownQuery {
        QString keyword;
        QString sortType;
        QString currentPage;
        PXSortBarRules::Look sortLook;
    };
    ShownQuery shownQuery() const;
    void showQueryAgain(const ShownQuery &query);
    bool hasBanner() const { return !arraylistproduct_.isEmpty() && !arrayscroll_.isEmpty(); }
    void requestPage(const QString &page);
    void showEmptyView();
    // Asks for the shop and its first page (at loading and from the failure face).
    void loadShop();
    // A failed answer: the page's toast of `toastType` with its message and, `withFace`, the
    // failure face over the grid.
    void showLoadFailure(const PXModelPtr &answer, PXToastType toastType, bool withFace);
    // Closes the category panel when it is open (as its own button would).
    void closeCategoryPanel();

    QString strshopid_;
    QString keyword_;
    QString sorttype_;
    QString currentPage_ = QStringLiteral("1");
    // The page the request in flight asks for; it becomes the current page when it arrives.
    QString requestedPage_ = QStringLiteral("1");
    QString pagesize_ = QStringLiteral("12");
    QString pagecount_;
    QString categoryID_;
    PXPagedListRequests<ShownQuery> requests_;
    bool isYes_ = false;
    // The shop's own answer failed: an empty grid stays covered until it loads or products come.
    bool shopFailed_ = false;
    // A product page is asked and not answered; the last page failed over an empty grid.
    bool pageInFlight_ = false;
    bool pageFailed_ = false;
    QList<std::shared_ptr<Storeproduct>> arraylistproduct_;
    QList<PXJson> arrayscroll_;
    std::shared_ptr<PXShopstore> shopstore_;
    std::shared_ptr<PXSearchstore> searchstore_;
    std::shared_ptr<PXShopService> shopservice_;
    std::shared_ptr<PXShopService> shopSearchservice_;
    std::shared_ptr<PXShopService> shopScrollservice_;
    QPointer<StoreNameView> storenameview_;
    QPointer<PXTilesView> tableviewlist_;
    QPointer<StoreFiterView> storefilterview_;
};
