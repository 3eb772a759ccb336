#pragma once

#include "PXEngine/Model/PXModel.h"
#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UIViewController.h"

#include <QList>
#include <QPointer>

#include <memory>

class PXRuzuzurProductList;
class PXRuzuzurService;
class PXYBSignonStatus;

// The page of one reward coupon, bought with Ruzuzur: under the title bar "礼券商品" a strip
// with the coupon's face value, expiry, shop and kind and the exchange button ("%@元宝\n立即兑换"),
// and the products the coupon applies to, page by page ("get_coupon_products"). The balance
// comes with the sign-on state ("get_signon_status"; signed out, the sign-in card comes first);
// the exchange ("yb_exchange") is sent only when the price is within the balance, one at a
// time, and the balance is asked again after it.
//
// A page request runs alone; the page counter moves only with a page that brought products; a
// failed page lets the page ask again (a first page that failed, or whose product list is of
// another shape, leaves the list under the failure face that asks again); a page without products
// ends the list: nothing more is asked.
// Nothing in the app opens it: an opener sets prdlistId before the view loads and pushes it.
// Its requests are cancelled when it goes. Main thread.
class CardListViewController : public UIViewController, public UITableViewDataSource, public UITableViewDelegate
{
    Q_OBJECT
    // The opener's entry value (through the screen factory).
    Q_PROPERTY(QString prdlistId READ prdlistId WRITE setPrdlistId)
public:
    static constexpr double kTitleBarHeight = 49;
    static constexpr double kStripY = 50;
    static constexpr double kStripHeight = 59;
    static constexpr double kListY = 110;
    static constexpr double kToastSeconds = 2;
    static inline const QString kEmptyText = QStringLiteral("暂无礼券商品");
    static inline const QString kExchangedText = QStringLiteral("兑换成功，请在结算中使用");

    // The strip's expiry line of an end date: "2015-06-30 23:59:59" reads "2015.06.30到期"; empty
    // for an empty or absent date.
    static QString expiryText(const QString &endDate);

    CardListViewController();
    ~CardListViewController() override;

    void setPrdlistId(const QString &applyId) { prdlistId_ = applyId; }
    const QString &prdlistId() const { return prdlistId_; }

    void viewDidLoad() override;

    void getProducts();
    void listDataDidLoad(const PXModelPtr &model);
    void updateTalbleViewHeaderView();
    void getMySignonStatus();
    void mySignonStatusDidLoad(const PXModelPtr &model);
    void btnwithPress();
    void confirmYbBuy();
    void exchangeDidLoad(const PXModelPtr &model);
    void closePress();
    void loadMardView();

    int tableViewNumberOfRowsInSection(UITableView *tableView, int section) override;
    UITableViewCell *tableViewCellForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;
    void scrollViewWillBeginDecelerating(UIScrollView *scrollView) override;

    bool requesting() const { return requesting_; }
    bool exchanging() const { return exchanging_; }
    qint64 currentPage() const { return currentPage_; }
    const QList<PXModelPtr> &arrayProductList() const { return arrayProductList_; }
    const std::shared_ptr<PXYBSignonStatus> &latestState() const { return latestState_; }
    const std::shared_ptr<PXRuzuzurProductList> &listData() const { return listData_; }
    UIView *titileView() const { return titileView_; }
    UITableView *tableViewProductList() const { return tableViewProductList_; }
    UILabel *attributedLabel1() const { return attributedLabel1_; }
    // The strip's exchange button (null before the first good page).
    UIButton *exchangeButton() const { return exchangeButton_; }

private:
    void buildTitleBar(UIView *root);
    void showStrip(bool shown);
    void showRetry();

    bool requesting_ = false;
    QString prdlistId_;
    std::shared_ptr<PXRuzuzurService> listService_;
    std::shared_ptr<PXRuzuzurService> getMyStatusService_;
    qint64 currentPage_ = 0;
    QList<PXModelPtr> arrayProductList_;
    std::shared_ptr<PXYBSignonStatus> latestState_;
    std::shared_ptr<PXRuzuzurProductList> listData_;
    QPointer<UIView> titileView_;
    QPointer<UITableView> tableViewProductList_;
    QPointer<UILabel> attributedLabel1_;
    std::shared_ptr<PXRuzuzurService> exchangeServce_;
    QPointer<UIActivityIndicatorView> tmpacti_;
    QPointer<UILabel> tmpla_;
    QPointer<UIButton> exchangeButton_;
    // An exchange is on its way.
    bool exchanging_ = false;
};
