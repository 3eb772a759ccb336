#pragma once

#include "Classes/Ruzuzurroveriv/Rewards/RuzuzurGiftDelegates.h"
#include "PXEngine/Model/PXModel.h"
#include "platform/uikit/UITableView.h"

#include <QList>

#include "Classes/Ruzuzurroveriv/Rewards/ListGiftView.h"
#include "Classes/Ruzuzurroveriv/Rewards/RuzuzurPromtionView.h"

class PXRuzuzurService;

// The owner of a reward-coupon pop-up: told which coupon the shopper chose.
class WGiftListOwner
{
public:
    virtual ~WGiftListOwner() = default;
    virtual void refreshlistViewController(const std::shared_ptr<LQProductInfo2> &coupon) = 0;
};

// The reward-coupon pop-up over the rewards home: a dimming layer, the picture strip, the
// category strip and a grid of reward coupons ("list_yb_coupon", ten a page, four tiles a row)
// that loads its next page when dragged to the end. A tapped coupon goes to the owner
// (superviewcontroller). showGiftview / closeView fade it in and out; once closed it removes
// and deletes itself, so every opening makes a new pop-up. The page counter moves only with a
// good answer (a failed page is asked again), at most one page past the page count, and no page
// request starts while one is in flight. Main thread.
class WGiftListView : public UIView, public UITableViewDataSource, public UITableViewDelegate, public PXGiftlistdelegate
{
    Q_OBJECT
public:
    static constexpr int kTag = 1024230;
    static constexpr double kRowHeight = 187;
    static constexpr int kTilesPerRow = 4;
    static constexpr double kAnimationSeconds = 0.3;
    static inline const QString kPushAnimation = QStringLiteral("push_list");
    static inline const QString kCloseAnimation = QStringLiteral("close_list");

    WGiftListView(const QRectF &frame, const QString &categoryId);
    ~WGiftListView() override;

    void showGiftview();
    void closeView();
    void getList();
    void categoryDidLoad(const PXModelPtr &model);
    bool nextPageHave() const;
    void loadMore();
    void setGiftProductInfo(const std::shared_ptr<LQProductInfo2> &coupon) override;

    void setSuperviewcontroller(QObject *owner) { superviewcontroller_ = owner; }
    RuzuzurPromtionView *proView() const { return proView_; }
    ListGiftView *listgiftview() const { return listgiftview_; }
    UITableView *tableview() const { return tableview_; }
    UIView *backView() const { return backView_; }
    const QList<std::shared_ptr<LQProductInfo2>> &arraylistproduct() const { return arraylistproduct_; }
    const QString &currentPage() const { return currentPage_; }
    const QString &pagecount() const { return pagecount_; }
    bool loadingNextPage() const { return loadingNextPage_; }

    int tableViewNumberOfRowsInSection(UITableView *tableView, int section) override;
    double tableViewHeightForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;
    UITableViewCell *tableViewCellForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;
    void scrollViewDidEndDragging(UIScrollView *scrollView, bool willDecelerate) override;

private:
    void requestPage(const QString &page);

    bool loadingNextPage_ = false;
    QList<std::shared_ptr<LQProductInfo2>> arraylistproduct_;
    QPointer<UIView> backView_;
    QPointer<UITableView> tableview_;
    QPointer<QObject> superviewcontroller_;
    QString currentPage_ = QStringLiteral("1");
    // The page asked for and not answered yet.
    QString requestedPage_;
    QString pagecount_;
    std::shared_ptr<PXRuzuzurLQProductList> productData_;
    std::shared_ptr<PXRuzuzurService> categoryService_;
    QString prdid_;
    QPointer<RuzuzurPromtionView> proView_;
    QPointer<ListGiftView> listgiftview_;
};
