#pragma once

#include "Classes/Category/Model/PXCategory.h"
#include "Classes/Filter/FilterListCategoryView.h"
#include "Classes/Filter/PXListQuery.h"
#include "Classes/Search/SortCategoryView.h"
#include "PXDevLib/PXFuncLib/PXPagedList/PXPagedListRequests.h"
#include "PXDevLib/PXUILib/PXTilesView/PXTilesView.h"
#include "platform/uikit/UIViewController.h"

#include <QList>
#include <QPointer>

#include <memory>

class CommonProduct;
class PXCategoryService;

// The product list of one category, pushed on the category tab's stack by the router for
// "local_productlist://cate_id=" and "cate_products://" (entry value "str_cid"). It asks
// "list_category" for 40 products a page and shows them four to a row under its sort bar, which
// shows the category's path, restarts the list on a sort and opens the filter panel.
//
// Only the newest request counts: each request cancels the one in flight, so a late answer for
// an older sort, filter or page never reaches the grid. A page counts only when its answer
// arrives; while any request is out (a load-more, or a first page, sort or filter that will
// replace the grid) no load-more is sent, and a failed page is asked again at the next trigger.
// A first page of a sort or filter that fails leaves the grid on the query its products answer:
// its parameters, its page, its sort and the sort bar's look come back, so the next page
// continues those products. A filter applied brings its own sort (the panel asks "sales_1"
// after a move to another category): the bar lights that sort's button and the next pages ask
// it, so the lit tab is the order the rows come in. Until the first answer comes the grid shows
// the loading state, and a failed or unreadable first answer the no-network or server-busy
// face, whose tap asks again. Owns its category service; main thread only.
class CategoryFilterViewController : public UIViewController,
                                     public PXTilesViewDataSource,
                                     public PXTilesViewDelegate,
                                     public PXSortCategoryViewDelegate,
                                     public FilterListCategoryViewDelegate
{
    Q_OBJECT
    Q_PROPERTY(QString str_cid READ str_cid WRITE setStr_cid)
public:
    static constexpr int kPageSize = 40;
    static constexpr double kBarHeight = 50;
    static constexpr qint64 kProductLogPage = 1083;
    static const QString &firstSortType();

    CategoryFilterViewController();
    ~CategoryFilterViewController() override;

    const QString &str_cid() const { return str_cid_; }
    void setStr_cid(const QString &cid) { str_cid_ = cid; }

    // The path label's text: each parent's name and "  >  ", then the category's own name.
    static QString pathText(const QStringList &parentNames, const QString &name);
    // Whether another page follows page `currentPage` of `pageCount`.
    static bool hasMorePages(const QString &currentPage, const QString &pageCount);

    void showCategoryProducts(const QString &cid, const QString &type);
    void getloadCategory(const PXListQuery &parameters);
    void overListCategory(const PXModelPtr &model);
    void gotofirstPage();

    // PXTilesViewDataSource / PXTilesViewDelegate
    qint64 numberOfTilesInTilesView(PXTilesView *tilesView) override;
    UIView *tilesViewViewForIndex(PXTilesView *tilesView, qint64 index) override;
    QSizeF tilesViewSizeForIndex(PXTilesView *tilesView, qint64 index) override;
    void tilesViewDidSelect(UIView *tile, qint64 index) override;
    void tilesViewDidTrigger(PXListTriggerKind kind) override;
    // PXSortCategoryViewDelegate
    void updataCategorySortFuntion(const QString &sortKey) override;
    void getSortFilterViewList(const QRectF &barFrame) override;
    void shouldPopBack() override;
    // FilterListCategoryViewDelegate
    void filterSearchWithDic(const QVariantMap &parameters) override;
    void filterviewisHide() override;

    // State, for the screen's own tests.
    SortCategoryView *sortCatregoryview() const { return sortCatregoryview_; }
    PXTilesView *tableviewlist() const { return tableviewlist_; }
    FilterListCategoryView *filterlistView() const { return filterlistView_; }
    const std::shared_ptr<PXCategory> &pxCategory() const { return pxCategory_; }
    const QList<std::shared_ptr<CommonProduct>> &arrayProductList() const { return arrayProductList_; }
    const PXListQuery &dictionaryParameter() const { return dictionaryParameter_; }
    const QString &currentPage() const { return currentPage_; }
    const QString &sort_type() const { return sort_type_; }
    bool isYes() const { return isYes_; }
    bool loadMoreInFlight() const { return requests_.nextPageOut(); }
    const std::shared_ptr<PXCategoryService> &categoryService() const { return categoryService_; }

protected:
    void viewDidLoad() override;

private:
    // The query the grid's products answer.
    struct ShownQuery {
        PXListQuery parameters;
        QString sortType;
        QString currentPage;
        PXSortBarRules::Look sortLook;
    };
    ShownQuery shownQuery() const;
    void showQueryAgain(const ShownQuery &query);
    void showEmptyView();
    void toggleFilterButton();
    void forgetFilterPanel();

    std::shared_ptr<PXCategoryService> categoryService_;
    QPointer<PXTilesView> tableviewlist_;
    QPointer<SortCategoryView> sortCatregoryview_;
    QPointer<FilterListCategoryView> filterlistView_;
    bool isYes_ = false;
    std::shared_ptr<PXCategory> pxCategory_;
    QList<std::shared_ptr<CommonProduct>> arrayProductList_;
    PXListQuery dictionaryParameter_;
    QString currentPage_ = QStringLiteral("1");
    // The page the request in flight asks for; it becomes the current page when it arrives.
    QString requestedPage_ = QStringLiteral("1");
    PXPagedListRequests<ShownQuery> requests_;
    QString str_cid_;
    QString sort_type_;
};
