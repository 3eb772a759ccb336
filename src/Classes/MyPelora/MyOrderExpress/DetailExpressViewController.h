#pragma once

#include "PXEngine/Model/PXModel.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UIViewController.h"

#include <QPointer>

#include <memory>

class PXExpressOrder;
class PXExpressService;

// The delivery tracking of one order ("物流查询"): a card with order number, status, carrier and
// its phone, then the carrier's steps newest first. Any failed answer shows "暂时没有物流信息".
// Opened as a slide-in panel by the order lists and pushed by the order detail (`backIsBack`).
// Main thread only; its service is released with the screen.
class DetailExpressViewController : public UIViewController
{
    Q_OBJECT
    Q_PROPERTY(QString orderId READ orderId WRITE setOrderId)
    Q_PROPERTY(bool backIsBack READ backIsBack WRITE setBackIsBack)
public:
    static constexpr int kLogPage = 1712;
    static constexpr int kShowEvent = 6000;
    static constexpr double kCardHeight = 70;
    static constexpr double kTimelineTop = 77;
    static constexpr double kEntryHeight = 100;

    explicit DetailExpressViewController(QObject *parent = nullptr);
    ~DetailExpressViewController() override;

    QString orderId() const { return orderId_; }
    void setOrderId(const QString &id) { orderId_ = id; }
    bool backIsBack() const { return backIsBack_; }
    void setBackIsBack(bool back);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void closePress();
    void updateOrderExpress(const QString &orderId);
    void OrderExpressDidload(const PXModelPtr &model);

    // The empty state of the logistics screens over `bounds`: the empty picture and
    // "暂时没有物流信息" under it, following the view's size.
    static UIView *makeEmptyView(const QRectF &bounds);

    const std::shared_ptr<PXExpressOrder> &orderexpress() const { return orderexpress_; }
    UIScrollView *bgscrollview() const { return bgscrollview_; }
    UIView *emptyView() const { return emptyView_; }
    UIButton *closeButton() const { return closeButton_; }

private:
    void showEmpty();

    QString orderId_;
    bool backIsBack_ = false;
    std::shared_ptr<PXExpressOrder> orderexpress_;
    std::shared_ptr<PXExpressService> detailService_;
    QPointer<UIScrollView> bgscrollview_;
    QPointer<UIView> emptyView_;
    QPointer<UIButton> closeButton_;
};

// A logistics screen no part of the system opens: a title and a progress bar nothing moves.
class LogisticViewController : public UIViewController
{
    Q_OBJECT
public:
    explicit LogisticViewController(QObject *parent = nullptr) : UIViewController(parent) {}
    void viewDidLoad() override;
};
