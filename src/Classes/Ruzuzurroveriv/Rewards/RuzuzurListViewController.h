#pragma once

#include "PXDevLib/PXFuncLib/PXPagedList/PXPagedListRequests.h"
#include "PXEngine/Model/PXModel.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UIView.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class PXCmsInfo;
class PXCmsService;
class PXRuzuzurService;

// The rewards home's product grid (a view, 950 x 698, four tiles a row of 340 points): either
// the points-product and product-list components of a CMS page (setPageID + getSuperItems,
// further pages by dragging to the end, each page replacing the grid) or the products a reward
// coupon applies to (getProducts). Whatever was asked last wins: a new request cancels the
// one in flight on either service. A new page id or a coupon starts at page 1; the page
// counter moves only with a good answer, and no further page is asked while any request is out.
// A page id or coupon that fails leaves the grid on what it shows: the page id, the page and
// whether a coupon's products are shown come back, so the next page continues those items.
// A tile opens its product (usage-log page 0). While the empty grid waits for an answer it
// shows the loading state; an answer that fails or is not of the expected shape leaves the
// empty grid under the failure face that asks again; its error text shows in a spinner toast,
// over tiles too. Made by the rewards home; main thread.
class RuzuzurListViewController : public UIView, public UITableViewDataSource, public UITableViewDelegate
{
    Q_OBJECT
public:
    static constexpr double kRowHeight = 340;
    static constexpr int kTilesPerRow = 4;
    static constexpr double kTileStep = 238;
    static constexpr double kTileY = 20;
    static inline const QString kCellIdentifier = QStringLiteral("cellid");

    RuzuzurListViewController();
    ~RuzuzurListViewController() override;

    // A different page id starts again at page 1.
    void setPageID(const QString &pageID);
    const QString &pageID() const { return pageID_; }
    // Loads pageID at the current page.
    void getSuperItems();
    // Loads the first page of the coupon's products.
    void getProducts(const QString &applyId);
    void cmsContentDidLoad(const PXModelPtr &model);
    void listDataDidLoad(const PXModelPtr &model);

    // A further CMS page exists (the page shown is below the page count).
    bool nextPageHave() const;
    void loadMore();
    void scrollViewDidEndDragging(UIScrollView *scrollView, bool willDecelerate) override;
    void shouldShowproductInfo(const QString &productId);

    int tableViewNumberOfRowsInSection(UITableView *tableView, int section) override;
    double tableViewHeightForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;
    UITableViewCell *tableViewCellForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;

    const QList<PXModelPtr> &arraylistproduct() const { return arraylistproduct_; }
    const QString &currentPage() const { return currentPage_; }
    const QString &pagecount() const { return pagecount_; }
    bool loadingNextPage() const { return requests_.nextPageOut(); }
    UITableView *tablelistView() const { return tablelistView_; }

private:
    // What the grid's items answer.
    struct ShownQuery {
        QString pageID;
        QString currentPage;
        bool showingCoupon = false;
        QString applyId;
    };
    ShownQuery shownQuery() const { return {pageID_, currentPage_, showingCoupon_, applyId_}; }
    void showQueryAgain(const ShownQuery &query);
    void showLoadFailure(const PXModelPtr &model, const std::function<void()> &retry);

    void requestCmsPage(const QString &page);
    void cancelRequests();

    QString pagecount_;
    QString currentPage_ = QStringLiteral("1");
    // The CMS page asked for and not answered yet (the counter moves to it with a good answer).
    QString requestedPage_;
    // The coupon whose products were asked for last.
    QString applyId_;
    QString pageID_;
    QPointer<UITableView> tablelistView_;
    QList<PXModelPtr> arraylistproduct_;
    std::shared_ptr<PXCmsService> cmsService_;
    std::shared_ptr<PXCmsInfo> cmsInfo_;
    std::shared_ptr<PXRuzuzurService> listService_;
    // What the grid shows: paging applies to CMS lists only.
    bool showingCoupon_ = false;
    PXPagedListRequests<ShownQuery> requests_;
};
