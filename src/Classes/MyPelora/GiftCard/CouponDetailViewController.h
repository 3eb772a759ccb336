#pragma once

#include "PXEngine/OldService/PXRuzuzurService/PXYBCouponModels.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UIViewController.h"

#include <QPointer>
#include <QStringList>

#include <memory>

// The slide-in panel with every field of one coupon ("礼券详情", seven rows) or one gift card
// ("礼品卡详情", six rows) as name and value rows; opened by the coupon and gift-card screens,
// which set `couponitem` or `cardgift` before its view loads (a coupon wins when both are
// set). It only displays: no request, rows cannot be chosen. The card's password is never a
// row. Closes through the slide layer. Main thread.
class CouponDetailViewController : public UIViewController, public UITableViewDataSource, public UITableViewDelegate
{
    Q_OBJECT
public:
    static constexpr double kRowHeight = 50;
    static inline const QString kRowIdentifier = QStringLiteral("cellid");
    static constexpr int kNameTag = 1;
    static constexpr int kValueTag = 2;
    static constexpr int kLineTag = 3;
    static constexpr int kBalanceRow = 2;
    static constexpr double kLastRowCornerRadius = 20;

    explicit CouponDetailViewController(QObject *parent = nullptr);

    void setCouponitem(const std::shared_ptr<PXYBCouponItem> &item) { couponitem_ = item; }
    void setCardgift(const std::shared_ptr<PXYBCardGift> &card) { cardgift_ = card; }
    const std::shared_ptr<PXYBCouponItem> &couponitem() const { return couponitem_; }
    const std::shared_ptr<PXYBCardGift> &cardgift() const { return cardgift_; }

    // The panel's frame; set by the opener before the view loads.
    void setPanelFrame(const QRectF &frame) { panelFrame_ = frame; }
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void updateView();
    void closePress();

    const QStringList &nameArray() const { return nameArray_; }
    const QStringList &listArray() const { return listArray_; }
    UITableView *detailTablew() const { return detailTablew_; }
    QString titleText() const;

    int tableViewNumberOfRowsInSection(UITableView *tableView, int section) override;
    UITableViewCell *tableViewCellForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;
    double tableViewHeightForHeaderInSection(UITableView *tableView, int section) override;
    UIView *tableViewViewForHeaderInSection(UITableView *tableView, int section) override;
    void tableViewDidSelectRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;

private:
    QRectF panelFrame_{0, 0, 512, 748};
    std::shared_ptr<PXYBCouponItem> couponitem_;
    std::shared_ptr<PXYBCardGift> cardgift_;
    QPointer<UITableView> detailTablew_;
    QStringList nameArray_;
    QStringList listArray_;
};
