#pragma once

#include "PXEngine/Common/CommonProduct.h"
#include "platform/uikit/UIAlertView.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UIViewController.h"

#include <QList>
#include <QPointer>
#include <QVariantList>

#include <memory>
#include <optional>

#include "PXDevLib/PXUILib/PXSegmentedControl/PXSegmentedControl.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIScrollView.h"

// The browsing-history panel (tool-bar action 6, a 512 x 748 slide-in panel): the tabs "商品历史"
// and "店铺历史" over two 512-point pages of a horizontal scroll view, the product list and the
// shop list read from the history store when the panel loads. A row opens its product or shop
// (usage page 1606); "清空" empties the shown tab's list after a confirmation; the empty views'
// "去逛逛" closes the panel and goes home. A clear that fails on disk keeps the list and says so.
// Usage events: code 1606; 6000 on each appearance, 6406 on a tab change, 6313 on "清空".
//
// Main thread only.
class MyHistoryViewController : public UIViewController,
                                public UITableViewDataSource,
                                public UITableViewDelegate,
                                public UIAlertViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kLogCode = 1606;
    static constexpr int kShowEvent = 6000;
    static constexpr int kTabEvent = 6406;
    static constexpr int kClearEvent = 6313;
    static inline const QRectF kPanelFrame{0, 0, 512, 748};
    static inline const QRectF kTopViewFrame{0, 0, 512, 44};
    static inline const QRectF kSegmentFrame{60, 0, 392, 44};
    static inline const QRectF kScrollFrame{0, 44, 512, 704};
    static inline const QSizeF kScrollContent{1024, 704};
    static constexpr double kPageWidth = 512;

    explicit MyHistoryViewController(QObject *parent = nullptr);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void clickClose();
    void clickEmpty();
    void clickGoToHome();
    void selectedSegmentDidChange();
    void addproductEmptyView();
    void addShopEmptyView();

    void clickedButtonAtIndex(UIAlertView *alertView, int buttonIndex) override;
    int tableViewNumberOfRowsInSection(UITableView *tableView, int section) override;
    UITableViewCell *tableViewCellForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;
    void scrollViewDidScroll(UIScrollView *scrollView) override;
    void scrollViewDidEndDecelerating(UIScrollView *scrollView) override;

    PXSegmentedControl *historyKindSegmentedControl() const { return historyKindSegmentedControl_; }
    UIScrollView *scrollView() const { return scrollView_; }
    UITableView *productTableView() const { return productTableView_; }
    UITableView *shopTableView() const { return shopTableView_; }
    UIView *emptyProductView() const { return emptyProductView_; }
    UIView *emptyShopView() const { return emptyShopView_; }
    UIButton *emptyButton() const { return emptyButton_; }
    const std::optional<QList<std::shared_ptr<CommonProduct>>> &productArray() const { return productArray_; }
    const std::optional<QVariantList> &shopArray() const { return shopArray_; }

private:
    void buildTopView();
    void buildPages();
    UIView *makeEmptyView(const QString &message);
    void showEmptyOn(UIView *emptyView, double x);

    QPointer<UIView> topView_;
    QPointer<PXSegmentedControl> historyKindSegmentedControl_;
    QPointer<UIButton> emptyButton_;
    QPointer<UIScrollView> scrollView_;
    QPointer<UITableView> productTableView_;
    QPointer<UITableView> shopTableView_;
    std::optional<QList<std::shared_ptr<CommonProduct>>> productArray_;
    std::optional<QVariantList> shopArray_;
    QPointer<UIView> emptyProductView_;
    QPointer<UIView> emptyShopView_;
    QList<QPointer<UIButton>> goToHomeButtons_;
};
