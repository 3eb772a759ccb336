#pragma once

#include "Classes/MyPelora/MyWishlist/PXWishlistService.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UIViewController.h"

#include <QList>
#include <QPointer>

#include <memory>

class MyWishProductCell;

// Row 1 of the personal centre ("我的收藏"): the shopper's wish list as a grid of product tiles,
// three to a 300-point row, at (182, 0, 768, 748) in the container. Pages of 12 arrive through
// listService as the grid decelerates near its end; a tile opens its product (usage page 1037);
// the red badge on a tile's corner removes that product after the confirmation "删除商品"
// (each removal on a request of its own that keeps the product's id, so an answer removes the
// product it was asked for, wherever the grid has moved it meanwhile). An empty list shows the empty view with "去逛逛" (home); a first
// page that failed shows the no-network or server-busy face with a tap that asks again.
//
// Paging: one list request at a time; `page` moves only with a good answer (a failed further
// page is asked for again at the next qualifying deceleration); each appearance restarts at
// page 1 and cancels a request still out, so an answer of a replaced request never arrives. A
// restart that fails leaves the products shown and the page they end with, so the next page
// follows them.
// Row cells are reused: each keeps its three tiles and delete badges and refills them.
//
// Main thread only.
class MyWishViewController : public UIViewController, public UITableViewDataSource, public UITableViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kColumns = 3;
    static constexpr double kRowHeight = 300;
    static constexpr int kFirstPageSize = 12;
    static constexpr double kTileX = 30;
    static constexpr double kColumnStep = 250;
    static inline const QRectF kTileFrame{30, 20, 220, 300};
    static inline const QRectF kDeleteFrame{217, 20, 33, 33};
    static constexpr double kPagingSlack = 20;
    static constexpr qint64 kProductLogPage = 1037;
    static constexpr double kFailToastSeconds = 2.5;
    static inline const QString kRowIdentifier = QStringLiteral("cellid");
    static constexpr int kTileTagBase = 700;
    static constexpr int kDeleteTagBase = 800;

    explicit MyWishViewController(QObject *parent = nullptr);
    ~MyWishViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void getWishlist();
    void dataDidLoad(const PXModelPtr &model);
    void nextbtnPress(int index);
    void deleteOrder();
    // The answer to the removal of `productId`: that product leaves the grid, if it is still there.
    void deleteWishlist(const QString &productId, const PXModelPtr &model);
    void showProductInfo(const std::shared_ptr<CommonProduct> &product);
    void gotofirstPage();
    void editPress();

    int tableViewNumberOfRowsInSection(UITableView *tableView, int section) override;
    UITableViewCell *tableViewCellForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;
    void scrollViewWillBeginDecelerating(UIScrollView *scrollView) override;

    int page() const { return page_; }
    int pageSize() const { return pageSize_; }
    int page_count() const { return page_count_; }
    int count() const { return count_; }
    int deIndex() const { return deIndex_; }
    bool isLoading() const { return loadingPage_ > 0; }
    const QList<std::shared_ptr<CommonProduct>> &arrayprdlist() const { return arrayprdlist_; }
    const std::shared_ptr<PXWishlist> &mywishlist() const { return mywishlist_; }
    UITableView *tilesView() const { return tilesView_; }
    // The number of grid rows for `products` products.
    static int rowsForCount(int products);

private:
    void requestPage(int page);
    void refillRow(UITableViewCell *cell, int row);
    void showEmptyView();

    int page_ = 1;
    int pageSize_ = kFirstPageSize;
    int page_count_ = 0;
    int count_ = 0;
    int loadingPage_ = 0;   // the page of the list request out, 0 when none
    PXWishlistServicePtr listService_;
    PXWishlistServicePtr moreListService_;
    // One per removal still out (or answered), released with the screen.
    QList<PXWishlistServicePtr> deleteServices_;
    std::shared_ptr<PXWishlist> mywishlist_;
    QPointer<UITableView> tilesView_;
    QList<std::shared_ptr<CommonProduct>> arrayprdlist_;
    bool isEqit_ = false;
    int deIndex_ = 0;
};
