#pragma once

#include "Classes/Category/MenuHrizontal.h"
#include "Classes/Category/Model/PXCategory1st.h"
#include "Classes/Main/PXContainerNavController.h"
#include "PXDevLib/PXUILib/PXPageScrollView/PXPageScrollView.h"
#include "PXEngine/Model/PXModel.h"
#include "platform/uikit/UIViewController.h"

#include <QPointer>

#include <memory>

class PXCategoryService;

// The category tab's root screen: the first-level categories as a circular tab strip over a
// pager with one page of groups and third-level tiles per category. The tree is asked once
// (with the answer cache on) and kept for the controller's life, so a view rebuilt after the
// tab was left shows it at once. Created by the root screen, which calls resetView when the
// shopper comes back to the tab. While the first tree loads the tab shows the loading state; a
// failed or unreadable one (no first-level category at all among them) the no-network or
// server-busy face, whose tap asks again. Owns its service; main thread only.
class CategoryViewController : public UIViewController,
                               public PXViewContentRemovable,
                               public MenuHrizontalDelegate,
                               public PXPageScrollViewDataSource,
                               public PXPageScrollViewDelegate
{
    Q_OBJECT
public:
    static constexpr double kStripWidth = 950;
    static constexpr double kStripHeight = 50;
    static constexpr double kPagerTop = 40;
    static constexpr double kPagerWidthCut = 74;
    static constexpr double kPagerHeightCut = 50;
    static constexpr double kWarningSeconds = 3;
    static constexpr int kLeftButtonTag = 1;
    static constexpr int kRightButtonTag = 2;
    static constexpr int kLogOperate = 1003;
    static constexpr int kLogEvent = 6000;
    static const QRectF &pageFrame();

    explicit CategoryViewController(QObject *parent = nullptr);
    ~CategoryViewController() override;

    void request1stCat();
    void Cat1stDidLoad(const PXModelPtr &model);
    // Selects the first first-level tab (as a tap) when a tree is loaded; otherwise nothing.
    virtual void resetView();
    // Drops the view while it is not in a window (it is rebuilt on next use; the tree stays).
    void pxViewContentShouldRemoveWhenDismiss() override;
    bool hasData() const { return dataCount_ > 0; }

    const std::shared_ptr<PXCategory1st> &category1st() const { return category1st_; }
    void setCategory1st(const std::shared_ptr<PXCategory1st> &tree) { category1st_ = tree; }
    qint64 dataCount() const { return dataCount_; }
    MenuHrizontal *upperTableView() const { return upperTableView_; }
    PXPageScrollView *lowerTableView() const { return lowerTableView_; }
    UIButton *sideButton(int tag) const;
    const std::shared_ptr<PXCategoryService> &category1stService() const { return category1stService_; }

    // MenuHrizontalDelegate
    void didMenuHrizontalClickedButtonAtIndex(qint64 index) override;
    // PXPageScrollViewDataSource / PXPageScrollViewDelegate
    qint64 numberOfPagesInPageScrollView(PXPageScrollView *view) override;
    UIView *pageScrollView(PXPageScrollView *view, qint64 pageIndex) override;
    void pxPageScrollViewDidChangeToPageIndex(PXPageScrollView *view, qint64 pageIndex) override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    QRectF pagerFrame() const;
    void addPointerRow();
    void addSideButtons();
    void sidePressed(int tag);
    void showTree();

    QPointer<MenuHrizontal> upperTableView_;
    QPointer<PXPageScrollView> lowerTableView_;
    // The side arrows (their tags, 1 and 2, are also tags of strip buttons).
    QPointer<UIButton> leftButton_;
    QPointer<UIButton> rightButton_;
    std::shared_ptr<PXCategoryService> category1stService_;
    qint64 dataCount_ = 0;
    std::shared_ptr<PXCategory1st> category1st_;
};
