#pragma once

#include "Classes/Filter/FilterListCategoryView.h"
#include "Classes/Search/Model/PXSearch.h"
#include "Classes/Search/SearchResultSearchView.h"
#include "Classes/Search/SortsearchView.h"
#include "PXDevLib/PXFuncLib/PXPagedList/PXPagedListRequests.h"
#include "PXDevLib/PXUILib/PXTilesView/PXTilesView.h"
#include "platform/uikit/UIViewController.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>

#include <memory>

class CommonProduct;
class PXSearchService;

// The product list of a keyword search, pushed by the router on the search-results stack for
// "local_productlist://keywords=..." (entry values "strkey_word", "str_cid"). It asks
// "all_search" for 40 products a page and shows them as tiles under its sort bar, with a row of
// did-you-mean words and a shop header above them when the answer has them. The bar's box
// starts new searches (with a suggestion and history drop-down), its sort buttons restart the
// list unfiltered, "筛选" opens the filter panel. Every good answer records the keyword in the
// search history with the answer's total.
//
// Only the answer to the newest request counts: each request cancels the one before it, so a
// late answer for an older sort, keyword, filter or page never reaches the list. A load-more
// page counts only when it arrives; a failed page is asked again at the next trigger. No
// load-more is sent while any request is out (a page, or a first page of a sort, keyword or
// filter that will replace the list), and such a first page that fails leaves the list on the
// query its products answer: its parameters, keyword, page, sort and the sort bar's look come
// back, so the next page continues those products. A filter applied brings its own sort (the
// panel asks "sales_1" after a move up its path): the bar lights that sort's button and the
// next searches ask it. Until the first answer comes the grid shows the loading state, and a
// failed or unreadable first answer the no-network or server-busy face, whose tap asks again.
// Owns its search service; main thread only.
class SearchFilterViewController : public UIViewController,
                                   public PXTilesViewDataSource,
                                   public PXTilesViewDelegate,
                                   public PXSortsearchViewDelegate,
                                   public SearchResultSearchViewDelegate,
                                   public FilterListCategoryViewDelegate
{
    Q_OBJECT
    Q_PROPERTY(QString strkey_word READ strkey_word WRITE setStrkey_word)
    Q_PROPERTY(QString str_cid READ str_cid WRITE setStr_cid)
public:
    static constexpr int kPageSize = 40;
    static constexpr int kMaxWords = 6;
    static constexpr double kBarHeight = 50;
    static constexpr qint64 kShopLogPage = 1038;
    static constexpr qint64 kProductLogPage = 1010;
    static const QString &firstSortType();

    SearchFilterViewController();
    ~SearchFilterViewController() override;

    const QString &strkey_word() const { return strkey_word_; }
    void setStrkey_word(const QString &keyword) { strkey_word_ = keyword; }
    const QString &str_cid() const { return str_cid_; }
    void setStr_cid(const QString &cid) { str_cid_ = cid; }

    // What a tile shows, from the product count n, the word count w and whether a shop is
    // shown: the words row first (needs products and words), then the shop header, then the
    // products. `product` is the product's index for product tiles.
    enum class TileKind { Words, Shop, Product, None };
    struct TileSlot {
        TileKind kind = TileKind::None;
        qsizetype product = -1;
    };
    static qsizetype tileCount(qsizetype n, qsizetype w, bool shop);
    static TileSlot tileAt(qsizetype index, qsizetype n, qsizetype w, bool shop);

    // The search-history operations (one store shared with the panel).
    static void writesearchhistory(const QString &keyword, const QString &strcount);
    static QStringList getAllSearchHistoryKeywords();

    // Service callback.
    void overAllSearch(const PXModelPtr &model);
    // A good answer into the bar, the lists and the grid (everything but the history record).
    void showAnswer(const std::shared_ptr<PXSearch> &search);

    // PXTilesViewDataSource / PXTilesViewDelegate
    qint64 numberOfTilesInTilesView(PXTilesView *tilesView) override;
    UIView *tilesViewViewForIndex(PXTilesView *tilesView, qint64 index) override;
    QSizeF tilesViewSizeForIndex(PXTilesView *tilesView, qint64 index) override;
    void tilesViewDidSelect(UIView *tile, qint64 index) override;
    void tilesViewDidTrigger(PXListTriggerKind kind) override;
    void tilesViewDidScroll(PXTilesView *tilesView) override;
    // PXSortsearchViewDelegate
    void getSortFilterViewList(const QRectF &barFrame) override;
    void updataSearchSortFuntion(const QString &sortKey) override;
    void updataSearchKey(const QString &keyword) override;
    void updataSearchKey(const QString &keyword, const QString &categoryId) override;
    void searchTextFieldDidChange(const QString &text) override;
    // SearchResultSearchViewDelegate
    void removeSearchView() override;
    // FilterListCategoryViewDelegate
    void filterSearchWithDic(const QVariantMap &parameters) override;
    void filterviewisHide() override;

    void gotoShopView();
    void gotofirstPage();
    void keyboardDidDismissed();
    // A tap on a did-you-mean word.
    void contactButtonPressed(UIButton *button);

    // State, for the screen's own tests.
    SortsearchView *sortsearchview() const { return sortsearchview_; }
    PXTilesView *tableviewlist() const { return tableviewlist_; }
    SearchResultSearchView *searchView() const { return searchView_; }
    FilterListCategoryView *filterlistView() const { return filterlistView_; }
    const std::shared_ptr<PXSearch> &pxSearch() const { return pxSearch_; }
    const QList<std::shared_ptr<CommonProduct>> &arrayProductList() const { return arrayProductList_; }
    const QStringList &searchArray() const { return searchArray_; }
    const QVariantMap &dictionaryParameter() const { return dictionaryParameter_; }
    const QString &currentPage() const { return currentPage_; }
    const QString &sort_type() const { return sort_type_; }
    const QVariantMap &shopDictionary() const { return shopDictionary_; }
    bool isYes() const { return isYes_; }
    const std::shared_ptr<PXSearchService> &searchService() const { return searchService_; }

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    // The query the list's products answer.
    struct ShownQuery {
        QVariantMap parameters;
        QString keyword;
        QString cid;
        QString sortType;
        QString currentPage;
        PXSortBarRules::Look sortLook;
    };
    ShownQuery shownQuery() const;
    void showQueryAgain(const ShownQuery &query);
    void showSearchGoryProducts(const QString &cid, const QString &keyword, const QString &type);
    void getloadSearch(const QVariantMap &parameters);
    void showEmptyView();
    void toggleFilterButton();
    void forgetFilterPanel();
    void resignSearchBox();
    UIView *wordsTile();
    UIView *shopTile();

    QPointer<SortsearchView> sortsearchview_;
    bool isYes_ = false;
    QPointer<PXTilesView> tableviewlist_;
    std::shared_ptr<PXSearchService> searchService_;
    std::shared_ptr<PXSearch> pxSearch_;
    QList<std::shared_ptr<CommonProduct>> arrayProductList_;
    QStringList searchArray_;
    QVariantMap dictionaryParameter_;
    QString currentPage_ = QStringLiteral("1");
    // The page the request in flight asks for; it becomes the current page when it arrives.
    QString requestedPage_ = QStringLiteral("1");
    QString strkey_word_;
    QString str_cid_;
    QString sort_type_;
    QPointer<FilterListCategoryView> filterlistView_;
    QVariantMap shopDictionary_;
    QPointer<SearchResultSearchView> searchView_;
    // Whether the next answer is the first for a keyword typed or picked in the box: the
    // did-you-mean words then come from it alone (a tapped word keeps the row it came from).
    bool wordsForNewKeyword_ = false;
    // Whether the grid's words row and shop header were shown at the last layout.
    QPair<bool, bool> shownPrefix_{false, false};
    PXPagedListRequests<ShownQuery> requests_;
};
