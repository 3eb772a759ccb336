#pragma once

#include "Classes/Ruzuzurroveriv/Rewards/RuzuzurGiftDelegates.h"
#include "PXEngine/Model/PXModel.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIScrollView.h"

#include <QList>

class LQProductInfo;
class PXRuzuzurService;

// The pop-up's strip of reward-coupon categories: one coloured button per category of the
// "list_yb_coupon" answer, eight to a page of a horizontal paged strip. Pressing a button asks
// for that category's first page; the answer rebuilds the buttons, keeps its coupons in
// wListArray and goes to the delegate (none in the rewards home). A new request cancels the one
// in flight. Main thread.
class ListGiftView : public UIView, public UIScrollViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kButtonsPerPage = 8;

    ListGiftView(const QRectF &frame, const QString &categoryId);
    ~ListGiftView() override;

    void getList();
    void categoryDidLoad(const PXModelPtr &model);
    void updateView();
    // Button i stands for category i; an index outside the categories does nothing.
    void contactButtonPressed(int index);
    void setsuperviewFuntion();

    void setDelegate(QObject *delegate) { delegate_ = delegate; }
    const QList<std::shared_ptr<LQProductInfo2>> &wListArray() const { return wListArray_; }
    const QList<std::shared_ptr<LQProductInfo>> &Lqlist() const { return Lqlist_; }
    const QList<QPointer<UIButton>> &buttons() const { return buttons_; }
    UIScrollView *scrollview() const { return scrollview_; }

private:
    void request(const QString &categoryId);

    QPointer<UIScrollView> scrollview_;
    std::shared_ptr<PXRuzuzurService> categoryService_;
    QString prdid_;
    const QString currentPage_ = QStringLiteral("1");
    std::shared_ptr<PXRuzuzurLQProductList> LQdata_;
    QList<std::shared_ptr<LQProductInfo2>> wListArray_;
    QList<std::shared_ptr<LQProductInfo>> Lqlist_;
    QList<QPointer<UIButton>> buttons_;
    QPointer<QObject> delegate_;
};
