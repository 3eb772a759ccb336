#pragma once

#include "Classes/MyPelora/MySelfPelo/PXMessageService.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UIViewController.h"

#include <QList>
#include <QPointer>

#include <memory>

// The price-drop and promotion notices about the shopper's wish-list products, ten a page,
// with a "加载更多" row at the end while more pages exist (the row and a deceleration past the
// end both ask for the next page, one request at a time); a tap on a notice opens its product.
// Every appearance reloads page 1. Nothing in the app opens it: an opener creates it and shows it.
// Until a good answer has come, a failed or broken one leaves the failure face over the screen
// (never the "暂无优惠信息" view), and its tap asks again.
// Main thread only.
class FavourableViewController : public UIViewController, public UITableViewDataSource, public UITableViewDelegate
{
    Q_OBJECT
public:
    static constexpr qint64 kPageSize = 10;
    static constexpr double kRowHeight = 96;
    static constexpr double kWarningSeconds = 2.0;
    static inline const QRectF kTableFrame{0, 0, 744, 696};
    static inline const QString kLoginNotification = QStringLiteral("login_observer_FavourableViewController");
    static inline const QString kCellIdentifier = QStringLiteral("favourableCell");

    explicit FavourableViewController(QObject *parent = nullptr);
    ~FavourableViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void requestData();
    void loadMoreBtnPress() { requestData(); }
    void loadMoreData();
    void dataDidLoad(const PXModelPtr &model);
    void moreDataDidLoad(const PXModelPtr &model);
    void receiveLoginState(const NSNotification &notification);

    // "yyyy-MM-dd HH:mm:ss" as "yyyy年MM月dd日   HH:mm"; an empty text for another form.
    static QString formatDateFromDateString(const QString &text);
    // What the notice says changed: 4 arrived, 5 the saving ("已优惠¥ %0.2f", counted in
    // cents; the unavailable wording when either price is no price), anything else a promotion.
    static QString favourableInfoText(const QString &msgTypeID, const QString &addedPrice, const QString &anewPrice);
    // "收藏时价格：¥ 99.00", or the unavailable wording after the caption when the price the
    // product had is no price.
    static QString favourablePriceText(const QString &addedPrice);

    // UITableViewDataSource / UITableViewDelegate
    int tableViewNumberOfRowsInSection(UITableView *tableView, int section) override;
    double tableViewHeightForRowAtIndexPath(UITableView *, const NSIndexPath &) override { return kRowHeight; }
    UITableViewCell *tableViewCellForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;
    void scrollViewWillBeginDecelerating(UIScrollView *scrollView) override;

    UITableView *tableView() const { return tableView_; }
    QList<PXDiscountPtr> favourablelist() const { return favourablelist_; }
    bool isLoading() const { return isLoading_; }
    qint64 page() const { return page_; }
    qint64 pageCount() const { return pageCount_; }
    qint64 total() const { return total_; }
    UILabel *loadmoreLbl() const { return loadmoreLbl_; }
    UIView *emptyDataView() const { return emptyDataView_; }

private:
    static QString favourableSavingText(const QString &addedPrice, const QString &anewPrice);
    void initEmptyDataView();
    bool hasMoreRow() const { return page_ < pageCount_; }

    QPointer<UITableView> tableView_;
    QList<PXDiscountPtr> favourablelist_;
    std::shared_ptr<PXMessageService> messageService_;
    std::shared_ptr<PXMessageService> loadMoreDataService_;
    bool isLoading_ = false;
    bool answered_ = false;   // a good first page has come
    qint64 page_ = 0;
    qint64 pageCount_ = 0;
    qint64 total_ = 0;
    QPointer<UILabel> loadmoreLbl_;
    QPointer<UIActivityIndicatorView> loadingIndicator_;
    QPointer<UIView> emptyDataView_;
};
