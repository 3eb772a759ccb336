#pragma once

#include "Classes/Ruzuzurroveriv/Rewards/RuzuzurGiftDelegates.h"
#include "Classes/Ruzuzurroveriv/Rewards/RuzuzurListViewController.h"
#include "Classes/Ruzuzurroveriv/Rewards/WGiftListView.h"
#include "platform/uikit/UIButton.h"
#include "PXEngine/Model/PXModel.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIViewController.h"

#include <QList>
#include <QPointer>

#include <memory>

class PXCmsInfo;
class PXCmsService;
class PXRuzuzurService;
class PXYBSignonStatus;

// The Ruzuzur rewards home "元宝福利社": the shopper's Ruzuzur total and what is not yet
// credited ("get_cust_yb"), a filter button that opens and closes the reward-coupon pop-up
// (WGiftListView, a new one each time), and below the header the points-product grid
// (RuzuzurListViewController). The CMS page "-1002" says what the area offers: its
// points-product components fill the grid (their first item's page), its banners, points
// products and reward entries become the pop-up's picture strip. A picture leads to a coupon's
// products or a banner's CMS page; a coupon tile to that coupon's products.
//
// The link router pushes it for "mybenefits://". The page and the totals are asked once, at
// creation; the sign-on state ("get_signon_status") at each appearance while signed in.
// Until the page comes the grid shows the loading state; a page that fails, or whose components
// are no list of components that name their id, leaves the grid under the failure face that
// asks again. A good page without points products leaves the grid empty until a picture or a
// reward coupon is chosen. Main thread.
class RuzuzurViewController : public UIViewController,
                              public PXRuzuzurPromtiondelegate,
                              public PXListgiftviewDelegete,
                              public WGiftListOwner
{
    Q_OBJECT
public:
    static inline const QString kPageID = QStringLiteral("-1002");
    static inline const QString kBannerLinkPrefix = QStringLiteral("cms://page_id=");
    static constexpr double kErrorToastSeconds = 2.5;
    static constexpr double kErrorHudSeconds = 2;
    static constexpr qint64 kNoNetworkCode = -2;

    RuzuzurViewController();
    ~RuzuzurViewController() override;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void getYBContent(const QString &pageId, const QString &number);
    void getMyNumberCCount();
    void getMySignonStatus();
    void cmsContentDidLoad(const PXModelPtr &model);
    void myDataDidLoad(const PXModelPtr &model);
    void mySignonStatusDidLoad(const PXModelPtr &model);
    // Opens the pop-up when none is open, else closes it.
    void getViewList();

    void single(UIGestureRecognizer *gesture, int curpage) override;
    void refreshlistViewController(const std::shared_ptr<LQProductInfo2> &coupon) override;
    void CouponProductInfo(const std::shared_ptr<PXRuzuzurLQProductList> &list) override;
    void clickFilterBtnFinish(QObject *sender, const QString &cid) override;
    void btnPressGiftview() {}

    bool isYes() const { return isYes_; }
    WGiftListView *wgiftlistview() const { return wgiftlistview_; }
    RuzuzurListViewController *listViewController() const { return listViewController_; }
    UILabel *labelybaototal() const { return labelybaototal_; }
    UILabel *labelnumbertotal() const { return labelnumbertotal_; }
    UIButton *filterButton() const { return filterButton_; }
    const QList<PXModelPtr> &superItemArray() const { return superItemArray_; }
    const QList<PXModelPtr> &roverivItemArray() const { return roverivItemArray_; }
    const std::shared_ptr<PXYBSignonStatus> &latestState() const { return latestState_; }
    const QString &sinStr() const { return sinStr_; }

private:
    void openGiftList(const QRectF &frame, const QString &categoryId);
    void closeGiftList();

    bool isYes_ = false;
    std::shared_ptr<PXCmsService> cmsService_;
    std::shared_ptr<PXCmsInfo> cmsInfo_;
    std::shared_ptr<PXRuzuzurService> getMyStatusService_;
    std::shared_ptr<PXYBSignonStatus> latestState_;
    QString sinStr_;
    QList<PXModelPtr> superItemArray_;
    QList<PXModelPtr> roverivItemArray_;
    QPointer<UILabel> labelnumbertotal_;
    QPointer<UILabel> labelybaototal_;
    std::shared_ptr<PXRuzuzurService> getMyCountService_;
    QPointer<RuzuzurListViewController> listViewController_;
    std::shared_ptr<PXRuzuzurLQProductList> LQProductList_;
    QPointer<WGiftListView> wgiftlistview_;
    QPointer<UIButton> filterButton_;
};
