#pragma once

#include "Classes/MyPelora/GiftCard/PXGiftCardDelegate.h"
#include "PXEngine/OldService/PXRuzuzurService/PXRuzuzurService.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UIViewController.h"

#include <QList>
#include <QPointer>

#include <memory>

// Row 2 of the personal centre ("我的礼券"): the shopper's coupons in two tabs, "朗阅礼券" (the
// mall's) and "商家礼券" (shops'), each listing the usable coupons ("可用", "即将到期") first,
// the soonest-ending on top, then the others in answer order. The header counts the usable
// coupons of both tabs, each tab its rows. A row opens the coupon's detail panel; "激活礼券"
// opens the activation panel, after whose success the list loads again (PXGiftCardDelegate).
// A load that fails with no mall coupons shown puts the no-network or server-busy face over the
// list area, with a tap that asks again (it is not an empty list); otherwise a toast says why.
//
// Loads on every appearance through one rewards service (created at the first load); the
// selected tab stays across loads. Main thread only.
class GiftCardViewController : public UIViewController,
                               public UITableViewDataSource,
                               public UITableViewDelegate,
                               public PXGiftCardDelegate
{
    Q_OBJECT
public:
    using CouponRows = QList<std::shared_ptr<PXYBCouponItem>>;

    static constexpr double kScreenWidth = 768;
    static constexpr double kTabsY = 50;
    static constexpr double kTabsHeight = 45;
    static constexpr double kTabsX = 30;
    static constexpr double kUnderlineY = 95;
    static constexpr double kUnderlineHeight = 4;
    static constexpr double kFirstUnderlineWidth = 353;
    static constexpr double kNextViewY = 99;
    static constexpr double kTabMoveSeconds = 0.3;
    static constexpr double kFailToastSeconds = 2.5;
    static constexpr int kActivateLogCode = 1703;
    static constexpr int kActivateLogEvent = 9063;
    static inline const QString kRowIdentifier = QStringLiteral("cellid");

    explicit GiftCardViewController(QObject *parent = nullptr);
    ~GiftCardViewController() override;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void getGiftCertificateInfo();
    void loadGiftcateInfo() override;
    void getGiftCertificateInfoReturn(const PXModelPtr &model);
    void leftPress();
    void rightPress();
    void ActionPress();

    int tableViewNumberOfRowsInSection(UITableView *tableView, int section) override;
    UITableViewCell *tableViewCellForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;
    double tableViewHeightForHeaderInSection(UITableView *tableView, int section) override;
    UIView *tableViewViewForHeaderInSection(UITableView *tableView, int section) override;
    void tableViewDidSelectRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;

    // A coupon that can still be used: flag "可用" or "即将到期", with amounts that read as
    // money (CouponListCell::amountsRead).
    static bool isUsable(const PXYBCouponItem &coupon);
    // The end date of a "yyyy-MM-dd?yyyy-MM-dd" validity as yyyyMMdd (a lone date counts as
    // the end date); 0 without one.
    static qint64 endDateKey(const QString &validDate);

    // Usable coupons of `rows` (in answer order) go to `usable`, the others to `others`.
    static void splitRows(const CouponRows &rows, CouponRows &usable, CouponRows &others);
    // A tab's rows: `usable` by end date, soonest first (equal dates keep their order), then
    // `others` as they came.
    static CouponRows arrangedRows(const CouponRows &usable, const CouponRows &others);

    qint64 itemStyle() const { return itemStyle_; }
    bool isLoading() const { return loading_; }
    const CouponRows &pxProductListArray() const { return pxProductListArray_; }
    const CouponRows &stroeProductListArray() const { return stroeProductListArray_; }
    UITableView *tableViewList() const { return tableViewList_; }
    UIView *nextView() const { return nextView_; }
    UIView *lineview() const { return lineview_; }
    UILabel *labelnumber() const { return labelnumber_; }
    UILabel *leftcountLabel() const { return leftcountLabel_; }
    UILabel *rightcountLabel() const { return rightcountLabel_; }
    UIButton *leftButton() const { return leftButton_; }
    UIButton *rightButton() const { return rightButton_; }
    UIButton *activateButton() const { return activateButton_; }

private:
    const CouponRows &selectedRows() const;
    void selectTab(qint64 tab);
    // A tab button with its count label (returned through `countLabel`).
    UIButton *makeTab(const QRectF &frame, const QString &title, QPointer<UILabel> &countLabel);

    std::shared_ptr<PXRuzuzurService> pxruzuzurService_;
    QPointer<UIView> nextView_;
    qint64 itemStyle_ = 0;
    QPointer<UILabel> labelnumber_;
    CouponRows pxProductListArray_;
    CouponRows stroeProductListArray_;
    QPointer<UITableView> tableViewList_;
    CouponRows proArray_;
    CouponRows stroeArray_;
    QPointer<UILabel> leftcountLabel_;
    QPointer<UILabel> rightcountLabel_;
    QPointer<UIView> lineview_;
    QPointer<UIButton> leftButton_;
    QPointer<UIButton> rightButton_;
    QPointer<UIButton> activateButton_;
    bool loading_ = false;
};
