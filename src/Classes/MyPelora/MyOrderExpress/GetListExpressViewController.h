#pragma once

#include "PXEngine/Model/PXModel.h"
#include "PXEngine/OldService/PXExpressService/PXExpressOrder.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UIViewController.h"

#include <QList>
#include <QPointer>

#include <memory>

class PXExpressService;

// The logistics of all of the shopper's orders with parcels on one page: list_express, then
// get_order_express for every listed order, one column per order side by side (the order card,
// its steps newest first and, when the answer carries a rewards task, a task footer). Each
// answer is drawn into its own order's column, which is wide enough for the card, and the page
// scrolls sideways over all columns. Sign-in required (96): the sign-in panel, then a retry, or
// the screen leaves. Nothing listed: "暂时没有物流信息" under the empty picture.
//
// Main thread only; its services are released with the screen.
class GetListExpressViewController : public UIViewController
{
    Q_OBJECT
public:
    // Each column is as wide as the task footer, so a card never runs under its neighbour.
    static constexpr double kColumnWidth = 320;
    static constexpr double kCardHeight = 70;
    static constexpr double kFooterHeight = 70;

    explicit GetListExpressViewController(QObject *parent = nullptr);
    ~GetListExpressViewController() override;

    void viewDidLoad() override;
    void update();
    void dataDidLoad(const PXModelPtr &model);
    void updateOrderExpress(int column, const QString &orderId);
    void OrderExpressDidload(int column, const PXModelPtr &model);
    double updateCompanyView(UIScrollView *column, const PXExpressOrder &express, double y);
    double addExprOrderListView(UIScrollView *column, const PXExpressOrder &express, double y);
    double buildRuzuzurTaskFooter(UIScrollView *column, const PXJson &task, double y);
    void ruzuzurButtonPressed();

    // ---- state (also for tests) ----
    const std::shared_ptr<ExpressList> &listexpress() const { return listexpress_; }
    const QList<std::shared_ptr<ListRow>> &listArray() const { return ListArray_; }
    UIScrollView *bgscrollview() const { return bgscrollview_; }
    QList<UIScrollView *> columns() const;
    UIView *emptyView() const { return emptyView_; }

private:
    void showEmpty();
    void clearColumns();

    std::shared_ptr<PXExpressService> expressService_;
    QList<std::shared_ptr<PXExpressService>> detailServices_;
    std::shared_ptr<ExpressList> listexpress_;
    QList<std::shared_ptr<ListRow>> ListArray_;
    QPointer<UIScrollView> bgscrollview_;
    QList<QPointer<UIScrollView>> columns_;
    QPointer<UIView> emptyView_;
};
