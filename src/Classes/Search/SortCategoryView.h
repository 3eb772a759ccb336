#pragma once

#include "Classes/Search/PXSortBarRules.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UIView.h"

#include <QPointer>

#include <memory>

class PXCategory;

// What a category list screen hears from its sort bar.
class PXSortCategoryViewDelegate
{
public:
    virtual ~PXSortCategoryViewDelegate() = default;
    virtual void getSortFilterViewList(const QRectF &barFrame) = 0;
    virtual void shouldPopBack() = 0;
    virtual void updataCategorySortFuntion(const QString &sortKey) = 0;
};

// The 50-point bar of a category product list: the category name (a button that takes the
// shopper back), five sort buttons (default, sales, score, time, price) and "筛选". Sort and
// filter presses are logged (1083/9012, 1083/9013) and forwarded; the list screen sends the
// requests and fills catenamelabel. Main thread.
class SortCategoryView : public UIView, public UIScrollViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kLogCode = 1083;
    static constexpr int kSortLogEvent = 9012;
    static constexpr int kFilterLogEvent = 9013;

    explicit SortCategoryView(const QRectF &frame);

    void setDelegate(PXSortCategoryViewDelegate *delegate) { delegate_ = delegate; }
    UILabel *catenamelabel() const { return catenamelabel_; }
    UIButton *btnline() const { return btnline_; }
    UIScrollView *bgscrollView() const { return bgscrollView_; }
    UIButton *nameButton() const { return nameButton_; }
    const QString &strtype() const { return strtype_; }
    UIButton *sortButton(int position) const;
    // What the bar shows of its sort, and showing it again (a list whose re-sort failed).
    PXSortBarRules::Look sortLook() const;
    void showSortLook(const PXSortBarRules::Look &look);
    // Lights the button that sends `key`, as a press sending it would, without telling the
    // delegate (the list's sort was set elsewhere); a key no button sends changes nothing.
    void showSortKey(const QString &key);
    // A slot nothing in the system sets or reads.
    void setPxSearch(const std::shared_ptr<PXCategory> &category) { pxSearch_ = category; }

private:
    void actionSortType(UIButton *button);
    void btnFilter();
    void butPress();

    QPointer<UILabel> catenamelabel_;
    QPointer<UIScrollView> bgscrollView_;
    PXSortCategoryViewDelegate *delegate_ = nullptr;
    QPointer<UIButton> btnline_;
    QPointer<UIButton> nameButton_;
    QString strtype_;
    std::shared_ptr<PXCategory> pxSearch_;
};
