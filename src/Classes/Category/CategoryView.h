#pragma once

#include "Classes/Category/CategorySub2View.h"
#include "Classes/Category/CategorySub3View.h"
#include "Classes/Category/PXCategoryService.h"
#include "PXDevLib/PXUILib/PXTableViewV2/PXTableViewV2.h"
#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIView.h"

#include <QPointer>

#include <memory>
#include <optional>

// The older slide-out category browser over three levels: a dimmed backdrop, a 230-point main
// list of first-level categories (a category with sub-categories unfolds them below its row),
// and 182-point second- and third-level lists that slide out beside it. A pick that leads to
// products routes "local_productlist://cate_id=…" and closes the browser; so does a single tap
// right of the lists shown. Nothing in the app opens it yet. Main thread only.
class CategoryView : public UIView, public PXTableViewV2Delegate, public CategorySub2ViewDelegate,
                     public CategorySub3ViewDelegate
{
    Q_OBJECT
public:
    static constexpr double kMainWidth = 230;
    static constexpr double kSideWidth = 182;
    static constexpr const char *kClosedNotification = "category view closed";

    explicit CategoryView(const QRectF &frame);
    ~CategoryView() override;

    // The area whose single tap closes the browser, for 1, 2 or 3 lists shown.
    QRectF hotRectForLevel(int level) const;
    QRectF hotRect() const { return hotRect_; }
    void showMainList();
    void closeLists();
    void loadMainLists();
    void loadSecondLevel(const QString &cid);
    void receiveCategoryMainList(const PXModelPtr &model);

    PXTableViewV2 *mainTable() const { return mainTable_; }
    UIView *mainListView() const { return mainListView_; }
    UIView *backView() const { return backView_; }
    CategorySub2View *sub2ListView() const { return sub2ListView_; }
    CategorySub3View *sub3ListView() const { return sub3ListView_; }
    UIActivityIndicatorView *spinner() const { return spinner_; }
    UILabel *waitLabel() const { return waitLabel_; }
    QString curChoiceCid() const { return curChoiceCid_; }

    void PXTableViewV2DidSelectIndexPath(const NSIndexPath &path, const QVariant &data, PXTableViewV2 *table) override;
    void PXTableViewV2DidDeselectIndexPath(const NSIndexPath &path, const QVariant &data, PXTableViewV2 *table) override;
    void CategorySub2ViewDidSelectData(const std::shared_ptr<CommonCurrentCat> &data) override;
    void CategorySub3ViewDidSelectData(const std::shared_ptr<CommonCurrentCat> &data) override;

private:
    void initCateView();
    PXCategoryService *service();
    void routeProducts(const QString &cid);
    void route(const QString &link);
    void collapseMainRow();
    void showSecondList(const std::shared_ptr<PXCat2stList> &list);
    void showThirdList(const std::shared_ptr<PXCat3stList> &list);
    void hideSecondList();
    void hideThirdList();
    void slide(UIView *list, double x);

    QPointer<UIView> backView_;
    QPointer<UIView> mainListView_;
    QPointer<PXTableViewV2> mainTable_;
    QPointer<UIActivityIndicatorView> spinner_;
    QPointer<UILabel> waitLabel_;
    QPointer<CategorySub2View> sub2ListView_;
    QPointer<CategorySub3View> sub3ListView_;
    std::shared_ptr<PXCategoryService> categoryMainService_;
    QString curChoiceCid_;
    std::optional<int> curSelectedIndexPath_;     // the unfolded main row
    int curSubCount_ = 0;                         // the rows unfolded under it
    std::optional<int> curSelectedSubIndexPath_;  // the chosen sub row
    QRectF hotRect_;
};
